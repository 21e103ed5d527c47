// The asphalt surface's albedo, tint included (after surface.frag.glsl).
vec3 surface() {
  vec2 uv = faceUV();
#ifdef HIGH_DETAIL
  float grain = fbm(uv * 9.0) * 0.22 + noise(uv * 0.7) * 0.12;
#else
  // Low: one noise for the grain (the ride on Low was about 11% faster with grass's below).
  float grain = noise(uv * 9.0) * 0.34;
#endif
  vec3 base = vec3(0.30, 0.30, 0.32) * (0.85 + (grain - 0.17) * detail() * 1.4);
  vec3 c = base * vColor.rgb;
  if (onTop() && vHalfWidth > 1.2) {
    float edge = line(abs(vLocal.x) - (vHalfWidth - 0.35), 0.07);
    float dash = step(fract(vLocal.z / 6.0), 0.5);
    float centre = vHalfWidth > 2.5 ? line(vLocal.x, 0.07) * dash : 0.0;
    c = mix(c, vec3(0.92, 0.92, 0.86), edge);
    c = mix(c, vec3(0.95, 0.82, 0.25), centre);
  }
  return c;
}

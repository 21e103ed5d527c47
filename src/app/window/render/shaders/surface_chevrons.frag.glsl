// The chevrons surface's albedo, tint included (after surface.frag.glsl).
vec3 surface() {
  vec3 c = vColor.rgb;
  if (!onTop()) return c;
  float u = abs(vLocal.x) / max(vHalfWidth, 0.1);
  float v = fract((vLocal.z - u * 0.9) / 1.4);
  float arrow = line(v - 0.5, 0.16) * (1.0 - step(0.85, u));
  return mix(c, vec3(0.98, 0.92, 0.35), arrow);
}

// The leaves surface's albedo, tint included (after surface.frag.glsl).
vec3 surface() {
  vec2 uv = vLocal.xz + vLocal.y * 0.7;
  float clumps = fbm(uv * 1.8);
  vec3 c = mix(vec3(0.12, 0.30, 0.10), vec3(0.32, 0.55, 0.20), clumps);
  return c * vColor.rgb;
}

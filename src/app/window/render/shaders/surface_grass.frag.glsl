// The grass surface's albedo, tint included (after surface.frag.glsl).
vec3 surface() {
  vec2 uv = faceUV();
  float patches = fbm(uv * 0.35);
#ifdef HIGH_DETAIL
  float blades = noise(uv * vec2(24.0, 9.0)) * detail();
#else
  // Low: a cell's hash for the blades instead of the four a noise blends; at that size they
  // look the same.
  float blades = hash(floor(uv * vec2(24.0, 9.0))) * detail();
#endif
  vec3 c = mix(vec3(0.22, 0.42, 0.14), vec3(0.40, 0.58, 0.22), patches);
  return c * (0.85 + blades * 0.3) * vColor.rgb;
}

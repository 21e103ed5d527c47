// The rock surface's albedo, tint included (after surface.frag.glsl).
vec3 surface() {
  vec2 uv = faceUV();
  float n = fbm(uv * 0.9);
  float crack = line(noise(uv * 2.3) - 0.5, 0.025) * detail();
  vec3 c = mix(vec3(0.40, 0.39, 0.37), vec3(0.62, 0.60, 0.57), n);
  return mix(c, c * 0.45, crack) * vColor.rgb;
}

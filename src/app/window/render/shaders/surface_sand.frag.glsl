// The sand surface's albedo, tint included (after surface.frag.glsl).
vec3 surface() {
  vec2 uv = faceUV();
  float ripple = sin(uv.x * 2.2 + noise(uv * 0.6) * 5.0) * 0.5 + 0.5;
  float grain = hash(floor(uv * 40.0)) * detail();
  vec3 c = vec3(0.86, 0.76, 0.55) * (0.9 + ripple * 0.08 * detail() + grain * 0.06);
  return c * vColor.rgb;
}

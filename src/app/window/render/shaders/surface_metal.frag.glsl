// The metal surface's albedo, tint included (after surface.frag.glsl).
vec3 surface() {
  vec2 uv = faceUV();
  float brushed = hash(vec2(floor(uv.y * 60.0), floor(uv.x * 2.0))) * 0.08 * detail();
  vec2 cell = fract(uv / 1.2) - 0.5;
  float seam = max(line(abs(cell.x) - 0.5, 0.01), line(abs(cell.y) - 0.5, 0.01));
  float rivet = 1.0 - smoothstep(0.015, 0.03, length(abs(cell) - vec2(0.44)));
  vec3 c = vec3(0.62, 0.65, 0.70) * (0.92 + brushed);
  c = mix(c, vec3(0.35, 0.36, 0.40), seam * detail());
  c = mix(c, vec3(0.85, 0.86, 0.9), rivet * detail());
  return c * vColor.rgb;
}

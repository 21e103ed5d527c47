// The concrete surface's albedo, tint included (after surface.frag.glsl).
vec3 surface() {
  vec2 uv = faceUV();
  float n = fbm(uv * 3.0) * 0.1 * detail();
  vec2 cell = fract(uv / 3.0) - 0.5;
  float joint = max(line(abs(cell.x) - 0.5, 0.015), line(abs(cell.y) - 0.5, 0.015));
  vec3 c = vec3(0.70, 0.70, 0.68) * (0.93 + n);
  return mix(c, vec3(0.42, 0.42, 0.42), joint * detail()) * vColor.rgb;
}

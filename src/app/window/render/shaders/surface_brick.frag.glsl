// The brick surface's albedo, tint included (after surface.frag.glsl).
vec3 surface() {
  vec2 uv = faceUV();
  float row = floor(uv.y / 0.16);
  vec2 b = vec2(uv.x / 0.42 + 0.5 * mod(row, 2.0), uv.y / 0.16);
  vec2 f = fract(b);
  float mortar = 1.0 - line(f.x - 0.5, 0.47) * line(f.y - 0.5, 0.42);
  float tone = 0.8 + hash(floor(b)) * 0.3;
  vec3 c = vec3(0.62, 0.28, 0.20) * tone;
  return mix(c, vec3(0.72, 0.70, 0.66), mortar * detail()) * vColor.rgb;
}

// The stripes surface's albedo, tint included (after surface.frag.glsl).
vec3 surface() {
  vec2 uv = faceUV();
  float band = line(fract((uv.x + uv.y) / 0.9) - 0.5, 0.25);
  return mix(vColor.rgb, vec3(0.96), band);
}

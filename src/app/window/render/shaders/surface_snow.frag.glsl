// The snow surface's albedo, tint included (after surface.frag.glsl).
vec3 surface() {
  float n = fbm(faceUV() * 0.8);
  return mix(vec3(0.82, 0.87, 0.96), vec3(0.97, 0.98, 1.0), n) * vColor.rgb;
}

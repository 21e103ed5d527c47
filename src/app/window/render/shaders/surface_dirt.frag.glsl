// The dirt surface's albedo, tint included (after surface.frag.glsl).
vec3 surface() {
  vec2 uv = faceUV();
  float n = fbm(uv * 1.3) * 0.6 + noise(uv * 7.0) * 0.4;
  float pebble = step(0.93, hash(floor(uv * 5.0))) * detail();
  vec3 c = mix(vec3(0.42, 0.31, 0.20), vec3(0.58, 0.45, 0.30), n);
  c = mix(c, vec3(0.66, 0.62, 0.56), pebble * 0.7);
  return c * vColor.rgb;
}

// The planks surface's albedo, tint included (after surface.frag.glsl).
vec3 surface() {
  vec3 a = abs(vNormalLocal);
  float across = (a.z > a.x && a.z > a.y) ? vLocal.y : vLocal.z;
  float along = (a.x > a.y && a.x > a.z) ? vLocal.y : vLocal.x;
  float board = floor(across / 0.24);
  float f = fract(across / 0.24);
  float gap = line(f - 0.5, 0.45);
  float tone = 0.8 + hash(vec2(board, 3.0)) * 0.35;
  float grain = noise(vec2(along * 1.5 + board * 7.0, f * 14.0)) * detail();
  vec3 wood = vec3(0.62, 0.43, 0.26) * tone * (0.88 + grain * 0.24);
  return mix(vec3(0.16, 0.11, 0.07), wood, gap) * vColor.rgb;
}

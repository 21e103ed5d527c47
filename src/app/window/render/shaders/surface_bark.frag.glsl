// The bark surface's albedo, tint included (after surface.frag.glsl).
vec3 surface() {
  float around = vLocal.x * 9.0 + vLocal.z * 7.0;
  float grooves = noise(vec2(around, vLocal.y * 0.9));
  vec3 c = mix(vec3(0.22, 0.15, 0.10), vec3(0.42, 0.31, 0.21), grooves);
  return c * vColor.rgb;
}

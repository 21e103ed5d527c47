// Low's flat shadows: shapes squashed onto the ground, fading out towards their range.
layout(location = 0) in vec3 aPos;
layout(location = 2) in mat4 iModel;
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform float uRange;
out float vFade;
void main() {
  vec4 w = iModel * vec4(aPos, 1.0);
  vFade = 1.0 - smoothstep(uRange * 0.6, uRange, length(w.xyz - uEye));
  gl_Position = uViewProj * w;
}

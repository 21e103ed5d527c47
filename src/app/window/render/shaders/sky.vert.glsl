// The sky: one triangle over the screen at the far plane. The far plane's points have one
// clip w, so the view ray can be interpolated from the corners and only normalised per pixel.
uniform mat4 uInvViewProj;
uniform vec3 uEye;
out vec3 vRay;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
  vRay = far.xyz / far.w - uEye;
  gl_Position = vec4(p, 1.0, 1.0);
}

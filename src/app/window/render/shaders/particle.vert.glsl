// Particles as points, sized in metres and shrinking with distance.
layout(location = 0) in vec4 aPosSize;  // xyz, size in metres
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
uniform float uPixelsPerUnit;
out vec4 vColor;
void main() {
  gl_Position = uViewProj * vec4(aPosSize.xyz, 1.0);
  gl_PointSize = clamp(aPosSize.w * uPixelsPerUnit / max(gl_Position.w, 0.1), 1.0, 256.0);
  vColor = aColor;
}

// The screen flash, stronger towards the edges.
in vec2 vPos;
uniform vec4 uFlash;
out vec4 fragColor;
void main() {
  float edge = smoothstep(0.25, 1.3, length(vPos));
  fragColor = vec4(uFlash.rgb, uFlash.a * (0.25 + 0.75 * edge));
}

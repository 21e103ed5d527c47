// A particle: a soft round dot, lit by the scene's light.
in vec4 vColor;
uniform vec3 uLight;
out vec4 fragColor;
void main() {
  vec2 p = gl_PointCoord * 2.0 - 1.0;
  float r = dot(p, p);
  if (r > 1.0) discard;
  fragColor = vec4(vColor.rgb * uLight, vColor.a * (1.0 - r));
}

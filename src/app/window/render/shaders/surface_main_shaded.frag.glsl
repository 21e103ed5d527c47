// The main of a surface that shades itself (`shaded(shade)`, water and glow): fogged.
void main() {
  fog = fogHere();
  vec3 c = shaded(shadowTerm());
  fragColor = vec4(mix(c, uSkyHorizon, fog), vColor.a);
}

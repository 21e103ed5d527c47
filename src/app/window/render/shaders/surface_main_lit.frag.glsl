// The main of a surface that gives its albedo (`surface()`): lit, shadowed and fogged.
void main() {
  fog = fogHere();
  vec3 c = lit(surface(), shadowTerm());
  fragColor = vec4(mix(c, uSkyHorizon, fog), vColor.a);
}

// Water: two trains of waves moving under the camera; the reflection is the sky (and on
// High the mirrored scene, through uReflection) blended by the Fresnel term, plus a sun glint.
#ifdef REFLECTION
uniform sampler2D uReflection;
uniform vec4 uViewport;
#endif
vec3 shaded(float shade) {
  vec2 p = vWorld.xz;
  float t = uTime;
  float a = cos(p.x * 0.8 + p.y * 0.3 + t * 1.4);
  float b = cos(p.x * -0.4 + p.y * 1.3 + t * 1.1);
  float c = noise(p * 1.7 + vec2(t * 0.6, t * 0.4)) - 0.5;
  // Far waves calm down before they would shimmer into stripes.
  float calm = 1.0 / (1.0 + length(vWorld - uEye) * 0.04);
  vec3 n = normalize(vec3((a * 0.06 + c * 0.10) * calm, 1.0, (b * 0.06 + c * 0.08) * calm));
  vec3 view = normalize(vWorld - uEye);
  vec3 r = reflect(view, n);
  vec3 sky = mix(uSkyHorizon, uSkyTop, sqrt(clamp(r.y, 0.0, 1.0)));
  float fresnel = 0.12 + 0.7 * pow(1.0 - clamp(-view.y, 0.0, 1.0), 5.0);
  vec3 deep = vColor.rgb * vec3(0.06, 0.22, 0.30) * (vAmbient + vSun * 0.5) * (0.8 + 0.4 * c);
  sky *= 0.9 + 0.25 * (a * b);
  vec3 surface = mix(deep, sky, fresnel);
#ifdef REFLECTION
  // Things close over the water stand out in it more than the pale sky does.
  vec4 mirrored = texture(uReflection, (gl_FragCoord.xy - uViewport.xy) / uViewport.zw + n.xz * 0.03);
  surface = mix(surface, mirrored.rgb * 0.85, mirrored.a * max(fresnel, 0.55));
#endif
  float glint = pow(max(dot(r, -uSunDir), 0.0), 120.0) * shade;
  return surface + uSunColor * glint * 1.5;
}

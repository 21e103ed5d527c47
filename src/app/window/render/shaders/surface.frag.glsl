// What every lit surface's fragment program shares: the varyings by name, the uniforms,
// fbm, the face's own plane, painted lines, fog, the shadow tap and the light. After
// noise.glsl; a surface's `surface()` or `shaded()` and one of the two mains follow.
in vec4 vWorldFog;
in vec4 vLocalBottom;
in vec4 vLight;
in vec4 vColor;
#ifdef HIGH_DETAIL
in vec3 vShadow;
#endif
flat in vec4 vFace;
// The packed varyings' parts by name.
#define vWorld vWorldFog.xyz
#define vFog vWorldFog.w
#define vLocal vLocalBottom.xyz
#define vBottom vLocalBottom.w
#define vAmbient vLight.rgb
#define vSun (uSunColor * vLight.w)
#define vNormalLocal vFace.xyz
#define vHalfWidth abs(vFace.w)
#define vFogPerPixel (vFace.w < 0.0 ? 1.0 : 0.0)
uniform float uFog;
uniform sampler2DShadow uShadowMap;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uEye;
uniform float uTime;
out vec4 fragColor;

// Two octaves where detail is wanted, one otherwise.
float fbm(vec2 p) {
#ifdef HIGH_DETAIL
  return noise(p) * 0.65 + noise(p * 2.7 + 17.0) * 0.35;
#else
  return noise(p);
#endif
}
// The face's own plane: top and bottom faces run (x, z), sides (z, y) or (x, y).
vec2 faceUV() {
  vec3 a = abs(vNormalLocal);
  if (a.y >= a.x && a.y >= a.z) return vLocal.xz;
  if (a.x >= a.z) return vLocal.zy;
  return vLocal.xy;
}
bool onTop() {
  vec3 a = abs(vNormalLocal);
  return a.y >= a.x && a.y >= a.z;
}
// 1 inside a painted line of this half width around 0, softened over one pixel.
float line(float x, float halfWidth) {
  float w = fwidth(x) + 1e-4;
  return 1.0 - smoothstep(halfWidth - w, halfWidth + w, abs(x));
}
float fog = 0.0;  // set first thing in main()
float fogHere() {
  if (vFogPerPixel < 0.5) return vFog;
  float d = length(vWorld - uEye) * uFog;
  return clamp(1.0 - exp(-d * d), 0.0, 1.0);
}
// Pattern contrast fades out where the fog starts, before it would shimmer.
float detail() { return 1.0 - smoothstep(0.05, 0.4, fog); }
float shadowTerm() {
#ifdef HIGH_DETAIL
  if (vShadow.x <= 0.0 || vShadow.x >= 1.0 || vShadow.y <= 0.0 || vShadow.y >= 1.0 || vShadow.z >= 1.0) return 1.0;
  return texture(uShadowMap, vShadow);
#else
  return 1.0;  // Low has no shadow map: flat shadows are drawn over the shapes instead
#endif
}
vec3 lit(vec3 albedo, float shade) {
  float ao = mix(0.55, 1.0, smoothstep(0.0, 0.6, vBottom));
  return albedo * (vAmbient * ao + vSun * shade);
}

#include "app/window/render/SurfaceShaders.h"

#include "app/window/render/ShaderNoise.h"

namespace crank::app {
namespace {

// Shared by every lit program. The instance's scale is read back from its model matrix so
// that patterns are laid out in metres whatever size the shape has.
// The varyings go in fours: the software renderer sets up every varying slot of every
// triangle, whatever its size, so three vec3s cost what three vec4s do.
const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;    // per instance, locations 2-5
layout(location = 6) in mat3 iNormal;   // per instance, locations 6-8
layout(location = 9) in vec4 iColor;    // per instance
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSkyTop;
uniform vec3 uSkyGround;
uniform vec3 uEye;
uniform float uFog;
out vec4 vWorldFog;     // the point in the world; how far into the fog
out vec4 vLocalBottom;  // the point in the shape's own frame, in metres; its height above the foot
out vec4 vLight;        // the sky's light; how much of the sun's falls on the face
out vec4 vColor;
#ifdef HIGH_DETAIL
out vec3 vShadow;       // the point in the shadow map
#endif
// The face's normal in the shape's frame; half the shape's width, negative on shapes so big
// that they work out the fog per pixel.
flat out vec4 vFace;
void main() {
  vec4 w = iModel * vec4(aPos, 1.0);
  vec3 scale = vec3(length(iModel[0].xyz), length(iModel[1].xyz), length(iModel[2].xyz));
  // A flat slab's ends (a road's or a verge's piece) show only where the next piece, banked a
  // little more, steps up over it: lit as the top, that step leaves no dark seam across the road.
  bool slabEnd = abs(aNormal.z) > 0.5 && scale.y <= 0.25 * min(scale.x, scale.z);
  vec3 n = normalize(iNormal * (slabEnd ? vec3(0.0, 1.0, 0.0) : aNormal));
  float biggest = max(scale.x, max(scale.y, scale.z));
  vec3 local = aPos * scale;
  // Darker towards the foot of anything big enough to stand on something: a cheap stand-in
  // for the light that cannot reach where two pieces meet.
  vLocalBottom = vec4(local, biggest > 0.8 ? local.y + 0.5 * scale.y : 100.0);
  vFace = vec4(aNormal, biggest > 90.0 ? -0.5 * scale.x : 0.5 * scale.x);
  // Fog per vertex, except on shapes so big (ground, sea, long roads) that their corners are
  // all far away: those work it out per pixel rather than being cut into many triangles.
  float d = length(w.xyz - uEye) * uFog;
  vWorldFog = vec4(w.xyz, clamp(1.0 - exp(-d * d), 0.0, 1.0));
  vLight = vec4(mix(uSkyGround, uSkyTop, n.y * 0.5 + 0.5) * 0.6 + vec3(0.12), max(dot(n, -uSunDir), 0.0) * 0.8);
  vColor = iColor;
#ifdef HIGH_DETAIL
  // Pushed off the surface along its normal so that a face does not shadow itself.
  vShadow = (uLightViewProj * vec4(w.xyz + n * 0.06, 1.0)).xyz * 0.5 + 0.5;
#endif
  gl_Position = uViewProj * w;
}
)";

const char* kCommon = R"(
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
)";

// Each surface defines `vec3 surface()` (the albedo, tint included); water and glow replace
// the whole shading with `vec3 shaded(float shade)`.
const char* kPlain = R"(
vec3 surface() { return vColor.rgb; }
)";

const char* kAsphalt = R"(
vec3 surface() {
  vec2 uv = faceUV();
  float grain = fbm(uv * 9.0) * 0.22 + noise(uv * 0.7) * 0.12;
  vec3 base = vec3(0.30, 0.30, 0.32) * (0.85 + (grain - 0.17) * detail() * 1.4);
  vec3 c = base * vColor.rgb;
  if (onTop() && vHalfWidth > 1.2) {
    float edge = line(abs(vLocal.x) - (vHalfWidth - 0.35), 0.07);
    float dash = step(fract(vLocal.z / 6.0), 0.5);
    float centre = vHalfWidth > 2.5 ? line(vLocal.x, 0.07) * dash : 0.0;
    c = mix(c, vec3(0.92, 0.92, 0.86), edge);
    c = mix(c, vec3(0.95, 0.82, 0.25), centre);
  }
  return c;
}
)";

const char* kPlanks = R"(
vec3 surface() {
  vec3 a = abs(vNormalLocal);
  float across = (a.z > a.x && a.z > a.y) ? vLocal.y : vLocal.z;
  float along = (a.x > a.y && a.x > a.z) ? vLocal.y : vLocal.x;
  float board = floor(across / 0.24);
  float f = fract(across / 0.24);
  float gap = line(f - 0.5, 0.45);
  float tone = 0.8 + hash(vec2(board, 3.0)) * 0.35;
  float grain = noise(vec2(along * 1.5 + board * 7.0, f * 14.0)) * detail();
  vec3 wood = vec3(0.62, 0.43, 0.26) * tone * (0.88 + grain * 0.24);
  return mix(vec3(0.16, 0.11, 0.07), wood, gap) * vColor.rgb;
}
)";

const char* kDirt = R"(
vec3 surface() {
  vec2 uv = faceUV();
  float n = fbm(uv * 1.3) * 0.6 + noise(uv * 7.0) * 0.4;
  float pebble = step(0.93, hash(floor(uv * 5.0))) * detail();
  vec3 c = mix(vec3(0.42, 0.31, 0.20), vec3(0.58, 0.45, 0.30), n);
  c = mix(c, vec3(0.66, 0.62, 0.56), pebble * 0.7);
  return c * vColor.rgb;
}
)";

const char* kConcrete = R"(
vec3 surface() {
  vec2 uv = faceUV();
  float n = fbm(uv * 3.0) * 0.1 * detail();
  vec2 cell = fract(uv / 3.0) - 0.5;
  float joint = max(line(abs(cell.x) - 0.5, 0.015), line(abs(cell.y) - 0.5, 0.015));
  vec3 c = vec3(0.70, 0.70, 0.68) * (0.93 + n);
  return mix(c, vec3(0.42, 0.42, 0.42), joint * detail()) * vColor.rgb;
}
)";

const char* kMetal = R"(
vec3 surface() {
  vec2 uv = faceUV();
  float brushed = hash(vec2(floor(uv.y * 60.0), floor(uv.x * 2.0))) * 0.08 * detail();
  vec2 cell = fract(uv / 1.2) - 0.5;
  float seam = max(line(abs(cell.x) - 0.5, 0.01), line(abs(cell.y) - 0.5, 0.01));
  float rivet = 1.0 - smoothstep(0.015, 0.03, length(abs(cell) - vec2(0.44)));
  vec3 c = vec3(0.62, 0.65, 0.70) * (0.92 + brushed);
  c = mix(c, vec3(0.35, 0.36, 0.40), seam * detail());
  c = mix(c, vec3(0.85, 0.86, 0.9), rivet * detail());
  return c * vColor.rgb;
}
)";

const char* kGrass = R"(
vec3 surface() {
  vec2 uv = faceUV();
  float patches = fbm(uv * 0.35);
  float blades = noise(uv * vec2(24.0, 9.0)) * detail();
  vec3 c = mix(vec3(0.22, 0.42, 0.14), vec3(0.40, 0.58, 0.22), patches);
  return c * (0.85 + blades * 0.3) * vColor.rgb;
}
)";

const char* kSand = R"(
vec3 surface() {
  vec2 uv = faceUV();
  float ripple = sin(uv.x * 2.2 + noise(uv * 0.6) * 5.0) * 0.5 + 0.5;
  float grain = hash(floor(uv * 40.0)) * detail();
  vec3 c = vec3(0.86, 0.76, 0.55) * (0.9 + ripple * 0.08 * detail() + grain * 0.06);
  return c * vColor.rgb;
}
)";

const char* kRock = R"(
vec3 surface() {
  vec2 uv = faceUV();
  float n = fbm(uv * 0.9);
  float crack = line(noise(uv * 2.3) - 0.5, 0.025) * detail();
  vec3 c = mix(vec3(0.40, 0.39, 0.37), vec3(0.62, 0.60, 0.57), n);
  return mix(c, c * 0.45, crack) * vColor.rgb;
}
)";

const char* kSnow = R"(
vec3 surface() {
  float n = fbm(faceUV() * 0.8);
  return mix(vec3(0.82, 0.87, 0.96), vec3(0.97, 0.98, 1.0), n) * vColor.rgb;
}
)";

const char* kBrick = R"(
vec3 surface() {
  vec2 uv = faceUV();
  float row = floor(uv.y / 0.16);
  vec2 b = vec2(uv.x / 0.42 + 0.5 * mod(row, 2.0), uv.y / 0.16);
  vec2 f = fract(b);
  float mortar = 1.0 - line(f.x - 0.5, 0.47) * line(f.y - 0.5, 0.42);
  float tone = 0.8 + hash(floor(b)) * 0.3;
  vec3 c = vec3(0.62, 0.28, 0.20) * tone;
  return mix(c, vec3(0.72, 0.70, 0.66), mortar * detail()) * vColor.rgb;
}
)";

const char* kBark = R"(
vec3 surface() {
  float around = vLocal.x * 9.0 + vLocal.z * 7.0;
  float grooves = noise(vec2(around, vLocal.y * 0.9));
  vec3 c = mix(vec3(0.22, 0.15, 0.10), vec3(0.42, 0.31, 0.21), grooves);
  return c * vColor.rgb;
}
)";

const char* kLeaves = R"(
vec3 surface() {
  vec2 uv = vLocal.xz + vLocal.y * 0.7;
  float clumps = fbm(uv * 1.8);
  vec3 c = mix(vec3(0.12, 0.30, 0.10), vec3(0.32, 0.55, 0.20), clumps);
  return c * vColor.rgb;
}
)";

const char* kChevrons = R"(
vec3 surface() {
  vec3 c = vColor.rgb;
  if (!onTop()) return c;
  float u = abs(vLocal.x) / max(vHalfWidth, 0.1);
  float v = fract((vLocal.z - u * 0.9) / 1.4);
  float arrow = line(v - 0.5, 0.16) * (1.0 - step(0.85, u));
  return mix(c, vec3(0.98, 0.92, 0.35), arrow);
}
)";

const char* kStripes = R"(
vec3 surface() {
  vec2 uv = faceUV();
  float band = line(fract((uv.x + uv.y) / 0.9) - 0.5, 0.25);
  return mix(vColor.rgb, vec3(0.96), band);
}
)";

const char* kGlow = R"(
vec3 shaded(float shade) { return vColor.rgb * (1.1 + 0.0 * shade); }
)";

// Water: two trains of waves moving under the camera; the reflection is the sky (and on High
// the mirrored scene, through uReflection) blended by the Fresnel term, plus a sun glint.
const char* kWater = R"(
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
)";

const char* kMainLit = R"(
void main() {
  fog = fogHere();
  vec3 c = lit(surface(), shadowTerm());
  fragColor = vec4(mix(c, uSkyHorizon, fog), vColor.a);
}
)";

const char* kMainShaded = R"(
void main() {
  fog = fogHere();
  vec3 c = shaded(shadowTerm());
  fragColor = vec4(mix(c, uSkyHorizon, fog), vColor.a);
}
)";

const char* surfaceCode(Surface s) {
  switch (s) {
    case Surface::Asphalt: return kAsphalt;
    case Surface::Planks: return kPlanks;
    case Surface::Dirt: return kDirt;
    case Surface::Concrete: return kConcrete;
    case Surface::Metal: return kMetal;
    case Surface::Grass: return kGrass;
    case Surface::Water: return kWater;
    case Surface::Sand: return kSand;
    case Surface::Rock: return kRock;
    case Surface::Snow: return kSnow;
    case Surface::Brick: return kBrick;
    case Surface::Bark: return kBark;
    case Surface::Leaves: return kLeaves;
    case Surface::Chevrons: return kChevrons;
    case Surface::Stripes: return kStripes;
    case Surface::Glow: return kGlow;
    default: return kPlain;
  }
}

// The switch between the levels' code (the version line is the target's, see GlApi.h).
std::string preamble(bool highDetail) { return highDetail ? "#define HIGH_DETAIL 1\n" : ""; }

}  // namespace

std::string SurfaceShaders::litVertex(bool highDetail) { return preamble(highDetail) + kLitVertex; }

std::string SurfaceShaders::litFragment(Surface surface, bool highDetail) {
  std::string src = preamble(highDetail);
  if (highDetail && surface == Surface::Water) src += "#define REFLECTION 1\n";
  src += kShaderNoise;
  src += kCommon;
  src += surfaceCode(surface);
  const bool ownShading = surface == Surface::Water || surface == Surface::Glow;
  src += ownShading ? kMainShaded : kMainLit;
  return src;
}

const char* SurfaceShaders::depthVertex() {
  return R"(layout(location = 0) in vec3 aPos;
layout(location = 2) in mat4 iModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * (iModel * vec4(aPos, 1.0)); }
)";
}

const char* SurfaceShaders::stainVertex() {
  return R"(layout(location = 0) in vec3 aPos;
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
)";
}

const char* SurfaceShaders::stainFragment() {
  return R"(in float vFade;
uniform vec4 uStain;
out vec4 fragColor;
void main() { fragColor = vec4(uStain.rgb, uStain.a * vFade); }
)";
}

const char* SurfaceShaders::depthFragment() {
  return R"(void main() {}
)";
}

}  // namespace crank::app

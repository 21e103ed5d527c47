// The lit shapes' vertex program, shared by every surface and level (HIGH_DETAIL adds
// the shadow-map coordinate). The instance's scale is read back from its model matrix so
// that patterns are laid out in metres whatever size the shape has. The varyings go in
// fours: the software renderer sets up every varying slot of every triangle, whatever its
// size, so three vec3s cost what three vec4s do.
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

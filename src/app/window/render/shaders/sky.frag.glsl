// The sky's colour along the view ray: gradient, sun or moon disc with its glow, drifting
// clouds, and stars at night. Needs noise.glsl in front.
in vec3 vRay;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uTime;
uniform float uClouds;
uniform float uMoon;
uniform float uDetail;
out vec4 fragColor;
void main() {
  vec3 dir = normalize(vRay);
  vec3 c = dir.y >= 0.0 ? mix(uSkyHorizon, uSkyTop, sqrt(dir.y))
                        : mix(uSkyHorizon, uSkyGround, sqrt(sqrt(-dir.y)));
  float s = dot(dir, -uSunDir);
  float glow = max(s, 0.0);
  glow *= glow;
  glow *= glow;
  c += uSunColor * glow * glow * (uMoon > 0.5 ? 0.08 : 0.25);
  if (dir.y > 0.0) {
    // Clouds on a flat layer above: far ones squeeze towards the horizon and fade into it.
    vec2 p = dir.xz / (dir.y + 0.12) * 1.6 + vec2(uTime * 0.012, uTime * 0.004);
    float n = noise(p) * 0.6 + noise(p * 2.3 + 5.0) * 0.4 * uDetail + 0.2 * (1.0 - uDetail);
    float cover = smoothstep(0.78 - uClouds * 0.6, 1.0 - uClouds * 0.45, n) * smoothstep(0.0, 0.1, dir.y);
    vec3 cloud = mix(uSkyHorizon, vec3(1.0), 0.55) * (uMoon > 0.5 ? 0.35 : 1.0) + uSunColor * glow * 0.25;
    if (uMoon > 0.5 && hash(floor(dir.xz / (dir.y + 0.3) * 220.0)) > 0.997) c += vec3(0.8) * (1.0 - cover);
    c = mix(c, cloud, cover * 0.85);
  }
  // The disc, with a soft rim; the moon is paler and a little larger.
  float size = uMoon > 0.5 ? 0.9994 : 0.9996;
  float disc = smoothstep(size - 0.00012, size + 0.00005, s);
  vec3 discColor = uMoon > 0.5 ? vec3(0.92, 0.94, 1.0) : uSunColor * 1.6 + vec3(0.3);
  c = mix(c, discColor, disc * step(0.0, dir.y + 0.02));
  fragColor = vec4(c, 1.0);
}

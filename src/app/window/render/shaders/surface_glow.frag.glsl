// Glow: lights itself, a little brighter than its tint whatever the sun.
vec3 shaded(float shade) { return vColor.rgb * (1.1 + 0.0 * shade); }

// The plain surface's albedo, tint included (after surface.frag.glsl).
vec3 surface() { return vColor.rgb; }

// The shadow map's pass: depth only, from the sun.
layout(location = 0) in vec3 aPos;
layout(location = 2) in mat4 iModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * (iModel * vec4(aPos, 1.0)); }

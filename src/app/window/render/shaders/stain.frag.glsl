// Low's flat shadows: one see-through colour.
in float vFade;
uniform vec4 uStain;
out vec4 fragColor;
void main() { fragColor = vec4(uStain.rgb, uStain.a * vFade); }

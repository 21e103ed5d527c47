// The shadow map's pass writes depth alone.
void main() {}

// Debug: the renderer's world-space debug lines and fills (DebugDrawBatch),
// already in clip space, in their vertex colours. No fog, no light: a debug view
// should read the same wherever it is.

#ifdef VERTEX
layout(location = 0) in vec4 a_Position;
layout(location = 3) in vec4 a_Color;
out vec4 v_Color;
void main() {
  v_Color = a_Color;
  gl_Position = a_Position;
}
#endif

#ifdef FRAGMENT
in vec4 v_Color;
layout(location = 0) out vec4 o_Color;
void main() {
  o_Color = v_Color;
}
#endif

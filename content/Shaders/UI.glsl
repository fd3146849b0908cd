// UI: screen-space triangles of the overlay pass (pixels, origin at the bottom
// left), texture times vertex colour times the material colour.

uniform vec2 fp_ScreenSize;
uniform vec4 _Color;
uniform sampler2D _MainTex;
#pragma fp_default _Color 1 1 1 1
#pragma fp_default _MainTex white

#ifdef VERTEX
layout(location = 0) in vec2 a_Position;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
out vec2 v_UV;
out vec4 v_Color;
void main() {
  v_UV = a_UV;
  v_Color = a_Color * _Color;
  gl_Position = vec4(a_Position / fp_ScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
#endif

#ifdef FRAGMENT
in vec2 v_UV;
in vec4 v_Color;
layout(location = 0) out vec4 o_Color;
void main() {
  o_Color = texture(_MainTex, v_UV) * v_Color;
}
#endif

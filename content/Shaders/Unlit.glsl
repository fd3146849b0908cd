// Unlit: texture times colour, fogged like the lit world. With blending it makes
// blob shadows (a soft dark disc in "Alpha" or "Multiply"), masks and decals.
#include "Common.glsl"

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform float _Cutoff;  // fragments with less alpha are dropped (masks in a texture's shape)
#pragma fp_default _Color 1 1 1 1
#pragma fp_default _MainTex white
#pragma fp_default _MainTex_ST 1 1 0 0
#pragma fp_default _Cutoff 0

#ifdef VERTEX
out vec3 v_WorldPos;
out vec2 v_UV;
out vec4 v_Color;
void main() {
  vec4 world = i_Model * vec4(a_Position, 1.0);
  v_WorldPos = world.xyz;
  v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
  v_Color = a_Color * i_Color;
  gl_Position = fp_ViewProj * world;
}
#endif

#ifdef FRAGMENT
in vec3 v_WorldPos;
in vec2 v_UV;
in vec4 v_Color;
layout(location = 0) out vec4 o_Color;
void main() {
  vec4 c = texture(_MainTex, v_UV) * _Color * v_Color;
  if (c.a < _Cutoff) discard;
  o_Color = vec4(ApplyFakeFog(c.rgb, v_WorldPos), c.a);
}
#endif

// Sprite: a picture from the sprite's texture rect on a quad, tinted by the
// renderer's colour and the material's, fogged with the world. Nearly clear
// texels are dropped so a sprite can also draw into a stencil mask.
#include "Common.glsl"

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float _Cutoff;
#pragma fp_default _Color 1 1 1 1
#pragma fp_default _MainTex white
#pragma fp_default _Cutoff 0.004

#ifdef VERTEX
out vec3 v_WorldPos;
out vec2 v_UV;
out vec4 v_Color;
void main() {
  vec4 world = i_Model * vec4(a_Position, 1.0);
  v_WorldPos = world.xyz;
  v_UV = i_UVRect.xy + a_UV * i_UVRect.zw;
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

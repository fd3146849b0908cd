// Lit: flat pastel colours under one directional light and ambient light, with
// the fake fog. Faces of the generated primitives have their own normals, so
// each facet reads as one tone (the low-poly look).
#include "Common.glsl"

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;    // tiling xy, offset zw
uniform vec4 _AmbientColor;  // global: sky light on every face
uniform float _Wrap;         // 0: plain Lambert; towards 1 the shadow side lightens
#pragma fp_default _Color 1 1 1 1
#pragma fp_default _MainTex white
#pragma fp_default _MainTex_ST 1 1 0 0
#pragma fp_default _AmbientColor 0.52 0.55 0.62 1
#pragma fp_default _Wrap 0.25

#ifdef VERTEX
out vec3 v_WorldPos;
out vec3 v_Normal;
out vec2 v_UV;
out vec4 v_Color;
void main() {
  vec4 world = i_Model * vec4(a_Position, 1.0);
  v_WorldPos = world.xyz;
  v_Normal = ModelNormal(a_Normal);
  v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
  v_Color = a_Color * i_Color;
  gl_Position = fp_ViewProj * world;
}
#endif

#ifdef FRAGMENT
in vec3 v_WorldPos;
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;
layout(location = 0) out vec4 o_Color;
void main() {
  vec3 n = normalize(v_Normal);
  float ndl = dot(n, -fp_LightDir);
  float diffuse = max((ndl + _Wrap) / (1.0 + _Wrap), 0.0);
  vec4 albedo = texture(_MainTex, v_UV) * _Color * v_Color;
  vec3 lit = albedo.rgb * (_AmbientColor.rgb + fp_LightColor * diffuse);
  o_Color = vec4(ApplyFakeFog(lit, v_WorldPos), albedo.a);
}
#endif

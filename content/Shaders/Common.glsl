// Shared by the world shaders: built-in uniforms, the per-instance vertex
// layout and the fake fog. The loader prepends "#version 330 core" or
// "#version 300 es", "#define VERTEX" or "#define FRAGMENT", and precisions.
//
// World space is the game's (left-handed, +Y up); fp_ViewProj already holds the
// flip into GL's clip space, so lighting and fog work in world units.

uniform mat4 fp_ViewProj;
uniform vec3 fp_CameraPos;
uniform vec3 fp_LightDir;    // the way the sun's light travels
uniform vec3 fp_LightColor;  // colour times intensity (black without a light)
uniform vec4 fp_Time;        // (t / 20, t, 2t, 3t), game seconds

// Fake fog, all global values:
//  height fog: none above FakeFogPosition, thickening below it; 1 / FakeFogHeight
//    world units further down it is full, and FakeFogPower shapes the fade
//    (2: soft near the top);
//  distance fog: none nearer than FakeFogNear, full at FakeFogFar (off unless
//    FakeFogFar > FakeFogNear);
//  FakeFogColor: the colour things fade into (its alpha scales the whole fog).
// Materials scale their own fog with _FogInfluence (0: unfogged).
uniform float FakeFogPower;
uniform float FakeFogHeight;
uniform float FakeFogPosition;
uniform float FakeFogNear;
uniform float FakeFogFar;
uniform vec4 FakeFogColor;
uniform float _FogInfluence;
#pragma fp_default FakeFogPower 2
#pragma fp_default FakeFogHeight 0.5
#pragma fp_default FakeFogPosition -1
#pragma fp_default FakeFogNear 0
#pragma fp_default FakeFogFar 0
#pragma fp_default FakeFogColor 0.86 0.91 0.96 1
#pragma fp_default _FogInfluence 1

float FakeFogAmount(vec3 worldPos) {
  float below = clamp((FakeFogPosition - worldPos.y) * FakeFogHeight, 0.0, 1.0);
  float height = pow(below, max(FakeFogPower, 0.001));
  float dist = 0.0;
  if (FakeFogFar > FakeFogNear)
    dist = clamp((distance(worldPos, fp_CameraPos) - FakeFogNear) / (FakeFogFar - FakeFogNear), 0.0, 1.0);
  return clamp(max(height, dist) * _FogInfluence * FakeFogColor.a, 0.0, 1.0);
}

vec3 ApplyFakeFog(vec3 color, vec3 worldPos) {
  return mix(color, FakeFogColor.rgb, FakeFogAmount(worldPos));
}

#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
layout(location = 4) in mat4 i_Model;    // per instance
layout(location = 8) in vec4 i_Color;    // per instance: tint (sprites)
layout(location = 9) in vec4 i_UVRect;   // per instance: u0, v0, uSize, vSize

// Normals go through the inverse transpose of the model's linear part; its
// cofactor matrix points the same way (up to scale and the sign of the
// determinant) and costs three cross products instead of an inverse per vertex.
vec3 ModelNormal(vec3 n) {
  vec3 c0 = i_Model[0].xyz, c1 = i_Model[1].xyz, c2 = i_Model[2].xyz;
  mat3 cof = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1));
  return (dot(c0, cross(c1, c2)) < 0.0 ? -1.0 : 1.0) * (cof * n);
}
#endif

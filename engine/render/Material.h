#pragma once
// A shader plus the values and fixed-function state it draws with. Materials are
// asset files (format in docs/rendering.md):
//   {"type": "Material", "fields": {"shader": "Lit",
//     "properties": {"_Color": [0.95, 0.6, 0.6, 1], "_MainTex": {"asset": "Textures/Rock.json"}},
//     "blend": "Alpha", "renderQueue": 3000, "zWrite": "Off", "cull": "Back",
//     "stencil": {"ref": 1, "comp": "Equal"}}}
// A renderer's `material()` makes a private copy; `sharedMaterial()` is the asset.

#include "engine/assets/Asset.h"
#include "engine/core/Color.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/RenderState.h"

#include <string>
#include <string_view>

namespace fp {

class Texture;

namespace renderqueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int LastOpaque = 2500;  // queues up to here draw in the opaque pass
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
}  // namespace renderqueue

class Material : public Asset {
  FP_OBJECT(Material, Asset)
public:
  // A new in-memory material (see Asset::CreateInstance about its lifetime).
  static Material* Create(std::string_view shader, std::string name = "Material");
  // A copy of `source` (shader, values, state) named "<name> (Instance)".
  static Material* Copy(const Material& source);
  void CopyPropertiesFrom(const Material& source);

  struct ShaderName {
    std::string name = "Lit";
  };
  const std::string& shader() const { return shader_.name; }
  void SetShader(std::string_view name);

  // The queue as authored; -1 picks Geometry for opaque blending, else Transparent.
  int renderQueue() const;
  void SetRenderQueue(int q) { renderQueue_ = q; }
  bool isTransparentQueue() const { return renderQueue() > renderqueue::LastOpaque; }

  BlendMode blend() const { return blend_; }
  void SetBlend(BlendMode b) { blend_ = b; }
  bool zWrite() const;
  void SetZWrite(bool on) { zWrite_ = on ? DepthWrite::On : DepthWrite::Off; }
  CompareFunction zTest() const { return zTest_; }
  void SetZTest(CompareFunction f) { zTest_ = f; }
  CullMode cull() const { return cull_; }
  void SetCull(CullMode c) { cull_ = c; }
  uint8_t colorMask() const { return colorMask_; }
  void SetColorMask(uint8_t m) { colorMask_ = static_cast<ColorWriteMask>(m & ColorWriteAll); }
  const StencilState& stencil() const { return stencil_; }
  void SetStencil(const StencilState& s) { stencil_ = s; }

  // Property values ("_Color", "_MainTex", ...).
  const MaterialPropertyBlock& properties() const { return properties_; }
  void SetFloat(std::string_view name, float v) { properties_.SetFloat(name, v); }
  void SetInt(std::string_view name, int v) { properties_.SetFloat(name, static_cast<float>(v)); }
  void SetVector(std::string_view name, const Vector4& v) { properties_.SetVector(name, v); }
  void SetColor(std::string_view name, const Color& c) { properties_.SetColor(name, c); }
  void SetTexture(std::string_view name, Texture* t) { properties_.SetTexture(name, t); }
  float GetFloat(std::string_view name) const { return properties_.GetFloat(name); }
  Vector4 GetVector(std::string_view name) const { return properties_.GetVector(name); }
  Color GetColor(std::string_view name) const { return properties_.GetColor(name); }
  Texture* GetTexture(std::string_view name) const { return properties_.GetTexture(name); }
  bool HasProperty(std::string_view name) const { return properties_.HasProperty(name); }
  // "_Color" and "_MainTex".
  Color color() const { return properties_.GetColor("_Color"); }
  void SetColor(const Color& c) { SetColor("_Color", c); }
  Texture* mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(Texture* t) { SetTexture("_MainTex", t); }

  static void Reflect(TypeBuilder<Material>& t);

protected:
  void OnLoaded() override;

private:
  ShaderName shader_;
  int renderQueue_ = -1;
  BlendMode blend_ = BlendMode::Opaque;
  DepthWrite zWrite_ = DepthWrite::Auto;
  CompareFunction zTest_ = CompareFunction::LessEqual;
  CullMode cull_ = CullMode::Back;
  ColorWriteMask colorMask_ = ColorWriteAll;
  StencilState stencil_;
  MaterialPropertyBlock properties_;
};

}  // namespace fp

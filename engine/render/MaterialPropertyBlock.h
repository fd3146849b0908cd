#pragma once
// A small table of shader property values by property id (Shader::PropertyToID):
// floats, vectors (colours are vectors) and textures. Materials keep their
// properties in one; a renderer's own block overrides its material's values for
// that renderer only (per-renderer overrides, such as a door's "_Stencil").

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <string_view>
#include <vector>

namespace fp {

class Texture;

struct ShaderValue {
  enum class Kind : uint8_t { Float, Vector, Texture };
  Kind kind = Kind::Float;
  Vector4 vector{0};  // a float is vector.x
  Ref<Texture> texture;
};

class MaterialPropertyBlock {
public:
  struct Entry {
    int id;
    ShaderValue value;
  };

  void SetFloat(int id, float v);
  void SetFloat(std::string_view name, float v);
  void SetInt(std::string_view name, int v) { SetFloat(name, static_cast<float>(v)); }
  void SetVector(int id, const Vector4& v);
  void SetVector(std::string_view name, const Vector4& v);
  void SetColor(int id, const Color& c) { SetVector(id, {c.r, c.g, c.b, c.a}); }
  void SetColor(std::string_view name, const Color& c);
  void SetTexture(int id, Texture* t);
  void SetTexture(std::string_view name, Texture* t);

  // Null when the block has no value for the id.
  const ShaderValue* Find(int id) const;
  bool HasProperty(std::string_view name) const;
  float GetFloat(std::string_view name, float fallback = 0) const;
  Vector4 GetVector(std::string_view name, const Vector4& fallback = Vector4(0)) const;
  Color GetColor(std::string_view name, const Color& fallback = Color::White()) const;
  Texture* GetTexture(std::string_view name) const;

  void Remove(int id);
  void Clear() { entries_.clear(); }
  bool isEmpty() const { return entries_.empty(); }
  const std::vector<Entry>& entries() const { return entries_; }
  // Reserve before a loader keeps pointers to values being read.
  std::vector<Entry>& mutableEntries() { return entries_; }

private:
  ShaderValue& Slot(int id);
  std::vector<Entry> entries_;
};

}  // namespace fp

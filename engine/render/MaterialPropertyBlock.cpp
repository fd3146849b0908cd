/*
 * Keeps the values in a flat list searched front to back by id. The setters reach their entry
 * through Slot, which adds one if needed, and write kind, vector and texture together so that
 * nothing of an earlier kind lingers. The typed getters go through Find and check the kind before
 * reading. Overloads that take a name turn it into an id first.
 */
#include "engine/render/MaterialPropertyBlock.h"

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace fp {

// The reference points into entries_, so it holds only until an entry is added or removed. A new
// entry starts as a Float with a zero vector.
ShaderValue& MaterialPropertyBlock::Slot(int id) {
  for (Entry& e : entries_)
    if (e.id == id) return e.value;
  entries_.push_back({id, {}});
  return entries_.back().value;
}

void MaterialPropertyBlock::SetFloat(int id, float v) {
  ShaderValue& s = Slot(id);
  s.kind = ShaderValue::Kind::Float;
  s.vector = {v, 0, 0, 0};
  s.texture = nullptr;
}
void MaterialPropertyBlock::SetFloat(std::string_view name, float v) { SetFloat(Shader::PropertyToID(name), v); }

void MaterialPropertyBlock::SetVector(int id, const Vector4& v) {
  ShaderValue& s = Slot(id);
  s.kind = ShaderValue::Kind::Vector;
  s.vector = v;
  s.texture = nullptr;
}
void MaterialPropertyBlock::SetVector(std::string_view name, const Vector4& v) {
  SetVector(Shader::PropertyToID(name), v);
}
void MaterialPropertyBlock::SetColor(std::string_view name, const Color& c) { SetColor(Shader::PropertyToID(name), c); }

// A null texture still makes an entry: HasProperty then says true while GetTexture returns null.
void MaterialPropertyBlock::SetTexture(int id, Texture* t) {
  ShaderValue& s = Slot(id);
  s.kind = ShaderValue::Kind::Texture;
  s.vector = Vector4(0);
  s.texture = t;
}
void MaterialPropertyBlock::SetTexture(std::string_view name, Texture* t) { SetTexture(Shader::PropertyToID(name), t); }

const ShaderValue* MaterialPropertyBlock::Find(int id) const {
  for (const Entry& e : entries_)
    if (e.id == id) return &e.value;
  return nullptr;
}

bool MaterialPropertyBlock::HasProperty(std::string_view name) const {
  return Find(Shader::PropertyToID(name)) != nullptr;
}

float MaterialPropertyBlock::GetFloat(std::string_view name, float fallback) const {
  const ShaderValue* v = Find(Shader::PropertyToID(name));
  // A vector also reads as a float: after (3, 4, 5, 6) this gives 3.
  return v && v->kind != ShaderValue::Kind::Texture ? v->vector.x : fallback;
}

Vector4 MaterialPropertyBlock::GetVector(std::string_view name, const Vector4& fallback) const {
  const ShaderValue* v = Find(Shader::PropertyToID(name));
  return v && v->kind != ShaderValue::Kind::Texture ? v->vector : fallback;
}

Color MaterialPropertyBlock::GetColor(std::string_view name, const Color& fallback) const {
  const ShaderValue* v = Find(Shader::PropertyToID(name));
  // Stricter than GetVector: a stored float of 0.5 gives the fallback here, but (0.5, 0, 0, 0)
  // there.
  if (!v || v->kind != ShaderValue::Kind::Vector) return fallback;
  return {v->vector.x, v->vector.y, v->vector.z, v->vector.w};
}

Texture* MaterialPropertyBlock::GetTexture(std::string_view name) const {
  const ShaderValue* v = Find(Shader::PropertyToID(name));
  return v && v->kind == ShaderValue::Kind::Texture ? v->texture.get() : nullptr;
}

void MaterialPropertyBlock::Remove(int id) {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].id == id) {
      entries_.erase(entries_.begin() + static_cast<ptrdiff_t>(i));
      return;
    }
}

}  // namespace fp

/*
 * Reads materials from JSON and answers what state they draw with. The two codecs turn the
 * "properties" and "shader" fields into a property block and a checked shader name, and OnLoaded
 * then brings out-of-range numbers back into range. Queue and depth write may stay automatic, in
 * which case the getters derive them from the blend mode at each call, so a later SetBlend changes
 * them too.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"
#include "engine/render/RenderCodecs.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace fp {

// "properties": {"_Color": [r, g, b, a], "_Glossiness": 0.5, "_MainTex": {"asset": "..."}}.
// Numbers are floats, lists of 2 to 4 numbers are vectors (a missing w is 1, so
// [r, g, b] is an opaque colour), {"asset": path} is a texture, null removes.
template <>
struct Codec<MaterialPropertyBlock> {
  static std::string kind() { return "properties"; }
  static bool Read(const Json& j, MaterialPropertyBlock& out, LoadContext& ctx) {
    if (!j.is_object()) return ctx.Fail("expected an object of property names and values");
    // The object read replaces the block's earlier content instead of merging with it.
    out.Clear();
    // Texture references are resolved while reading; keep the slots where they are.
    out.mutableEntries().reserve(j.size());
    for (auto& [name, value] : j.items()) {
      // Puts the property name on the context's path for error messages. The matching Pop runs
      // before the early return, so a failure leaves the path balanced.
      ctx.Push(name);
      bool ok = true;
      if (name.empty()) {
        ok = ctx.Fail("a property needs a name");
      } else if (value.is_number()) {
        out.SetFloat(name, value.get<float>());
      } else if (value.is_array()) {
        // Preset values fill what a short list omits: [0.5, 0.25] becomes (0.5, 0.25, 0, 1).
        float v[4] = {0, 0, 0, 1};
        ok = detail::ReadFloats(value, v, 2, 4, ctx, "a vector or colour of 2 to 4 numbers");
        if (ok) out.SetVector(name, {v[0], v[1], v[2], v[3]});
      } else if (value.is_object()) {
        if (!value.contains("asset")) {
          ok = ctx.Fail("a texture is {\"asset\": \"path\"}");
        } else {
          int id = Shader::PropertyToID(name);
          // Makes the entry with a null texture first; the callback below then fills it by id. The
          // callback holds a pointer to the block, so the block must outlive it.
          out.SetTexture(id, nullptr);
          MaterialPropertyBlock* block = &out;
          ok = detail::ReadReference(value, ctx, [block, id](Object* o) {
            // An asset of another type gives null here, and returning false reports the mismatch
            // while the entry stays null.
            auto* t = dynamic_cast<Texture*>(o);
            if (t) block->SetTexture(id, t);
            return t != nullptr;
          });
        }
      } else if (!value.is_null()) {
        // A JSON null gets past this branch without an error, and since the block was cleared the
        // property is simply absent.
        ok = ctx.Fail("expected a number, a list of numbers or {\"asset\": \"path\"} of a texture");
      }
      ctx.Pop();
      if (!ok) return false;
    }
    return true;
  }
};

// Shader names are checked where they are written, so a typo names its file and field.
template <>
struct Codec<Material::ShaderName> {
  static std::string kind() { return "shader name"; }
  static bool Read(const Json& j, Material::ShaderName& out, LoadContext& ctx) {
    if (!j.is_string()) return ctx.Fail("expected a shader name (\"Lit\", \"Unlit\", \"Sprite\", \"UI\", ...)");
    std::string name = j.get<std::string>();
    // Only names read from JSON are checked here; Create and SetShader store whatever they are
    // given.
    if (!Shader::Exists(name))
      return ctx.Fail("no shader \"" + name + "\" (looked for Shaders/" + name + ".glsl in the content folder and in " +
                      Shader::BuiltinFolder() + ")");
    out.name = name;
    return true;
  }
};

void StencilState::Reflect(StructBuilder<StencilState>& s) {
  s.Field("ref", &StencilState::ref)
      .Field("refProperty", &StencilState::refProperty)
      .Field("comp", &StencilState::comp)
      .Field("pass", &StencilState::pass)
      .Field("fail", &StencilState::fail)
      .Field("zFail", &StencilState::zFail)
      .Field("readMask", &StencilState::readMask)
      .Field("writeMask", &StencilState::writeMask);
}

const char* BlendModeName(BlendMode m) {
  switch (m) {
    case BlendMode::Opaque: return "Opaque";
    case BlendMode::Alpha: return "Alpha";
    case BlendMode::Premultiplied: return "Premultiplied";
    case BlendMode::Additive: return "Additive";
    case BlendMode::Multiply: return "Multiply";
  }
  // Reached only by a value outside the enum, for example one made by a cast.
  return "Opaque";
}

Material* Material::Create(std::string_view shader, std::string name) {
  Material* m = Asset::CreateInstance<Material>();
  m->SetName(std::move(name));
  m->shader_.name = std::string(shader);
  return m;
}

// Create supplies the shader and name, and the rest is copied member by member, so a new state
// member has to be added here or copies will keep its default.
Material* Material::Copy(const Material& source) {
  Material* m = Create(source.shader_.name, source.name() + " (Instance)");
  m->CopyPropertiesFrom(source);
  m->renderQueue_ = source.renderQueue_;
  m->blend_ = source.blend_;
  m->zWrite_ = source.zWrite_;
  m->zTest_ = source.zTest_;
  m->cull_ = source.cull_;
  m->colorMask_ = source.colorMask_;
  m->stencil_ = source.stencil_;
  return m;
}

// Replaces the whole block, dropping values set only on this material; shader and render state
// stay as they were.
void Material::CopyPropertiesFrom(const Material& source) { properties_ = source.properties_; }

void Material::SetShader(std::string_view name) { shader_.name = std::string(name); }

int Material::renderQueue() const {
  // Any negative value means automatic, not just -1. An Alpha material left at -1 gets 3000, which
  // is above LastOpaque and so counts as transparent.
  if (renderQueue_ >= 0) return renderQueue_;
  return blend_ == BlendMode::Opaque ? renderqueue::Geometry : renderqueue::Transparent;
}

bool Material::zWrite() const {
  // Auto writes depth for Opaque only; an explicit On or Off wins over the blend mode.
  if (zWrite_ == DepthWrite::Auto) return blend_ == BlendMode::Opaque;
  return zWrite_ == DepthWrite::On;
}

void Material::Reflect(TypeBuilder<Material>& t) {
  // Binds the stored members, not the getters, so -1 and Auto remain visible as such instead of
  // their derived values.
  t.Field("shader", &Material::shader_)
      .Field("properties", &Material::properties_)
      .Field("renderQueue", &Material::renderQueue_)
      .Field("blend", &Material::blend_)
      .Field("zWrite", &Material::zWrite_)
      .Field("zTest", &Material::zTest_)
      .Field("cull", &Material::cull_)
      .Field("colorMask", &Material::colorMask_)
      .Field("stencil", &Material::stencil_);
}

// Out-of-range values are logged with the asset's path and corrected, so loading continues. A
// negative queue is left alone because it means automatic.
void Material::OnLoaded() {
  std::string where = Engine::Current().config().contentDir + "/" + assetPath();
  if (renderQueue_ > 5000) {
    Log::Error("[ERROR] [ASSETS] {}: /fields/renderQueue: {} is above 5000; using {}", where, renderQueue_, 5000);
    renderQueue_ = 5000;
  }
  if (stencil_.ref < 0 || stencil_.ref > 255 || stencil_.readMask < 0 || stencil_.readMask > 255 ||
      stencil_.writeMask < 0 || stencil_.writeMask > 255) {
    Log::Error("[ERROR] [ASSETS] {}: /fields/stencil: ref and masks are 0..255", where);
    // Keeps the low 8 bits instead of clamping: 300 becomes 44 and -1 becomes 255. Values already
    // in range are unchanged, so all three can be masked when just one is wrong.
    stencil_.ref &= 255;
    stencil_.readMask &= 255;
    stencil_.writeMask &= 255;
  }
}

}  // namespace fp

#include "engine/animbind/RenderAnimationBindings.h"

#include "engine/animation/AnimationBindings.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/DrawSources.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

#include <set>
#include <string>
#include <utility>

namespace fp {

namespace {

// The four channels of a colour, by the names clips use.
constexpr const char* kColorChannels[] = {"color.r", "color.g", "color.b", "color.a"};

float& Channel(Color& c, int i) { return i == 0 ? c.r : i == 1 ? c.g : i == 2 ? c.b : c.a; }

// Index of a channel suffix (".r" or ".x" is 0, ... ".a" or ".w" is 3), or -1.
int VectorChannel(std::string_view suffix) {
  if (suffix.size() != 1) return -1;
  switch (suffix[0]) {
    case 'r': case 'x': return 0;
    case 'g': case 'y': return 1;
    case 'b': case 'z': return 2;
    case 'a': case 'w': return 3;
    default: return -1;
  }
}

// What a renderer's draw uses for property `id`: its own override, else its
// material's value, else the global value, else `fallback` (a float is x).
Vector4 RendererValue(const Renderer& r, int id, const Vector4& fallback) {
  const ShaderValue* v = r.propertyBlock().Find(id);
  if (!v || v->kind == ShaderValue::Kind::Texture)
    if (const Material* m = r.drawMaterial()) v = m->properties().Find(id);
  if (!v || v->kind == ShaderValue::Kind::Texture) v = Shader::FindGlobal(id);
  if (!v || v->kind == ShaderValue::Kind::Texture) return fallback;
  return v->vector;
}

// Writes into the renderer's overrides, keeping the others (a door's "_Stencil").
template <class F>
void EditOverrides(Renderer& r, F&& edit) {
  MaterialPropertyBlock block;
  r.GetPropertyBlock(block);
  edit(block);
  r.SetPropertyBlock(block);
}

FloatPropertyBinding OverrideChannel(int id, int channel, Vector4 fallback) {
  FloatPropertyBinding b;
  b.set = [id, channel, fallback](Component* c, float v) {
    auto* r = static_cast<Renderer*>(c);
    Vector4 value = RendererValue(*r, id, fallback);
    value[channel] = v;
    EditOverrides(*r, [&](MaterialPropertyBlock& block) { block.SetVector(id, value); });
  };
  b.get = [id, channel, fallback](const Component* c) {
    return RendererValue(*static_cast<const Renderer*>(c), id, fallback)[channel];
  };
  return b;
}

FloatPropertyBinding OverrideFloat(int id) {
  FloatPropertyBinding b;
  b.set = [id](Component* c, float v) {
    EditOverrides(*static_cast<Renderer*>(c), [&](MaterialPropertyBlock& block) { block.SetFloat(id, v); });
  };
  b.get = [id](const Component* c) { return RendererValue(*static_cast<const Renderer*>(c), id, Vector4(0)).x; };
  return b;
}

// "material._Glow" (rest "_Glow") or "material._Color.a" (rest "_Color.a").
FloatPropertyBinding MaterialProperty(std::string_view rest) {
  if (rest.empty() || rest.front() == '.') return {};
  const size_t dot = rest.rfind('.');
  if (dot == std::string_view::npos) return OverrideFloat(Shader::PropertyToID(rest));
  const int channel = VectorChannel(rest.substr(dot + 1));
  if (channel < 0 || dot == 0) return {};
  const std::string_view name = rest.substr(0, dot);
  // A colour nobody set is white (what the shaders default "_Color" to); other vectors 0.
  const Vector4 fallback = name == "_Color" ? Vector4(1) : Vector4(0);
  return OverrideChannel(Shader::PropertyToID(name), channel, fallback);
}

// Each message once per object and text: a frame track would repeat it at every
// pass. Instance ids never repeat in a process.
bool FirstTime(uint32_t id, const std::string& what) {
  static std::set<std::pair<uint32_t, std::string>> seen;
  return seen.emplace(id, what).second;
}

void SetSpriteFrame(Component* c, const AnimationFrameTrack& track, int key) {
  auto* r = static_cast<SpriteRenderer*>(c);
  const AnimationFrameKey& k = track.keys[size_t(key)];
  if (Object* o = k.sprite.get()) {
    if (auto* s = dynamic_cast<Sprite*>(o)) {
      r->SetSprite(s);
      return;
    }
    if (FirstTime(r->GetInstanceID(), "type:" + o->name()))
      Log::Warning("[WARN] [ANIMATION] SpriteRenderer on \"{}\": frame \"{}\" of a sprite track is a {}, not a Sprite; ignored",
                   r->gameObject()->name(), o->name(), o->GetType().name);
    return;
  }
  // A key with neither a sprite nor a name shows nothing until the next key.
  if (k.name.empty()) {
    r->SetSprite(nullptr);
    return;
  }
  SpriteAtlas* atlas = r->atlas();
  Sprite* s = atlas ? atlas->GetSprite(k.name) : nullptr;
  if (s) {
    r->SetSprite(s);
    return;
  }
  if (FirstTime(r->GetInstanceID(), "name:" + k.name)) {
    if (atlas)
      Log::Warning("[WARN] [ANIMATION] SpriteRenderer on \"{}\": frame \"{}\" is not in atlas \"{}\"; ignored",
                   r->gameObject()->name(), k.name, atlas->name());
    else
      Log::Warning("[WARN] [ANIMATION] SpriteRenderer on \"{}\": frame \"{}\" names a sprite but the renderer has no atlas; ignored",
                   r->gameObject()->name(), k.name);
  }
}

// A UI image has no atlas: frames are sprite assets; a key with neither a sprite
// nor a name shows the image's plain colour until the next key.
void SetImageSpriteFrame(Component* c, const AnimationFrameTrack& track, int key) {
  auto* image = static_cast<ui::Image*>(c);
  const AnimationFrameKey& k = track.keys[size_t(key)];
  if (Object* o = k.sprite.get()) {
    if (auto* s = dynamic_cast<Sprite*>(o)) {
      image->SetSprite(s);
      return;
    }
    if (FirstTime(image->GetInstanceID(), "type:" + o->name()))
      Log::Warning("[WARN] [ANIMATION] Image on \"{}\": frame \"{}\" of a sprite track is a {}, not a Sprite; ignored",
                   image->gameObject()->name(), o->name(), o->GetType().name);
    return;
  }
  if (k.name.empty()) {
    image->SetSprite(nullptr);
    return;
  }
  if (FirstTime(image->GetInstanceID(), "name:" + k.name))
    Log::Warning("[WARN] [ANIMATION] Image on \"{}\": frame \"{}\" names a sprite, but UI images take sprite assets; ignored",
                 image->gameObject()->name(), k.name);
}

void RegisterBindings() {
  for (int i = 0; i < 4; ++i) {
    AnimationBindings::Register(
        "SpriteRenderer", kColorChannels[i],
        [i](Component* c, float v) {
          auto* r = static_cast<SpriteRenderer*>(c);
          Color k = r->color();
          Channel(k, i) = v;
          r->SetColor(k);
        },
        [i](const Component* c) {
          Color k = static_cast<const SpriteRenderer*>(c)->color();
          return Channel(k, i);
        });
    // Renderers without a tint of their own: the "_Color" override (Lit and
    // Unlit multiply by it; an opaque material shows no alpha).
    const FloatPropertyBinding color = OverrideChannel(Shader::PropertyToID("_Color"), i, Vector4(1));
    AnimationBindings::Register("Renderer", kColorChannels[i], color.set, color.get);
    AnimationBindings::Register(
        "Graphic", kColorChannels[i],
        [i](Component* c, float v) {
          auto* g = static_cast<Graphic*>(c);
          Color k = g->color();
          Channel(k, i) = v;
          g->SetColor(k);
        },
        [i](const Component* c) {
          Color k = static_cast<const Graphic*>(c)->color();
          return Channel(k, i);
        });
  }
  AnimationBindings::RegisterFrames("SpriteRenderer", "sprite", SetSpriteFrame);
  AnimationBindings::RegisterFrames("Image", "sprite", SetImageSpriteFrame);
  AnimationBindings::RegisterFamily("Renderer", "material.", MaterialProperty);
  AnimationBindings::Register(
      "CanvasGroup", "alpha", [](Component* c, float v) { static_cast<CanvasGroup*>(c)->SetAlpha(v); },
      [](const Component* c) { return static_cast<const CanvasGroup*>(c)->alpha(); });
}

}  // namespace

void RegisterRenderAnimationBindings() {
  static const bool done = [] {
    RegisterBindings();
    DrawSources::Register("Particles", CollectParticleDraws);
    return true;
  }();
  (void)done;
}

}  // namespace fp

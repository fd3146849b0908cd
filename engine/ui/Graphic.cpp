/*
 * Holds the state shared by drawable UI elements: colour, material, canvas lookup and a timed
 * tint. CrossFadeColor only records the fade's ends and start time; tint works out the current
 * value on each call, so no per-frame update is needed.
 */
#include "engine/ui/Graphic.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace fp {

Material* Graphic::material() const { return m_Material.get(); }
void Graphic::SetMaterial(Material* m) { m_Material = m; }

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const {
  for (Transform* t = transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return c;
  return nullptr;
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale) {
  // Must be read before the other fade fields change: a fade that interrupts another then starts
  // from the colour now showing, without a jump.
  tintFrom_ = tint();
  tintTo_ = target;
  tintRealtime_ = ignoreTimeScale;
  tintStart_ = ignoreTimeScale ? Time::unscaledTime() : Time::time();
  tintDuration_ = std::max(0.0f, duration);
}

Color Graphic::tint() const {
  // Also avoids dividing by zero. Otherwise, fading 1 to 0.5 over 0.1 s gives 0.875 after 0.025 s.
  if (tintDuration_ <= 0) return tintTo_;
  float now = tintRealtime_ ? Time::unscaledTime() : Time::time();
  float k = std::clamp((now - tintStart_) / tintDuration_, 0.0f, 1.0f);
  auto mix = [k](float a, float b) { return a + (b - a) * k; };
  return {mix(tintFrom_.r, tintTo_.r), mix(tintFrom_.g, tintTo_.g), mix(tintFrom_.b, tintTo_.b),
          mix(tintFrom_.a, tintTo_.a)};
}

Color32 MultiplyColor(const Color& a, const Color& b, float alpha) {
  return ToColor32({a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a * alpha});
}

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
  t.Field("m_Color", &Graphic::m_Color)
      .Field("m_Material", &Graphic::m_Material)
      .Field("m_RaycastTarget", &Graphic::m_RaycastTarget);
}

}  // namespace fp

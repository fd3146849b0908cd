/*
 * Eases a sprite's colour toward a target by a fraction of the remaining gap, then uses the alpha
 * just written to decide whether the object goes.
 */
#include "game/flow/SimpleHighlight.h"

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

namespace fp::game {

void SimpleHighlight::Reflect(fp::TypeBuilder<SimpleHighlight>& t) {
  t.Field("Velocity", &SimpleHighlight::Velocity).Field("TargetColor", &SimpleHighlight::TargetColor);
}

void SimpleHighlight::Update() {
  fp::SpriteRenderer* sprite = GetComponent<fp::SpriteRenderer>();
  if (!sprite) return;
  // The 0.01 floor keeps a zero Velocity from freezing the fade. At 0.5, alpha 1 falls to 0.5,
  // 0.25 and so on, passing 0.001 on the tenth frame.
  const float v = std::clamp(Velocity, 0.01f, 1.0f);
  const fp::Color c = sprite->color();
  const fp::Color next{c.r + (TargetColor.r - c.r) * v, c.g + (TargetColor.g - c.g) * v,
                       c.b + (TargetColor.b - c.b) * v, c.a + (TargetColor.a - c.a) * v};
  sprite->SetColor(next);
  if (next.a <= 0.001f) fp::Object::Destroy(gameObject());
}

}  // namespace fp::game

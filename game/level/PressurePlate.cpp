#include "game/level/PressurePlate.h"

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "game/level/GameConstants.h"

#include <algorithm>

namespace fp::game {

void PressurePlate::Reflect(fp::TypeBuilder<PressurePlate>& t) {
  t.Field("once", &PressurePlate::once)
      .Field("unpressDelay", &PressurePlate::unpressDelay)
      .Field("m_Timmer", &PressurePlate::m_Timmer);
}

void PressurePlate::Awake() {
  GenericToggle::Awake();
  _isPressed = false;
  if (fp::ui::Image* image = m_Timmer.get()) {
    image->gameObject()->SetActive(unpressDelay > 0);
    image->SetFillAmount(0);
  }
}

void PressurePlate::OnTriggerEnter(fp::Collider* other) {
  if (!other) return;
  for (const Entry& e : otherColliders)
    if (e.collider.get() == other) return;
  otherColliders.push_back({other, kDebounceSeconds});
}

void PressurePlate::OnTriggerExit(fp::Collider* other) {
  std::erase_if(otherColliders, [other](const Entry& e) { return e.collider.get() == other; });
}

void PressurePlate::Update() {
  // A contact whose collider is gone has left, whether or not an exit came.
  std::erase_if(otherColliders, [](const Entry& e) { return e.collider.get() == nullptr; });
  int n = 0;
  const float dt = fp::Time::deltaTime();
  for (size_t i = otherColliders.size(); i-- > 0;) {
    Entry& e = otherColliders[i];
    if (e.debounceTimer > 0) {
      e.debounceTimer -= dt;
      if (e.debounceTimer <= 0) {
        SetIsPressed(true);
        fp::Log::Info("PressurePlate <b>pressed</b> debounced");
      }
    } else {
      ++n;
    }
  }
  const int previous = debouncedColliders;
  debouncedColliders = n;
  // The last settled contact has gone: release, or cancel a press still pending
  // (which would otherwise commit with nothing on the plate).
  if (n <= 0 && n != previous && !once && (_isPressed || update)) {
    SetIsPressed(false);
    fp::Log::Info("PressurePlate <b>unpressed</b>");
  }
}

void PressurePlate::SetIsPressed(bool value) {
  if (update) {
    StopCoroutine(update);
    update = {};
  }
  if (value != _isPressed) {
    // A change with no delay commits inside StartCoroutine: keep no handle then.
    changing = true;
    const fp::Coroutine c = StartCoroutine(Change(value));
    if (changing) update = c;
  } else if (m_Timmer) {
    if (timer) StopCoroutine(timer);
    timer = StartCoroutine(Timer(value));
  }
}

fp::Routine PressurePlate::Change(bool value) {
  if (timer) {
    StopCoroutine(timer);
    timer = {};
  }
  // Nested: stopping this change stops its display with it.
  co_await Timer(value);
  SetPressed(value);
  update = {};
  changing = false;
}

fp::Routine PressurePlate::Timer(bool value) {
  const float delay = value ? GameConstants::Instance()->PressurePlatePressDelay : unpressDelay;
  float elapsed = 0;
  if (const fp::ui::Image* image = m_Timmer.get())
    elapsed = value ? delay * image->fillAmount() : delay * (1 - image->fillAmount());
  while (elapsed < delay) {
    elapsed += fp::Time::deltaTime();
    const float done = std::clamp(elapsed / delay, 0.0f, 1.0f);
    if (fp::ui::Image* image = m_Timmer.get()) image->SetFillAmount(value ? done : 1 - done);
    co_await fp::NextFrame{};
  }
}

}  // namespace fp::game

#include "game/uiinput/HighlightOnInput.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>

namespace fp::game {

namespace {

std::vector<fp::Ref<HighlightOnInput>>& Stack() {
  static std::vector<fp::Ref<HighlightOnInput>> stack;
  static const bool once = (fp::StaticResets::Add([] { Stack().clear(); }), true);
  (void)once;
  return stack;
}

void Focus(fp::EventSystem* events, fp::GameObject* go) {
  if (events && !events->alreadySelecting()) events->SetSelectedGameObject(go);
}

}  // namespace

void HighlightOnInput::Reflect(fp::TypeBuilder<HighlightOnInput>& t) {
  t.Field("m_Highlight", &HighlightOnInput::m_Highlight)
      .Field("m_StartSelected", &HighlightOnInput::m_StartSelected)
      .Field("m_DestroyOnDisable", &HighlightOnInput::m_DestroyOnDisable)
      .Field("m_DeselectOnDisable", &HighlightOnInput::m_DeselectOnDisable);
}

const std::vector<fp::Ref<HighlightOnInput>>& HighlightOnInput::stack() { return Stack(); }

fp::GameObject* HighlightOnInput::GetCurrent() {
  auto& s = Stack();
  if (s.empty()) return nullptr;
  HighlightOnInput* top = s.back().get();
  if (!top || top->isDestroyPending()) return nullptr;
  return top->gameObject();
}

void HighlightOnInput::SetHighlight(fp::GameObject* go) {
  fp::EventSystem* events = fp::EventSystem::current();
  if (events && m_Highlight && events->currentSelectedGameObject() == m_Highlight.get()) Focus(events, go);
  m_Highlight = go;
}

void HighlightOnInput::SetStartSelected(bool on) {
  if (m_StartSelected == on) return;
  m_StartSelected = on;
  if (on && gameObject()->activeInHierarchy()) StartCoroutine(ScheduleToHighlight(m_Highlight));
}

fp::Routine HighlightOnInput::ScheduleToHighlight(fp::Ref<fp::GameObject> target) {
  co_await fp::NextFrame{};
  SelectObject(target.get());
}

void HighlightOnInput::SelectObject(fp::GameObject* target) {
  if (target) Focus(fp::EventSystem::current(), target);
}

void HighlightOnInput::Reset() { m_Highlight = gameObject(); }

void HighlightOnInput::OnEnable() {
  Stack().emplace_back(this);
  eventSystem_ = fp::EventSystem::current();
  if (m_StartSelected) StartCoroutine(ScheduleToHighlight(m_Highlight));
}

void HighlightOnInput::OnDisable() {
  auto& s = Stack();
  s.erase(std::remove_if(s.begin(), s.end(), [this](const fp::Ref<HighlightOnInput>& h) { return !h || h.get() == this; }),
          s.end());
  if (m_DestroyOnDisable) fp::Object::Destroy(this);
  // The captured event system may have gone with its context's services.
  if (m_DeselectOnDisable && eventSystem_ && eventSystem_ == fp::EventSystem::current() &&
      eventSystem_->currentSelectedGameObject() == gameObject())
    Focus(eventSystem_, nullptr);
}

}  // namespace fp::game

/*
 * Keeps a stack of the enabled panels and moves the focus between their controls as panels come
 * and go. OnEnable pushes the panel and, when it starts selected, starts a coroutine that focuses
 * its control later; OnDisable takes it off and may start TakeBackFocus on the panel that is then
 * on top. The stack is shared by every instance, so the order of enabling alone decides who is on
 * top. Focus changes here go through one helper, Focus, which may refuse them.
 */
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
  // The comma expression gives the static its value, so the reset is registered once, on the first
  // call. The reset empties the vector but keeps it for further use.
  static const bool once = (fp::StaticResets::Add([] { Stack().clear(); }), true);
  (void)once;
  return stack;
}

void Focus(fp::EventSystem* events, fp::GameObject* go) {
  // A null `go` clears the focus. While alreadySelecting() is true the request is dropped, not
  // kept for later.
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
  // Only the last entry is looked at: when it is gone or going, no panel further down stands in
  // for it.
  HighlightOnInput* top = s.back().get();
  if (!top || top->isDestroyPending()) return nullptr;
  return top->gameObject();
}

void HighlightOnInput::SetHighlight(fp::GameObject* go) {
  fp::EventSystem* events = fp::EventSystem::current();
  // Must come before the assignment, while m_Highlight still names the old control.
  if (events && m_Highlight && events->currentSelectedGameObject() == m_Highlight.get()) Focus(events, go);
  m_Highlight = go;
}

void HighlightOnInput::SetStartSelected(bool on) {
  // Setting the same value again starts no second coroutine.
  if (m_StartSelected == on) return;
  m_StartSelected = on;
  if (on && gameObject()->activeInHierarchy()) StartCoroutine(ScheduleToHighlight(m_Highlight));
}

fp::Routine HighlightOnInput::ScheduleToHighlight(fp::Ref<fp::GameObject> target) {
  fp::EventSystem* events = fp::EventSystem::current();
  // Held as a Ref because the object may be destroyed during the wait.
  fp::Ref<fp::GameObject> before = events ? events->currentSelectedGameObject() : nullptr;
  co_await fp::NextFrame{};
  // A control focused on purpose in between (a dialog answered at once giving
  // the focus back to its button) keeps it.
  events = fp::EventSystem::current();
  fp::GameObject* now = events ? events->currentSelectedGameObject() : nullptr;
  // With A focused before the wait, finding A or nothing now lets the target have the focus;
  // finding B leaves it with B.
  if (now && now != before.get()) co_return;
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

fp::Routine HighlightOnInput::TakeBackFocus() {
  co_await fp::NextFrame{};
  fp::EventSystem* events = fp::EventSystem::current();
  if (!events) co_return;
  fp::GameObject* focused = events->currentSelectedGameObject();
  if (!focused || !focused->activeInHierarchy()) SelectObject(m_Highlight.get());
}

void HighlightOnInput::OnDisable() {
  auto& s = Stack();
  // Read before the erase, after which the last entry is another panel.
  const bool wasTop = !s.empty() && s.back().get() == this;
  // The same pass drops references whose object is gone, so the last entry left is a live panel.
  s.erase(std::remove_if(s.begin(), s.end(), [this](const fp::Ref<HighlightOnInput>& h) { return !h || h.get() == this; }),
          s.end());
  // A panel closing over one that starts selected hands the keys back to it once
  // its own controls are gone (the focus lost, or left on an inactive control).
  if (wasTop && !s.empty())
    if (HighlightOnInput* below = s.back().get(); below && below->m_StartSelected && !below->isDestroyPending())
      below->StartCoroutine(below->TakeBackFocus());
  if (m_DestroyOnDisable) fp::Object::Destroy(this);
  // The captured event system may have gone with its context's services.
  if (m_DeselectOnDisable && eventSystem_ && eventSystem_ == fp::EventSystem::current() &&
      eventSystem_->currentSelectedGameObject() == gameObject())
    Focus(eventSystem_, nullptr);
}

}  // namespace fp::game

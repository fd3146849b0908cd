#include "game/uiinput/PressButtonWhenAndroidBackIsPressed.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/flow/Input.h"
#include "game/uiinput/OpenDropdowns.h"

#include <algorithm>
#include <climits>

namespace fp::game {

namespace {

using List = std::vector<fp::Ref<PressButtonWhenAndroidBackIsPressed>>;

struct BackState {
  List list;
  int handledFrame = -1;  // the frame whose back key a button took
};

BackState& State() {
  static BackState state;
  static const bool once = (fp::StaticResets::Add([] { State() = BackState{}; }), true);
  (void)once;
  return state;
}

}  // namespace

void PressButtonWhenAndroidBackIsPressed::Reflect(fp::TypeBuilder<PressButtonWhenAndroidBackIsPressed>& t) {
  t.Field("order", &PressButtonWhenAndroidBackIsPressed::order);
}

const List& PressButtonWhenAndroidBackIsPressed::precedenceList() { return State().list; }

bool PressButtonWhenAndroidBackIsPressed::handledThisFrame() { return State().handledFrame == fp::Time::frameCount(); }

void PressButtonWhenAndroidBackIsPressed::OnEnable() {
  List& list = State().list;
  list.emplace_back(this);
  std::stable_sort(list.begin(), list.end(), [](const fp::Ref<PressButtonWhenAndroidBackIsPressed>& a,
                                                const fp::Ref<PressButtonWhenAndroidBackIsPressed>& b) {
    // Gone entries sort first: they are never the top one.
    int oa = a ? a->order : INT_MIN, ob = b ? b->order : INT_MIN;
    return oa < ob;
  });
}

void PressButtonWhenAndroidBackIsPressed::OnDisable() {
  std::erase_if(State().list, [this](const fp::Ref<PressButtonWhenAndroidBackIsPressed>& p) { return !p || p.get() == this; });
}

void PressButtonWhenAndroidBackIsPressed::Update() {
  // Escape is Android's back key; Backspace and a controller's B (button 1 of
  // any pad) go back too, as the input settings' "Cancel" does in the menus.
  using fp::game::Input;
  if (!Input::GetKeyDown(fp::KeyCode::Escape) && !Input::GetKeyDown(fp::KeyCode::Backspace) &&
      !Input::GetKeyDown(fp::KeyCode::JoystickButton1))
    return;
  BackState& state = State();
  if (state.handledFrame == fp::Time::frameCount()) return;
  if (state.list.empty() || state.list.back().get() != this) return;
  if (OpenDropdowns::any()) return;
  state.handledFrame = fp::Time::frameCount();
  fp::Log::Info("Escape pressed, invoking Button(\"{}\").onClick event", gameObject()->name());
  // As a click would: a button that is not interactable stays still.
  if (fp::Button* button = GetComponent<fp::Button>()) button->Press();
}

}  // namespace fp::game

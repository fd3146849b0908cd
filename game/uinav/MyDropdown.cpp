/*
 * Extends the base drop-down's steps that create and destroy its list and create its blocker.
 * Opening records the interactable state, switches the control off, gives the list its sorting
 * order and adds it to a set shared by all drop-downs; closing takes it out and restores the
 * recorded state. The set is reached through Instances(), which first drops handles of destroyed
 * lists. A tap on the blocker travels through Blocker::m_OnClick to Hide().
 */
#include "game/uinav/MyDropdown.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace fp::game {

namespace {
// The purge runs on each call, so a loop over the returned set must not call back in here: the set
// could shrink under it.
std::vector<fp::Ref<fp::GameObject>>& Instances() {
  static std::vector<fp::Ref<fp::GameObject>> set;
  static const bool resetAdded = [] {
    fp::StaticResets::Add([] { set.clear(); });
    return true;
  }();
  (void)resetAdded;
  // Lists destroyed without closing (with their scene or their drop-down) leave.
  std::erase_if(set, [](const fp::Ref<fp::GameObject>& r) { return !r.get(); });
  return set;
}
}  // namespace

void MyDropdown::Blocker::OnPointerClick(fp::PointerEventData&) { m_OnClick.Invoke(); }

void MyDropdown::Reflect(fp::TypeBuilder<MyDropdown>& t) {
  t.Field("m_DropdownLayer", &MyDropdown::m_DropdownLayer).Field("m_DropdownOrder", &MyDropdown::m_DropdownOrder);
}

bool MyDropdown::anyOpen() {
  for (const fp::Ref<fp::GameObject>& r : Instances())
    if (fp::GameObject* go = r.get(); go && go->activeInHierarchy()) return true;
  return false;
}

std::vector<fp::GameObject*> MyDropdown::dropdownInstances() {
  std::vector<fp::GameObject*> out;
  for (const fp::Ref<fp::GameObject>& r : Instances()) out.push_back(r.get());
  return out;
}

fp::GameObject* MyDropdown::CreateDropdownList(fp::GameObject* templateObject) {
  // Read before the switch-off below, because DestroyDropdownList() hands this value back when the
  // list closes.
  m_IsInteractible = interactable();
  SetInteractable(false);
  fp::GameObject* list = fp::Dropdown::CreateDropdownList(templateObject);
  // With no list there is nothing to close later, so the state is put back here.
  if (!list) {
    SetInteractable(m_IsInteractible);
    return nullptr;
  }
  // A list whose template has no canvas gets one here, so that it carries this
  // drop-down's order rather than the widget's default.
  fp::Canvas* canvas = list->GetComponent<fp::Canvas>();
  if (!canvas) {
    canvas = list->AddComponent<fp::Canvas>();
    canvas->SetOverrideSorting(true);
  }
  if (m_DropdownLayer != kDropdownLayer)
    fp::Log::Error("[ERROR] [UI] MyDropdown \"{}\": sorting layer \"{}\" does not exist for canvases; the list draws "
                   "on \"{}\"",
                   gameObject()->name(), m_DropdownLayer, kDropdownLayer);
  // Applied to a template's own canvas too, whose override-sorting setting is left as it was.
  canvas->SetSortingOrder(m_DropdownOrder);
  auto& set = Instances();
  if (std::find(set.begin(), set.end(), fp::Ref<fp::GameObject>(list)) == set.end()) set.emplace_back(list);
  return list;
}

void MyDropdown::DestroyDropdownList(fp::GameObject* list) {
  auto& set = Instances();
  // Out of the set before the base destroys it, so anyOpen() stops counting a list that is on its
  // way out.
  std::erase(set, fp::Ref<fp::GameObject>(list));
  SetInteractable(m_IsInteractible);
  fp::Dropdown::DestroyDropdownList(list);
}

fp::GameObject* MyDropdown::CreateBlocker(fp::Canvas* rootCanvas) {
  fp::GameObject* blocker = fp::Dropdown::CreateBlocker(rootCanvas);
  if (!blocker) return nullptr;
  // Gone before anything can focus it: the blocker is never in the focus order.
  if (fp::Button* b = blocker->GetComponent<fp::Button>()) fp::Object::DestroyImmediate(b);
  auto* catcher = blocker->AddComponent<Blocker>();
  fp::Ref<MyDropdown> self(this);
  catcher->m_OnClick.Add(fp::Action<>::CallbackType::Lambda([self] {
    if (MyDropdown* d = self.get()) d->Hide();
  }));
  return blocker;
}

}  // namespace fp::game

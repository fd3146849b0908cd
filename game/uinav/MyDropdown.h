#pragma once
// The game's drop-down: its open list draws above every other canvas (sorting
// order `m_DropdownOrder`, 30000), the drop-down itself cannot take the focus
// while its list is open (so keys stay in the list), and the full-screen blocker
// behind the list is no control at all: its button is removed at once, and a
// MyDropdown::Blocker closes the list on a tap. `anyOpen()` says whether some
// list is open, for the back button, which must then leave the menu alone.
//
// Canvases draw in one layer, the UI overlay above the 3D scene, so
// `m_DropdownLayer` can only be "UI"; any other name is reported and the list is
// drawn there anyway.
//
// Open lists are kept as handles: a list destroyed with its scene, or with its
// drop-down, reads as gone and is dropped from the set.

#include "engine/core/Action.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventHandlers.h"

#include <string>
#include <vector>

namespace fp {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace fp

namespace fp::game {

class MyDropdown : public fp::Dropdown {
  FP_OBJECT(MyDropdown, fp::Dropdown)
public:
  // The catcher behind an open list: a tap on it raises `m_OnClick`.
  class Blocker : public fp::Behaviour, public fp::IPointerClickHandler {
    FP_OBJECT_NAMED(Blocker, fp::Behaviour, "MyDropdown.Blocker")
  public:
    fp::Action<> m_OnClick;
    void OnPointerClick(fp::PointerEventData& e) override;
  };

  static constexpr const char* kDropdownLayer = "UI";

  // Some open list exists and is active in the scene.
  static bool anyOpen();
  // The open lists that still exist (dropping the ones that do not).
  static std::vector<fp::GameObject*> dropdownInstances();

  std::string m_DropdownLayer = kDropdownLayer;
  int m_DropdownOrder = 30000;

  static void Reflect(fp::TypeBuilder<MyDropdown>& t);

protected:
  fp::GameObject* CreateDropdownList(fp::GameObject* templateObject) override;
  void DestroyDropdownList(fp::GameObject* list) override;
  fp::GameObject* CreateBlocker(fp::Canvas* rootCanvas) override;

private:
  bool m_IsInteractible = true;  // the drop-down's state before its list opened
};

}  // namespace fp::game

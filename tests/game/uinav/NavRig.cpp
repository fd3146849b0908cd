/*
 * Puts buttons and full-size panels into a UI world for the navigation tests to move between, and
 * turns the event system's current selection into a name they can compare.
 */
#include "tests/game/uinav/NavRig.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace fp::game::test {

fp::Button* MakeButton(fp::test::UIWorld& ui, const std::string& name, Vector2 center, fp::GameObject* parent) {
  fp::GameObject* go = ui.Box(name, center, {100, 30}, parent);
  return go->AddComponent<fp::Button>();
}

fp::GameObject* MakePanel(fp::test::UIWorld& ui, const std::string& name) {
  fp::GameObject* panel = fp::GameObject::CreateChild(name, ui.canvas()->transform());
  auto* rt = panel->AddComponent<fp::RectTransform>();
  rt->SetAnchors({0, 0}, {1, 1});
  // The size delta is added to the span between the anchors, so zero makes the panel exactly as
  // large as the canvas.
  rt->SetSizeDelta({0, 0});
  return panel;
}

std::string FocusName(fp::test::UIWorld& ui) {
  fp::GameObject* go = ui.events().currentSelectedGameObject();
  return go ? go->name() : "";
}

}  // namespace fp::game::test

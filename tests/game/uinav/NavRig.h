#pragma once
// Buttons and panels for the navigation tests, over the ui tests' headless world
// (an overlay canvas of 1280x720 pixels; keys and fingers fed frame by frame).

#include "tests/ui/UITestSupport.h"

#include <string>

namespace fp {
class Button;
}

namespace fp::game::test {

// A 100 x 30 button centred at `center` (screen pixels) under `parent` (the canvas
// when null).
fp::Button* MakeButton(fp::test::UIWorld& ui, const std::string& name, Vector2 center, fp::GameObject* parent = nullptr);

// A panel filling the canvas, whose children the explicit navigation looks at.
fp::GameObject* MakePanel(fp::test::UIWorld& ui, const std::string& name = "Panel");

// The name of the focused object, "" when nothing is focused.
std::string FocusName(fp::test::UIWorld& ui);

}  // namespace fp::game::test

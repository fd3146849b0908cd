#pragma once
// Whether a drop-down list is open, for the back key, which must leave the menu
// alone then (the key closes the list through its cancel instead). By default:
// some drop-down of the loaded scenes is expanded (the engine's Dropdown and
// every widget derived from it, the game's MyDropdown included). A widget that
// keeps its own record of open lists can answer instead through SetQuery; the
// query is the context's (back to the default when it ends).
//
// The key that presses back buttons also cancels, and a cancel closes an open
// list at the UI step, before the behaviours' Update. So the input module calls
// Remember() before it sends a cancel: a list open then counts as open for the
// rest of the frame, and the press that closed it presses no back button.

#include <functional>

namespace fp::game {

class OpenDropdowns {
public:
  OpenDropdowns() = delete;

  // Open now, or when Remember() was called this frame.
  static bool any();
  static void Remember();
  // Null: the default.
  static void SetQuery(std::function<bool()> query);
};

}  // namespace fp::game

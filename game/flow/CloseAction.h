#pragma once
// What a page does once its closing animation has played (content may write the
// name or the number; the reader is defined with PageBehaviour's fields, the
// only ones of this type).

namespace fp::game {

enum class CloseAction : int {
  Disable = 0,      // deactivate the page object
  Destroy = 1,      // destroy the page object
  DontDestroy = 2,  // deactivate, as Disable
};

}  // namespace fp::game

#pragma once
// Marks an authored field as read-only in the editor tools (when, is `type`). The
// game itself never reads it: it is editor metadata, and our field registration has
// no slot for it until the tools exist.

#include "game/util/NotEditableIn.h"

namespace fp::game {

struct NotEditableAttribute {
  NotEditableIn type = NotEditableIn::All;

  constexpr NotEditableAttribute() = default;
  constexpr explicit NotEditableAttribute(NotEditableIn t) : type(t) {}

  constexpr bool InEditorMode() const { return (static_cast<int>(type) & static_cast<int>(NotEditableIn::EditorMode)) != 0; }
  constexpr bool InPlayMode() const { return (static_cast<int>(type) & static_cast<int>(NotEditableIn::PlayMode)) != 0; }
};

}  // namespace fp::game

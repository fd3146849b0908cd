#pragma once
// Where an authored field is shown read-only by the editor tools. A bit set:
// All is EditorMode | PlayMode.

namespace fp::game {

enum class NotEditableIn : int {
  EditorMode = 1,
  PlayMode = 2,
  All = 3,
};

}  // namespace fp::game

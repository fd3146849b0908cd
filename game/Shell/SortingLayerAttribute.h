#pragma once
// Marks an authored 32-bit field as a sorting-layer id (one of the project's
// SortingLayers), for the editor tools' picker that lists the layers by name.
// The game never reads it: like NotEditableAttribute it is editor metadata, and
// our field registration has no slot for it until the tools exist.

namespace fp::game {

struct SortingLayerAttribute {
  constexpr SortingLayerAttribute() = default;
};

}  // namespace fp::game

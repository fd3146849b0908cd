#pragma once
// One physics layer index, 0 to 31, or -1 for none.

#include <cstdint>

namespace fp {
template <class S>
class StructBuilder;
}

namespace fp::game {

struct SingleLayer {
  int32_t m_LayerIndex = 0;

  SingleLayer() = default;
  // Unchecked: an out-of-range index is kept as given (and reads as not valid).
  explicit SingleLayer(int32_t layerIndex) : m_LayerIndex(layerIndex) {}

  // Compared as unsigned, so every negative index is invalid.
  static bool Valid(int32_t layerIndex) { return static_cast<uint32_t>(layerIndex) <= 31u; }

  // Stores the index when valid, else -1.
  void Set(int32_t layerIndex) { m_LayerIndex = Valid(layerIndex) ? layerIndex : -1; }
  int32_t LayerIndex() const { return m_LayerIndex; }
  bool IsValid() const { return Valid(m_LayerIndex); }
  // The index is wrapped into 0..31 before shifting (so -1 gives bit 31); test
  // IsValid() first where that matters. Unsigned, so bit 31 is well defined.
  uint32_t Mask() const { return 1u << (static_cast<uint32_t>(m_LayerIndex) & 31u); }

  friend bool operator==(const SingleLayer&, const SingleLayer&) = default;

  static void Reflect(fp::StructBuilder<SingleLayer>& s);
};

}  // namespace fp::game

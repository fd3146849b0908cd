#pragma once
// Limits shared by the collider types (internal to engine/physics).

namespace fp::shapes {

// Smallest half size or radius a shape is given (metres): a zero-sized box, a
// zero radius or a zero scale still makes a valid, very thin shape.
inline constexpr float kMinimumSize = 1e-4f;

}  // namespace fp::shapes

#pragma once
// Clips everything drawn below it to its rectangle (the screen-aligned box around
// its corners), for scroll areas. The pointer is clipped the same way: a graphic
// outside the mask cannot be hit.

#include "engine/core/Behaviour.h"

namespace fp {

class RectMask2D final : public Behaviour {
  FP_OBJECT(RectMask2D, Behaviour)
public:
  static void Reflect(TypeBuilder<RectMask2D>& t);
};

}  // namespace fp

/*
 * Registers no fields, as the mask has no settings of its own.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/assets/Reflect.h"

namespace fp {

void RectMask2D::Reflect(TypeBuilder<RectMask2D>&) {}

}  // namespace fp

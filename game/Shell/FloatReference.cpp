/*
 * Leaves field registration to ReflectReference, so references of different value types are
 * described alike.
 */
#include "game/Shell/FloatReference.h"

#include "game/Shell/ReferenceReflect.h"

namespace fp::game {

void FloatReference::Reflect(fp::StructBuilder<FloatReference>& s) { ReflectReference(s); }

}  // namespace fp::game

/*
 * Describes its fields through ReflectReference, as the float and bool references do.
 */
#include "game/Shell/BoundsReference.h"

#include "game/Shell/ReferenceReflect.h"

namespace fp::game {

void BoundsReference::Reflect(fp::StructBuilder<BoundsReference>& s) { ReflectReference(s); }

}  // namespace fp::game

/*
 * Hands its field registration to ReflectReference, the helper the reference types share.
 */
#include "game/Shell/BoolReference.h"

#include "game/Shell/ReferenceReflect.h"

namespace fp::game {

void BoolReference::Reflect(fp::StructBuilder<BoolReference>& s) { ReflectReference(s); }

}  // namespace fp::game

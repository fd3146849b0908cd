/*
 * Hands field registration to the template shared by typed references.
 */
#include "game/Shell/IntegerReference.h"

#include "game/Shell/ReferenceReflect.h"

namespace fp::game {

void IntegerReference::Reflect(fp::StructBuilder<IntegerReference>& s) { ReflectReference(s); }

}  // namespace fp::game

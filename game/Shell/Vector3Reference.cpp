/*
 * Delegates field registration to the shared ReflectReference helper, whose header is needed only
 * here.
 */
#include "game/Shell/Vector3Reference.h"

#include "game/Shell/ReferenceReflect.h"

namespace fp::game {

void Vector3Reference::Reflect(fp::StructBuilder<Vector3Reference>& s) { ReflectReference(s); }

}  // namespace fp::game

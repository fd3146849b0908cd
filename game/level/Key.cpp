/*
 * Binds the field name "Id" to the member, for loading by name.
 */
#include "game/level/Key.h"

#include "engine/assets/Reflect.h"

namespace fp::game {

void Key::Reflect(fp::TypeBuilder<Key>& t) { t.Field("Id", &Key::Id); }

}  // namespace fp::game

/*
 * Adds LocalizedText to the type registry; LocalizedString, a struct held as its field, is not
 * registered here.
 */
#include "game/Locate/LocateTypes.h"

#include "game/Locate/LocalizedText.h"

#include "engine/assets/Reflect.h"

namespace fp::game {

void RegisterLocateTypes() { TypeRegistry::Get().Register<Locate::LocalizedText>(); }

}  // namespace fp::game

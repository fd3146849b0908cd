#include "game/Locate/LocalizedString.h"

#include "game/Locate/Localized.h"

#include "engine/assets/Reflect.h"

namespace fp::game::Locate {

std::string LocalizedString::Value() const { return Localized::GetString(Key); }

void LocalizedString::Reflect(fp::StructBuilder<LocalizedString>& s) { s.Field("Key", &LocalizedString::Key); }

}  // namespace fp::game::Locate

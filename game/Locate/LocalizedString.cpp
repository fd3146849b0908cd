/*
 * Resolves a stored key to text on every call and caches nothing, so the result follows a language
 * change.
 */
#include "game/Locate/LocalizedString.h"

#include "game/Locate/Localized.h"

#include "engine/assets/Reflect.h"

namespace fp::game::Locate {

std::string LocalizedString::Value() const { return Localized::GetString(Key); }

std::string LocalizedString::Format(const std::string& arg) const {
  std::string text = Value();
  // The search resumes after the inserted text, so an `arg` that itself contains "{0}" cannot loop
  // forever.
  for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + arg.size()))
    text.replace(at, 3, arg);
  return text;
}

void LocalizedString::Reflect(fp::StructBuilder<LocalizedString>& s) { s.Field("Key", &LocalizedString::Key); }

}  // namespace fp::game::Locate

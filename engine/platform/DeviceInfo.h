#pragma once
// What the device says about itself: the platform the build runs on and the
// user's language.

#include "engine/core/Application.h"

#include <string>
#include <string_view>

namespace fp {

// The platform this build was compiled for.
RuntimePlatform CurrentRuntimePlatform();

// English name of a language from its ISO 639 code and, for Chinese, the region
// or script: "en" -> "English", "pt" -> "Portuguese", "zh" + "TW" ->
// "ChineseTraditional". The names are those of the game's system-language list:
// Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese,
// ChineseSimplified, ChineseTraditional, Czech, Danish, Dutch, English, Estonian,
// Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic,
// Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish,
// Portuguese, Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish,
// Swedish, Thai, Turkish, Ukrainian, Vietnamese; "Unknown" for anything else.
// Case-insensitive.
std::string SystemLanguageName(std::string_view language, std::string_view country = {});

// The language of the device's first preferred locale (SDL's preferred locales:
// the OS settings, or LANG/LC_* on Linux). Empty when the device names none (the
// "C" locale), so the caller keeps its default.
std::string DetectSystemLanguage();

// Sets the platform and, when the device names one, the system language.
void ApplyDeviceInfo(ApplicationState& app);

}  // namespace fp

/*
 * Settles the platform at compile time and the user's language at run time, and writes both into
 * the ApplicationState. The language goes from SDL's first preferred locale through lower-casing
 * to a table lookup, with Chinese decided apart by region or script. An empty name means that the
 * device named no language, while "Unknown" means that it named one the table lacks.
 */
#include "engine/platform/DeviceInfo.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace fp {

RuntimePlatform CurrentRuntimePlatform() {
#if defined(__ANDROID__)
  // Android needs its own test: the last branch takes whatever was not matched before it and would
  // report LinuxPlayer.
  return RuntimePlatform::Android;
#elif defined(_WIN32)
  return RuntimePlatform::WindowsPlayer;
#elif defined(__APPLE__)
  return RuntimePlatform::OSXPlayer;
#else
  return RuntimePlatform::LinuxPlayer;
#endif
}

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // tolower is undefined for negative values other than EOF, so each char is taken as unsigned.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}

struct LanguageRow {
  const char* code;
  const char* name;
};

// ISO 639-1 codes, with the older forms some devices still report (iw, in, sh).
constexpr LanguageRow kLanguages[] = {
    {"af", "Afrikaans"}, {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"ca", "Catalan"},   {"cs", "Czech"},      {"da", "Danish"},     {"nl", "Dutch"},      {"en", "English"},
    {"et", "Estonian"},  {"fo", "Faroese"},    {"fi", "Finnish"},    {"fr", "French"},     {"de", "German"},
    {"el", "Greek"},     {"he", "Hebrew"},     {"iw", "Hebrew"},     {"hu", "Hungarian"},  {"is", "Icelandic"},
    {"id", "Indonesian"}, {"in", "Indonesian"}, {"it", "Italian"},   {"ja", "Japanese"},   {"ko", "Korean"},
    {"lv", "Latvian"},   {"lt", "Lithuanian"}, {"no", "Norwegian"},  {"nb", "Norwegian"},  {"nn", "Norwegian"},
    {"pl", "Polish"},    {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},    {"sh", "SerboCroatian"},
    {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sk", "Slovak"},
    {"sl", "Slovenian"}, {"es", "Spanish"},    {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},
    {"uk", "Ukrainian"}, {"vi", "Vietnamese"},
};

}  // namespace

std::string SystemLanguageName(std::string_view language, std::string_view country) {
  const std::string lang = Lower(language);
  if (lang == "zh") {
    const std::string c = Lower(country);
    // "zh" with "HK" gives ChineseTraditional; with no country, or one not listed here, it stays
    // plain Chinese.
    if (c == "cn" || c == "sg" || c == "hans") return "ChineseSimplified";
    if (c == "tw" || c == "hk" || c == "mo" || c == "hant") return "ChineseTraditional";
    return "Chinese";
  }
  // The whole code has to match: "pt-br" passed as the language gives "Unknown".
  for (const LanguageRow& row : kLanguages)
    if (lang == row.code) return row.name;
  return "Unknown";
}

std::string DetectSystemLanguage() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return {};
  std::string name;
  // SDL ends the list with an entry whose language is null, so the first entry may already be the
  // end.
  if (locales[0].language) {
    const std::string lang = Lower(locales[0].language);
    // "C" and "POSIX" say that no language was chosen.
    if (!lang.empty() && lang != "c" && lang != "posix")
      name = SystemLanguageName(lang, locales[0].country ? locales[0].country : "");
  }
  // One call frees the list together with its strings; name holds its own copy by now.
  SDL_free(locales);
  return name;
}

void ApplyDeviceInfo(ApplicationState& app) {
  app.platform = CurrentRuntimePlatform();
  std::string language = DetectSystemLanguage();
  if (!language.empty()) app.systemLanguage = language;
}

}  // namespace fp

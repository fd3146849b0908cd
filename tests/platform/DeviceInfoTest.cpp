/*
 * Checks how a locale becomes a language name. One test feeds language and country codes straight
 * to the lookup; the other goes through SDL's preferred-locales hint and on into an
 * ApplicationState. That hint is shared by the whole process, so the second test sets it before
 * each detection and clears it at its end.
 */
#include "engine/platform/DeviceInfo.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace fp {

TEST(DeviceInfo, LanguageNamesFromLocaleCodes) {
  struct Case {
    const char* language;
    const char* country;
    const char* name;
  };
  // Upper case is accepted as well as lower, iw and he give the same name, and only zh needs the
  // country to choose its variant.
  const Case cases[] = {
      {"en", "US", "English"},      {"pt", "BR", "Portuguese"},         {"PT", "", "Portuguese"},
      {"iw", "", "Hebrew"},         {"he", "IL", "Hebrew"},             {"in", "", "Indonesian"},
      {"be", "", "Belarusian"},     {"nb", "NO", "Norwegian"},          {"sh", "", "SerboCroatian"},
      {"zh", "CN", "ChineseSimplified"}, {"zh", "TW", "ChineseTraditional"}, {"zh", "", "Chinese"},
      {"xx", "", "Unknown"},        {"", "", "Unknown"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SystemLanguageName(c.language, c.country), c.name) << c.language << "_" << c.country;
}

TEST(DeviceInfo, SystemLanguageComesFromThePreferredLocale) {
  SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, "pt_BR,en_US");
  EXPECT_EQ(DetectSystemLanguage(), "Portuguese");

  ApplicationState app;
  ApplyDeviceInfo(app);
  EXPECT_EQ(app.systemLanguage, "Portuguese");
  EXPECT_EQ(app.platform, RuntimePlatform::LinuxPlayer);

  // The "C" locale names no language: the default stays.
  SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, "C");
  EXPECT_EQ(DetectSystemLanguage(), "");
  ApplicationState plain;
  ApplyDeviceInfo(plain);
  EXPECT_EQ(plain.systemLanguage, "English");
  SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, nullptr);
}

}  // namespace fp

#pragma once
// The string table of the current language: every text the player reads is
// looked up here by key.
//
// The language is decided once and remembered in LocateData ("LocateData.json"):
// on the first run it is the device's language ("pt-BR" for Portuguese, else
// "en-US"); later runs keep the stored choice. The language's file
// (content/Resources/Localized/<code>.txt) is read and parsed on the first
// look-up of the run; Load(other) replaces the table and raises
// onLanguageChanged().
//
// Look-ups never fail: a missing key gives "???" and a warning. A missing
// language file falls back to "en-US"; when even that is missing the error is
// logged once and every look-up gives "???".
//
// One table per process, main thread only. The state is cleared when an engine
// context ends, so each test starts from nothing.

#include "game/Locate/LocateData.h"

#include "engine/core/Action.h"

#include <array>
#include <string>
#include <string_view>

namespace fp::game::Locate {

class Localized {
public:
  // Folder of the language files inside content/Resources.
  static constexpr std::string_view ResourcesSubfolder = "Localized/";
  static constexpr std::string_view kNotFoundText = "???";
  // The languages this build ships a file for; the first is the fallback.
  static constexpr std::array<std::string_view, 2> kShippedLanguages = {"en-US", "pt-BR"};

  static bool IsShippedLanguage(std::string_view language);

  // From the device's system language, read on every call.
  static std::string CurrentLanguage();
  static std::string DefaultLanguage() { return std::string(kShippedLanguages[0]); }

  // The stored choice; when there is none yet, CurrentLanguage() is stored (and
  // saved) and returned.
  static std::string PreferredLanguage();
  // Stores and saves the choice; the table is not reloaded (call Load for that).
  // A language this build does not ship is refused with a warning (false).
  static bool SetPreferredLanguage(const std::string& language);

  // Empty: the preferred language, unless a table is loaded already. The same
  // language as the loaded one does nothing.
  static void Load(const std::string& language = {});

  static std::string GetString(const std::string& key);
  // `found` is true only when the key was in the table.
  static std::string GetString(const std::string& key, bool& found);
  static std::string GetStringDefault(const std::string& key, const std::string& defaultString);
  // Logs "Failed to found string for key <key> in language <CurrentLanguage>".
  static void DebugStringNotFound(const std::string& key);

  // The device language as an older-style two-letter code ("pt", "iw", "in",
  // "by"); "en" for anything unknown, Chinese Simplified and Traditional included.
  static std::string Get2LetterISOCodeFromSystemLanguage();

  // Raised after a load replaced one language's table by another's (not on the
  // first load). A handler's exception is logged; it ends that raise, as with
  // any Action, but the new table is in place either way.
  static Action<>& onLanguageChanged();

  // The stored preference record (read on the first PreferredLanguage()).
  static LocateData& Data();
  // Code of the loaded table; empty before the first load.
  static const std::string& languageLoaded();
};

}  // namespace fp::game::Locate

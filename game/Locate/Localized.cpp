/*
 * Looks up texts by key in a table filled from one language file at a time. Each look-up calls
 * Load first: the initial call picks the saved language, or one derived from the system language,
 * parses its file and fills the table, and later calls return at once. The language name, table,
 * change handlers and saved settings share one static State without a lock, so callers must keep
 * to one thread. Saving a preference and loading its texts are separate steps.
 */
#include "game/Locate/Localized.h"

#include "game/Locate/LanguageFile.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace fp::game::Locate {

namespace {

struct State {
  std::string languageLoaded;  // empty until the first load
  LanguageFile::Table values;
  Action<> languageChanged;
  LocateData data;
};

void ResetState();

State& S() {
  static State state;
  // The comma expression makes the registration run once, on the first call, after the state
  // itself has been constructed.
  static const bool resetRegistered = (StaticResets::Add(&ResetState), true);
  (void)resetRegistered;
  return state;
}

// Emptying languageLoaded makes the next look-up load again; the registered change handlers are
// dropped too.
void ResetState() { S() = State{}; }

// "Serbo-Croatian", "SerboCroatian" and "serbocroatian" name the same language:
// the platform layers spell the names differently.
std::string Normalised(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (char c : name) {
    // Only ASCII letters change case, whatever the C locale; bytes of multi-byte characters pass
    // through as they are.
    if (c == ' ' || c == '-' || c == '_') continue;
    out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return out;
}

// Names are compared whole with Normalised output, so an entry written with a capital, space or
// hyphen would never match.
struct LanguageCode {
  std::string_view name;  // normalised
  std::string_view code;
};

// In the order of the platform's system-language list. Chinese Simplified and
// Traditional are deliberately absent: they give "en", as does anything unknown.
constexpr LanguageCode kTwoLetterCodes[] = {
    {"afrikaans", "af"},  {"arabic", "ar"},     {"basque", "eu"},        {"belarusian", "by"},
    {"bulgarian", "bg"},  {"catalan", "ca"},    {"chinese", "zh"},       {"czech", "cs"},
    {"danish", "da"},     {"dutch", "nl"},      {"english", "en"},       {"estonian", "et"},
    {"faroese", "fo"},    {"finnish", "fi"},    {"french", "fr"},        {"german", "de"},
    {"greek", "el"},      {"hebrew", "iw"},     {"hungarian", "hu"},     {"icelandic", "is"},
    {"indonesian", "in"}, {"italian", "it"},    {"japanese", "ja"},      {"korean", "ko"},
    {"latvian", "lv"},    {"lithuanian", "lt"}, {"norwegian", "no"},     {"polish", "pl"},
    {"portuguese", "pt"}, {"romanian", "ro"},   {"russian", "ru"},       {"serbocroatian", "sh"},
    {"slovak", "sk"},     {"slovenian", "sl"},  {"spanish", "es"},       {"swedish", "sv"},
    {"thai", "th"},       {"turkish", "tr"},    {"ukrainian", "uk"},     {"vietnamese", "vi"},
};

void SaveData() {
  // A failed save is only logged; the value in memory stays in force for this run.
  if (Status s = S().data.Save(); !s) Log::Warning("[WARN] [LOCATE] {}", s.error());
}

void LogIssues(const std::string& path, const std::vector<LanguageFile::Issue>& issues) {
  using Kind = LanguageFile::Issue::Kind;
  for (const LanguageFile::Issue& issue : issues) {
    // An entry missing from the table is logged as an error; a replaced value or ignored stray
    // text is a warning.
    switch (issue.kind) {
      case Kind::RepeatedKey:
        Log::Warning("Key <b>{}</b> already existis, value will be replaced!", issue.key);
        break;
      case Kind::MalformedEscape:
      case Kind::InvalidUtf8:
        Log::Error("[ERROR] [LOCATE] \"{}\": line {}: the entry \"{}\" is left out: {}", path, issue.line,
                   issue.key, issue.detail);
        break;
      case Kind::TextBeforeFirstKey:
        Log::Warning("[WARN] [LOCATE] \"{}\": line {}: text before the first key line is ignored", path,
                     issue.line);
        break;
    }
  }
}

}  // namespace

bool Localized::IsShippedLanguage(std::string_view language) {
  return std::find(kShippedLanguages.begin(), kShippedLanguages.end(), language) != kShippedLanguages.end();
}

std::string Localized::CurrentLanguage() {
  return Normalised(Application::systemLanguage()) == "portuguese" ? "pt-BR" : DefaultLanguage();
}

std::string Localized::PreferredLanguage() {
  LocateData& data = S().data;
  data.Load();
  if (!data.PreferredLanguage.empty()) return data.PreferredLanguage;
  // The derived language is saved as if it had been chosen, so a later change of the system
  // language does not alter it.
  data.PreferredLanguage = CurrentLanguage();
  SaveData();
  return data.PreferredLanguage;
}

bool Localized::SetPreferredLanguage(const std::string& language) {
  if (!IsShippedLanguage(language)) {
    Log::Warning("[WARN] [LOCATE] \"{}\" is not a language of this build; the preferred language is unchanged",
                 language);
    return false;
  }
  LocateData& data = S().data;
  // Read first, so the file's old value cannot overwrite this choice later in the run.
  data.Load();
  // The loaded table is untouched. To switch texts, call Load with the language, since Load with
  // an empty name returns early once something is loaded.
  data.PreferredLanguage = language;
  SaveData();
  return true;
}

void Localized::Load(const std::string& requested) {
  State& s = S();
  std::string language = requested;
  // An empty name means "make sure some language is loaded", which is how look-ups call this.
  if (language.empty()) {
    if (!s.languageLoaded.empty()) return;
    language = PreferredLanguage();
  }
  if (language == s.languageLoaded) return;
  Log::Info("Language = {}", language);

  ReadResult file = LanguageFile::Read(language);
  // A file that exists but cannot be read logs its own error before the fallback warning; a
  // missing one gives only the warning. If the default language itself fails, there is nothing
  // left to try and the table stays empty.
  if (!file.ok() && language != DefaultLanguage()) {
    if (file.failed()) Log::Error("[ERROR] [LOCATE] {}", file.error);
    Log::Warning("File {} not found, using {} instead", language, DefaultLanguage());
    language = DefaultLanguage();
    file = LanguageFile::Read(language);
  }

  LanguageFile::Table values;
  if (file.ok()) {
    const std::string_view text(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
    // The parsed table owns its strings, so the file's bytes can be released below.
    LanguageFile::Parsed parsed = LanguageFile::Parse(text);
    LogIssues(LanguageFile::ResourcePath(language), parsed.issues);
    values = std::move(parsed.values);
  } else {
    // Marked loaded all the same: retrying on every look-up would only repeat this.
    Log::Error("[ERROR] [LOCATE] {}; every text reads \"{}\"", file.error, kNotFoundText);
  }
  file.bytes = {};  // only the table stays in memory

  // Name and table are both replaced before the handlers run, so a handler that calls GetString
  // gets the new texts and does not start another load.
  const std::string previous = std::exchange(s.languageLoaded, language);
  s.values = std::move(values);
  // The first load is silent, and so is a request that falls back to the language already loaded.
  if (!previous.empty() && previous != language) {
    try {
      s.languageChanged.Invoke();
    } catch (const std::exception& e) {
      Log::Error("[ERROR] [LOCATE] Exception in a language-changed handler: {}", e.what());
    }
  }
}

std::string Localized::GetString(const std::string& key) {
  bool found = false;
  return GetString(key, found);
}

std::string Localized::GetString(const std::string& key, bool& found) {
  Load();
  const State& s = S();
  if (auto it = s.values.find(key); it != s.values.end()) {
    found = true;
    return it->second;
  }
  // The warning repeats for each look-up of a missing key, as misses are not remembered.
  found = false;
  DebugStringNotFound(key);
  return std::string(kNotFoundText);
}

std::string Localized::GetStringDefault(const std::string& key, const std::string& defaultString) {
  bool found = false;
  std::string text = GetString(key, found);
  // Decided by the flag and not by the text, so a key stored with an empty text gives that empty
  // text, not the default.
  return found ? text : defaultString;
}

void Localized::DebugStringNotFound(const std::string& key) {
  Log::Warning("Failed to found string for key {} in language {}", key, CurrentLanguage());
}

std::string Localized::Get2LetterISOCodeFromSystemLanguage() {
  const std::string name = Normalised(Application::systemLanguage());
  for (const LanguageCode& entry : kTwoLetterCodes)
    if (entry.name == name) return std::string(entry.code);
  return "en";
}

// This accessor and the two below load nothing; before the first Load the language name is empty.
Action<>& Localized::onLanguageChanged() { return S().languageChanged; }

LocateData& Localized::Data() { return S().data; }

const std::string& Localized::languageLoaded() { return S().languageLoaded; }

}  // namespace fp::game::Locate

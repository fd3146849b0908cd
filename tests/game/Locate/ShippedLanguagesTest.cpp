/*
 * Parses the language files the game ships, not samples, and checks that they agree with each
 * other and with the keys the code asks for. Paths are built from the test data folder, each file
 * goes through LanguageFile::Parse, and the resulting tables are compared by key.
 */
#include "game/Locate/LanguageFile.h"
#include "game/Locate/Localized.h"
#include "tests/game/Locate/LocateTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

using fp::game::Locate::LanguageFile;
using fp::game::Locate::Localized;

namespace {

// The shipped content folder, beside tests/data in the source tree.
std::string ShippedLocalizedDir() {
  // The variable points at tests/data. Without it the path is relative to the working directory,
  // so the tests must then start in the source root.
  const char* data = std::getenv("FLAGPEAK_TEST_DATA");
  return std::string(data ? data : "tests/data") + "/../../content/Resources/Localized";
}

LanguageFile::Parsed ParseShipped(std::string_view language) {
  const std::string path = ShippedLocalizedDir() + "/" + std::string(language) + std::string(LanguageFile::kExtension);
  // Read throws when the file is missing, so a listed language without a file fails the test.
  return LanguageFile::Parse(fp::test::LocateFolder::Read(path));
}

// A sorted set makes two languages comparable whatever order their files list the keys in.
std::set<std::string> Keys(const LanguageFile::Table& table) {
  std::set<std::string> keys;
  for (const auto& [key, value] : table) keys.insert(key);
  return keys;
}

}  // namespace

TEST(ShippedLanguagesTest, EveryLanguageHasTheSameKeysAllReadableAndFilled) {
  const LanguageFile::Parsed english = ParseShipped(Localized::DefaultLanguage());
  const std::set<std::string> englishKeys = Keys(english.values);
  for (std::string_view language : Localized::kShippedLanguages) {
    SCOPED_TRACE(std::string(language));
    const LanguageFile::Parsed parsed = ParseShipped(language);
    // Each issue becomes its own failure without stopping the test, so one run lists them all.
    for (const LanguageFile::Issue& issue : parsed.issues)
      ADD_FAILURE() << "line " << issue.line << " (" << issue.key << "): " << issue.detail;
    // Every key of English is here and nothing else: a missing one would show "???".
    EXPECT_EQ(Keys(parsed.values), englishKeys);
    for (const auto& [key, text] : parsed.values) EXPECT_FALSE(text.empty()) << key;
  }
}

TEST(ShippedLanguagesTest, TheKeysTheGameAsksForAreShipped) {
  // Named by the menus, dialogs and packages that look them up.
  const char* required[] = {"NEW_GAME", "CONTINUE", "THANKS_FOR_CHOSING", "CONFIRM_DIALOG",
                            "QUIT_MESSAGE", "EXIT_MENU_QUESTION_TITLE", "EXIT_MENU_QUESTION",
                            "YES", "NO", "CANCEL", "OK"};
  for (std::string_view language : Localized::kShippedLanguages) {
    SCOPED_TRACE(std::string(language));
    const LanguageFile::Parsed parsed = ParseShipped(language);
    for (const char* key : required) EXPECT_TRUE(parsed.values.count(key)) << key;
    // A format filled with the package title.
    auto thanks = parsed.values.find("THANKS_FOR_CHOSING");
    // Stops here when the key is missing, as the next line dereferences the iterator.
    ASSERT_NE(thanks, parsed.values.end());
    EXPECT_NE(thanks->second.find("{0}"), std::string::npos);
  }
}

/*
 * Runs the Localized statics against real files in a temporary folder and checks which language is
 * chosen, what the preference file then holds and what text a look-up gives. Run builds a world on
 * that folder, and the choice and the table are read by the first Localized call that needs them,
 * so a test that wants other files arranges them before that call. A second Run stands for a
 * restart, in which nothing but the files carries over. To study saves, a FileFaultInjector is
 * kept in scope around the calls and either records their file operations or makes chosen ones
 * fail.
 */
#include "game/Locate/LocalizedString.h"
#include "game/Locate/Localized.h"
#include "tests/game/Locate/LocateTestSupport.h"
#include "tests/io/IoTestSupport.h"

#include "engine/io/FileFaultInjector.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

using namespace fp;
using namespace fp::test;
using fp::game::Locate::LocalizedString;
using fp::game::Locate::Localized;

namespace {

// The file format in small: a line starting with a colon names a key and the line below it is the
// text, while the line starting with # yields no entry.
constexpr const char* kEnglish = "# English\n:HELLO\nHello\n:YES\nYes\n";
// The accented letter is spelled as its UTF-8 bytes C3 A1. The backslash of the newline ends the
// hex escape; a hex digit placed directly after it would be taken as part of the number.
constexpr const char* kPortuguese = "# Português\n:HELLO\nOl\xC3\xA1\n:YES\nSim\n";

class LocalizedTest : public ::testing::Test {
protected:
  LocalizedTest() {
    folder.WriteLanguage("en-US", kEnglish);
    folder.WriteLanguage("pt-BR", kPortuguese);
  }
  // A new run of the game on the same folders; the previous one ends first.
  TestWorld& Run(const std::string& systemLanguage = "English") {
    // Assigning the new world without this reset would construct it while the old one was still
    // alive, so two runs would overlap on the same folder.
    world.reset();
    world = MakeLocateWorld(folder, systemLanguage);
    return *world;
  }
  // Read throws when the file does not exist, so a choice that was never stored fails the test
  // instead of comparing as empty.
  std::string StoredFile() const { return LocateFolder::Read(folder.preferencePath()); }
  bool Exists(const std::string& path) const { return std::filesystem::exists(path); }

  // Declared before world, so it is destroyed after it: the world ends while its folders still
  // exist.
  LocateFolder folder;
  std::unique_ptr<TestWorld> world;
};

// Renames onto the preference file: one per completed save.
int SavesIn(const FileFaultInjector& injector, const std::string& path) {
  // The path has to match exactly, so operations on the .bak or temporary files beside the
  // preference file are not counted, and neither is a rename that failed.
  int saves = 0;
  for (const FileOpRecord& op : injector.trace())
    if (op.op == FileOp::Rename && op.path == path && !op.failed) ++saves;
  return saves;
}

}  // namespace

TEST_F(LocalizedTest, TheFirstRunDecidesFromTheDeviceLanguageAndStoresIt) {
  struct Case {
    const char* device;
    const char* language;
    const char* hello;
  };
  // The device name is matched without regard to case, and a language that is not shipped gives
  // English.
  const Case cases[] = {
      {"Portuguese", "pt-BR", "Ol\xC3\xA1"},
      {"portuguese", "pt-BR", "Ol\xC3\xA1"},
      {"English", "en-US", "Hello"},
      {"Spanish", "en-US", "Hello"},
      {"", "en-US", "Hello"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    // Without this the choice stored by the first case would win in the later ones, and the
    // "English" case would still read pt-BR.
    std::filesystem::remove(folder.preferencePath());
    Run(c.device);
    // The look-up comes first on purpose: it alone has to decide the language, store it and load
    // the table, which the lines below then inspect.
    EXPECT_EQ(Localized::GetString("HELLO"), c.hello);
    EXPECT_EQ(Localized::languageLoaded(), c.language);
    EXPECT_EQ(StoredFile(), std::string("{\"PreferredLanguage\":\"") + c.language + "\"}");
    EXPECT_TRUE(world->log().Contains(std::string("Language = ") + c.language, LogSeverity::Info));
  }
}

TEST_F(LocalizedTest, AStoredPreferenceWinsOnLaterRuns) {
  Run("Portuguese");
  EXPECT_EQ(Localized::PreferredLanguage(), "pt-BR");
  Run("English");  // the device language changed since
  EXPECT_EQ(Localized::PreferredLanguage(), "pt-BR");
  EXPECT_EQ(Localized::GetString("YES"), "Sim");
  // CurrentLanguage follows the device, so it says en-US here while the preferred language stays
  // pt-BR.
  EXPECT_EQ(Localized::CurrentLanguage(), "en-US");
  EXPECT_EQ(StoredFile(), "{\"PreferredLanguage\":\"pt-BR\"}");
}

TEST_F(LocalizedTest, AStoredLanguageThatIsNotShippedFallsBackToEnglishAndIsKept) {
  // The stored code must equal a shipped one exactly: pt-br fails on case alone, and the entries
  // shaped like paths or file names are compared as codes too, not opened.
  const char* stored[] = {
      "{\"PreferredLanguage\":\"fr-FR\"}",
      "{\"PreferredLanguage\":\"pt-br\"}",
      "{\"PreferredLanguage\":\"../../../etc/passwd\"}",
      "{\"PreferredLanguage\":\"pt-BR.txt\"}",
  };
  for (const char* text : stored) {
    SCOPED_TRACE(text);
    LocateFolder::Write(folder.preferencePath(), text);
    // The device is Portuguese so that en-US can only come from the fixed fallback; had the device
    // been asked again, the answer would be pt-BR.
    TestWorld& w = Run("Portuguese");
    EXPECT_EQ(Localized::PreferredLanguage(), "en-US");
    EXPECT_EQ(Localized::GetString("HELLO"), "Hello");
    EXPECT_TRUE(w.log().Contains("is not a language of this build", LogSeverity::Warning));
    EXPECT_EQ(StoredFile(), text);  // a newer build's choice survives a run of this one
  }
}

TEST_F(LocalizedTest, AnUndecidedFileLetsTheDeviceDecide) {
  // These are well-formed files that make no choice, so they are neither logged as errors nor
  // moved aside. The device decides, and the save replaces the whole content: "Other" is gone
  // afterwards.
  for (const char* text : {"{\"PreferredLanguage\":\"\"}", "{}", "{\"Other\":1}"}) {
    SCOPED_TRACE(text);
    LocateFolder::Write(folder.preferencePath(), text);
    TestWorld& w = Run("Portuguese");
    EXPECT_EQ(Localized::PreferredLanguage(), "pt-BR");
    EXPECT_EQ(StoredFile(), "{\"PreferredLanguage\":\"pt-BR\"}");
    EXPECT_EQ(w.log().ErrorCount(), 0);
  }
}

TEST_F(LocalizedTest, ThePreferenceIsWrittenOnceWhenDecidedAndOnEverySet) {
  const std::string path = folder.preferencePath();
  {
    TestWorld& w = Run("English");
    // Created after Run but before the first read, so the save made by that first decision falls
    // inside its trace.
    FileFaultInjector counter;
    Localized::PreferredLanguage();
    EXPECT_EQ(SavesIn(counter, path), 1);
    Localized::GetString("HELLO");
    Localized::PreferredLanguage();
    // The look-up loads the table and the second read answers from memory; neither saves again.
    EXPECT_EQ(SavesIn(counter, path), 1);

    EXPECT_TRUE(Localized::SetPreferredLanguage("pt-BR"));
    EXPECT_EQ(SavesIn(counter, path), 2);
    EXPECT_EQ(StoredFile(), "{\"PreferredLanguage\":\"pt-BR\"}");
    // A save keeps the content it replaces as the backup: en-US was stored by the first decision,
    // pt-BR replaces it, and .bak now holds en-US.
    EXPECT_EQ(LocateFolder::Read(path + ".bak"), "{\"PreferredLanguage\":\"en-US\"}");
    // Setting does not reload the table.
    EXPECT_EQ(Localized::GetString("HELLO"), "Hello");

    // A refused language returns false and changes nothing: the earlier choice stays in memory and
    // no third save happens.
    EXPECT_FALSE(Localized::SetPreferredLanguage("de-DE"));
    EXPECT_TRUE(w.log().Contains("\"de-DE\" is not a language of this build", LogSeverity::Warning));
    EXPECT_EQ(Localized::PreferredLanguage(), "pt-BR");
    EXPECT_EQ(SavesIn(counter, path), 2);
  }
  {
    Run("English");
    FileFaultInjector counter;
    EXPECT_EQ(Localized::PreferredLanguage(), "pt-BR");
    EXPECT_EQ(SavesIn(counter, path), 0);  // a stored choice is only read
  }
}

TEST_F(LocalizedTest, SettingBeforeTheFirstReadIsNotUndoneByTheFile) {
  LocateFolder::Write(folder.preferencePath(), "{\"PreferredLanguage\":\"en-US\"}");
  Run("English");
  // This is the first Localized call of the run, so the file has not been read yet. If the read
  // were still pending afterwards, the en-US on disk would overwrite the new choice.
  ASSERT_TRUE(Localized::SetPreferredLanguage("pt-BR"));
  EXPECT_EQ(Localized::PreferredLanguage(), "pt-BR");
}

TEST_F(LocalizedTest, AnUnreadablePreferenceFileIsMovedAsideAndTheDefaultsAreUsed) {
  // In order: no JSON at all, JSON cut short, an array where an object is expected, a number where
  // a string is expected, a UTF-8 lead byte with no continuation byte, and an empty file.
  const char* bad[] = {
      "not json",
      "{\"PreferredLanguage\":",
      "[\"pt-BR\"]",
      "{\"PreferredLanguage\":5}",
      "{\"PreferredLanguage\":\"pt-\xC3\"}",  // not UTF-8
      "",
  };
  const std::string path = folder.preferencePath();
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    // Removes what the previous case left, so that finding a .corrupt file below proves this case
    // moved its own.
    std::filesystem::remove(path + ".corrupt");
    LocateFolder::Write(path, text);
    TestWorld& w = Run("Portuguese");
    EXPECT_EQ(Localized::PreferredLanguage(), "pt-BR");
    EXPECT_TRUE(w.log().Contains("\"" + path + "\" cannot be read", LogSeverity::Error));
    EXPECT_TRUE(w.log().Contains(".corrupt", LogSeverity::Error));
    ASSERT_TRUE(Exists(path + ".corrupt"));
    // The rejected content is kept byte for byte, so a user's file can still be inspected after
    // the defaults have taken its place.
    EXPECT_EQ(LocateFolder::Read(path + ".corrupt"), text);
    // With no backup to turn to, the device decides and a fresh file is written under the original
    // name.
    EXPECT_EQ(StoredFile(), "{\"PreferredLanguage\":\"pt-BR\"}");
    EXPECT_FALSE(Exists(path + ".bak"));  // the bad file never becomes the backup
  }
}

TEST_F(LocalizedTest, AFifoInPlaceOfThePreferenceFileIsMovedAsideWithoutWaiting) {
  const std::string path = folder.preferencePath();
  MakeFifo(path);
  LocateFolder::Write(path + ".bak", "{\"PreferredLanguage\":\"pt-BR\"}");
  {
    FifoUnblocker unblocker(path);  // a reader that waited on the FIFO fails here instead of hanging
    TestWorld& w = Run("English");
    // The device says English, so pt-BR shows that the backup was read after the FIFO was
    // rejected.
    EXPECT_EQ(Localized::PreferredLanguage(), "pt-BR");
    EXPECT_TRUE(w.log().Contains("it is a FIFO, not a regular file", LogSeverity::Error));
  }
  // What lies at the new name is still a FIFO, so it was renamed as it stood rather than copied,
  // which would have meant reading it.
  EXPECT_TRUE(IsFifo(path + ".corrupt"));
  Localized::SetPreferredLanguage("en-US");
  EXPECT_EQ(StoredFile(), "{\"PreferredLanguage\":\"en-US\"}");
  EXPECT_EQ(LocateFolder::Read(path + ".bak"), "{\"PreferredLanguage\":\"pt-BR\"}") << "the FIFO never became the backup";
}

TEST_F(LocalizedTest, AnUnreadablePreferenceFileFallsBackToTheBackup) {
  const std::string path = folder.preferencePath();
  // The text breaks off inside the key, as a half-written file would; the device is English, so
  // pt-BR below can come only from the backup.
  LocateFolder::Write(path, "{\"PreferredLang");
  LocateFolder::Write(path + ".bak", "{\"PreferredLanguage\":\"pt-BR\"}");
  TestWorld& w = Run("English");
  EXPECT_EQ(Localized::PreferredLanguage(), "pt-BR");
  EXPECT_TRUE(w.log().Contains("Using the previous language preference", LogSeverity::Warning));
  EXPECT_TRUE(Exists(path + ".corrupt"));
}

// Every file operation of a save fails in turn, once and from there on; the next
// run must read the old choice or the new one, never lose it.
TEST_F(LocalizedTest, ASaveThatFailsAtAnyStepLeavesTheOldOrTheNewChoice) {
  const std::string path = folder.preferencePath();
  // Empties the data folder so that no backup, moved-aside or temporary file from the previous
  // fault point can influence the next one. The world ends first because its files are about to be
  // deleted.
  auto freshStart = [&] {
    world.reset();
    std::filesystem::remove_all(folder.dataDir());
    std::filesystem::create_directories(folder.dataDir());
    LocateFolder::Write(path, "{\"PreferredLanguage\":\"en-US\"}");
    Run("English");
    Localized::PreferredLanguage();  // read before counting: only the save is measured
  };
  freshStart();
  int operations = 0;
  {
    // A trial save without faults counts its file operations, which gives the range of fault
    // points for the loops below.
    FileFaultInjector counter;
    ASSERT_TRUE(Localized::SetPreferredLanguage("pt-BR"));
    operations = counter.operations();
  }
  // Guards against an empty sweep: with a count of zero the loops would run no case and the test
  // would pass without checking anything.
  ASSERT_GT(operations, 5);
  int points = 0;
  // FailOnly breaks just operation k and lets later ones succeed, so clean-up code can run;
  // FailFrom breaks k and all that follow, as when a disk stays unusable. With 8 operations that
  // makes 16 fault points.
  for (auto mode : {FileFaultInjector::Mode::FailOnly, FileFaultInjector::Mode::FailFrom}) {
    for (int k = 1; k <= operations; ++k) {
      SCOPED_TRACE(testing::Message() << (mode == FileFaultInjector::Mode::FailOnly ? "only" : "from") << " " << k);
      freshStart();
      {
        FileFaultInjector faults(mode, k);
        // The result is not checked, since either choice may survive. What is required is that a
        // fault really occurred and that a warning names the file.
        Localized::SetPreferredLanguage("pt-BR");
        ASSERT_EQ(faults.faultsInjected() > 0, true);
        EXPECT_TRUE(world->log().Contains(path, LogSeverity::Warning));
      }
      ++points;
      // The injector has gone out of scope by now, so this run reads the files without faults.
      TestWorld& next = Run("Portuguese");  // undecided would say pt-BR too: read the file, not the device
      const std::string stored = StoredFile();
      EXPECT_TRUE(stored == "{\"PreferredLanguage\":\"en-US\"}" || stored == "{\"PreferredLanguage\":\"pt-BR\"}")
          << stored;
      // The choice the run reports must be the one on disk, not just one of the two allowed
      // values.
      EXPECT_EQ(stored, "{\"PreferredLanguage\":\"" + Localized::PreferredLanguage() + "\"}");
      EXPECT_EQ(next.log().ErrorCount(), 0);
      EXPECT_FALSE(Exists(path + ".corrupt"));
      // Temporary files carry .tmp- in their names, and none may remain once the next run has read
      // its preference.
      for (const auto& entry : std::filesystem::directory_iterator(folder.dataDir()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    }
  }
  EXPECT_EQ(points, 2 * operations);
  RecordProperty("fault_points", points);
}

TEST_F(LocalizedTest, LookUpsGiveTheTextOrQuestionMarks) {
  TestWorld& w = Run("English");
  bool found = false;
  EXPECT_EQ(Localized::GetString("HELLO", found), "Hello");
  EXPECT_TRUE(found);
  // The three question marks are a visible placeholder, so the flag is what tells a caller that
  // the key was missing.
  EXPECT_EQ(Localized::GetString("NOPE", found), "???");
  EXPECT_FALSE(found);
  EXPECT_TRUE(w.log().Contains("Failed to found string for key NOPE in language en-US", LogSeverity::Warning));
  EXPECT_EQ(Localized::GetString("hello"), "???");  // keys are case-sensitive
  // GetStringDefault puts the caller's text in place of the question marks, and only when the key
  // is missing.
  EXPECT_EQ(Localized::GetStringDefault("NOPE", "fallback"), "fallback");
  EXPECT_EQ(Localized::GetStringDefault("YES", "fallback"), "Yes");
  EXPECT_EQ(w.log().Count("Language = "), 1);  // loaded once, on the first look-up

  LocalizedString byDefault;
  EXPECT_EQ(byDefault.Key, "DEFAULT_KEY");
  // A LocalizedString is built from a key and converts to the text of that key, so it can stand
  // wherever a string is expected.
  LocalizedString yes = "YES";
  const std::string text = yes;
  EXPECT_EQ(text, "Yes");
  EXPECT_EQ(yes.Value(), "Yes");
  EXPECT_EQ(yes.ToString(), "Yes");
}

TEST_F(LocalizedTest, AMissingLanguageFileFallsBackToEnglish) {
  std::filesystem::remove(folder.localizedDir() + "/pt-BR.txt");
  TestWorld& w = Run("Portuguese");
  EXPECT_EQ(Localized::GetString("HELLO"), "Hello");
  EXPECT_TRUE(w.log().Contains("File pt-BR not found, using en-US instead", LogSeverity::Warning));
  EXPECT_EQ(Localized::languageLoaded(), "en-US");
  EXPECT_EQ(Localized::PreferredLanguage(), "pt-BR");  // the choice stays; only the text falls back
}

TEST_F(LocalizedTest, AMissingEnglishFileIsLoggedOnceAndEveryLookUpGivesQuestionMarks) {
  std::filesystem::remove(folder.localizedDir() + "/en-US.txt");
  for (const char* device : {"English", "Portuguese"}) {
    SCOPED_TRACE(device);
    // In the second pass the Portuguese file would satisfy the look-ups, so it has to go as well;
    // en-US.txt is already gone from the first pass.
    if (std::string(device) == "Portuguese") std::filesystem::remove(folder.localizedDir() + "/pt-BR.txt");
    std::filesystem::remove(folder.preferencePath());
    TestWorld& w = Run(device);
    EXPECT_EQ(Localized::GetString("HELLO"), "???");
    EXPECT_EQ(Localized::GetString("YES"), "???");
    // Two look-ups but one error: the failed load is not tried again for each key. In the
    // Portuguese pass the missing pt-BR file adds no error of its own.
    EXPECT_EQ(w.log().ErrorCount(), 1);
    EXPECT_TRUE(w.log().Contains("Resources/Localized/en-US.txt", LogSeverity::Error));
  }
}

TEST_F(LocalizedTest, LoadingAnotherLanguageReplacesTheTableAndRaisesTheChange) {
  TestWorld& w = Run("English");
  int changes = 0;
  Localized::onLanguageChanged().Add(Callback<>::Lambda([&] { ++changes; }));

  Localized::Load();
  EXPECT_EQ(changes, 0);  // the first load is no change
  Localized::Load("pt-BR");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Localized::GetString("YES"), "Sim");
  // Neither call raises a change: pt-BR is already loaded, and Load without a language keeps a
  // loaded table even though the preferred language here is en-US.
  Localized::Load("pt-BR");
  Localized::Load();
  EXPECT_EQ(changes, 1);

  // Not a shipped language: never a path, falls back to English.
  Localized::Load("../pt-BR");
  EXPECT_TRUE(w.log().Contains("File ../pt-BR not found, using en-US instead", LogSeverity::Warning));
  EXPECT_EQ(Localized::languageLoaded(), "en-US");
  // The fallback replaced the pt-BR table with the English one, so it counts as a change like any
  // other.
  EXPECT_EQ(changes, 2);
}

TEST_F(LocalizedTest, AFailingLanguageChangeHandlerIsLoggedAndTheNewTableStays) {
  TestWorld& w = Run("English");
  Localized::Load();
  Localized::onLanguageChanged().Add(Callback<>::Lambda([] { throw std::runtime_error("widget gone"); }));
  // The exception from the handler does not leave Load; it ends up in the log, and the new table
  // is in use regardless.
  Localized::Load("pt-BR");
  EXPECT_TRUE(w.log().Contains("widget gone", LogSeverity::Error));
  EXPECT_EQ(Localized::languageLoaded(), "pt-BR");
  EXPECT_EQ(Localized::GetString("YES"), "Sim");
}

TEST_F(LocalizedTest, FileFaultsAreReportedWithTheFileAndTheOtherEntriesLoad) {
  // A repeated key takes its last text, so A becomes "two". The doubled backslash puts \q in the
  // file, an escape the parser rejects, and that costs only entry B.
  folder.WriteLanguage("en-US", ":A\none\n:A\ntwo\n:B\nbad \\q escape\n:C\nfine\n");
  TestWorld& w = Run("English");
  EXPECT_EQ(Localized::GetString("A"), "two");
  EXPECT_EQ(Localized::GetString("C"), "fine");
  EXPECT_EQ(Localized::GetString("B"), "???");
  EXPECT_EQ(w.log().Count("Key <b>A</b> already existis, value will be replaced!"), 1);
  // The reported line is that of the key: :B is the fifth line of the file and its bad text the
  // sixth.
  EXPECT_TRUE(w.log().Contains("en-US.txt\": line 5: the entry \"B\" is left out", LogSeverity::Error));
}

TEST_F(LocalizedTest, TwoLetterCodesFollowTheDeviceLanguage) {
  // Callers must expect exactly these codes, such as iw for Hebrew and in for Indonesian. Plain
  // "Chinese" gives zh, but its simplified and traditional names match nothing and end up as en,
  // like unknown names.
  const std::pair<const char*, const char*> cases[] = {
      {"Portuguese", "pt"},      {"English", "en"},         {"Belarusian", "by"},     {"Hebrew", "iw"},
      {"Indonesian", "in"},      {"Serbo-Croatian", "sh"},  {"SerboCroatian", "sh"},  {"Chinese", "zh"},
      {"ChineseSimplified", "en"}, {"Chinese Traditional", "en"}, {"Unknown", "en"},  {"Klingon", "en"},
      {"", "en"},                {"Vietnamese", "vi"},      {"Afrikaans", "af"},
  };
  Run();
  for (const auto& [device, code] : cases) {
    SCOPED_TRACE(device);
    // The device language changes within one run, so the code has to be worked out anew at each
    // call; a remembered answer would fail from the second case on.
    world->engine().app().systemLanguage = device;
    EXPECT_EQ(Localized::Get2LetterISOCodeFromSystemLanguage(), code);
  }
}

// The preferences file against the real peer: what openssl decrypts from the
// files the game writes, what the game reads from files openssl encrypted, and
// the text format's escaping, number forms, warnings and edge cases.

#include "ProgressTestSupport.h"

#include "engine/io/FileFaultInjector.h"
#include "engine/io/Utf8.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <limits>
#include <locale>

namespace fp::test {
namespace {

using game::PlayerPrefs;

// Tests of the static PlayerPrefs store that treat its file as the contract. A typical test calls
// Open, sets or reads keys, calls Flush, then decrypts the secure file with openssl or calls Open
// again to load what was written. Files made by hand are put in the data folder before Open, so
// the new context finds them. Open ends the previous world first, which resets the store's statics
// and starts an empty log, so log counts cover the current context only.
class PrefsFile : public PrefsFixture {};

TEST_F(PrefsFile, FirstRunStoresTheDefaultAndWritesItEncrypted) {
  Open();
  EXPECT_FALSE(PlayerPrefs::HasKey("Sonorize2D.masterVolume"));
  EXPECT_EQ(PlayerPrefs::GetFloat("Sonorize2D.masterVolume", 0.8f), 0.8f);
  PlayerPrefs::Flush();
  EXPECT_TRUE(log().Contains("[DEBUG] [PREFS] Saving ..."));

  const Bytes file = ReadRaw(Secure());
  EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 0) << "one line of Base64, no line break";
  // The key was only read, yet it is in the file: a read of an absent key stores its fallback, and
  // that marks the table as changed.
  EXPECT_EQ(OpenSslReadsPrefs(scratch, Secure()), "Sonorize2D.masterVolume : 0.8 : System.Single");
  EXPECT_FALSE(Exists(Plain()));
}

TEST_F(PrefsFile, EveryKindIsWrittenInItsTextFormInAnyRecordOrder) {
  Open();
  PlayerPrefs::SetFloat("Sonorize2D.masterVolume", 0.8f);
  PlayerPrefs::SetBool("Social.rated", true);
  PlayerPrefs::SetBool("Social.subscribe", false);
  PlayerPrefs::SetString("ContinueHere", "L07");
  PlayerPrefs::SetInt("count", -42);
  PlayerPrefs::SetLong("big", -9000000000LL);
  PlayerPrefs::SetString("é ü 日本", "ünïcødé");
  PlayerPrefs::Flush();
  // Compared as multisets because the table promises no record order, while a lost or doubled
  // record still fails.
  EXPECT_EQ(Records(OpenSslReadsPrefs(scratch, Secure())),
            (std::multiset<std::string>{"Sonorize2D.masterVolume : 0.8 : System.Single",
                                        "Social.rated : True : System.Boolean",
                                        "Social.subscribe : False : System.Boolean",
                                        "ContinueHere : L07 : System.String", "count : -42 : System.Int32",
                                        "big : -9000000000 : System.Int64", "é ü 日本 : ünïcødé : System.String"}));
}

TEST_F(PrefsFile, ReadsAFileOpenSslEncrypted) {
  // Also: a text ending in CR LF loads as if they were absent, booleans take any
  // letter case and white space, and escaped separators come back bare.
  WriteRaw(Secure(), OpenSslWritesPrefs(scratch,
                                        "a : -5 : System.Int32 ; b : 1234567890123 : System.Int64 ; "
                                        "c : x\\;y\\:z\\\\ : System.String ; d : 0.25 : System.Single ; "
                                        "e :  tRUe  : System.Boolean ; f : FALSE : System.Boolean\r\n"));
  Open();
  EXPECT_EQ(PlayerPrefs::GetInt("a"), -5);
  EXPECT_EQ(PlayerPrefs::GetLong("b"), 1234567890123LL);
  EXPECT_EQ(PlayerPrefs::GetString("c"), "x;y:z\\");
  EXPECT_EQ(PlayerPrefs::GetFloat("d"), 0.25f);
  EXPECT_TRUE(PlayerPrefs::GetBool("e"));
  // The fallback is true, so a false can only come from the record itself.
  EXPECT_FALSE(PlayerPrefs::GetBool("f", true));
  EXPECT_TRUE(PlayerPrefs::WasReadPlayerPrefsFileEncrypted());
  EXPECT_EQ(log().ErrorCount(), 0);
}

TEST_F(PrefsFile, EscapingFollowsTheFormat) {
  const auto& seps = PlayerPrefs::seperators;
  // Each backslash, semicolon and colon gains a backslash in front, so the seven characters
  // a\b;c:d become the ten of a\\b\;c\:d.
  EXPECT_EQ(PlayerPrefs::EscapeNonSeperators("a\\b;c:d", seps), "a\\\\b\\;c\\:d");
  EXPECT_EQ(PlayerPrefs::DeEscapeNonSeperators("a\\\\b\\;c\\:d", seps), "a\\b;c:d");
  // A backslash already before a separator needs its own escape: \; turns into \\\; (four
  // characters). Without the doubled backslash, the text would read back as a bare semicolon.
  EXPECT_EQ(PlayerPrefs::EscapeNonSeperators("\\;", seps), "\\\\\\;");

  Open();
  PlayerPrefs::SetString("k;ey", "v:al");
  PlayerPrefs::Flush();
  EXPECT_EQ(OpenSslReadsPrefs(scratch, Secure()), "k\\;ey : v\\:al : System.String");
}

TEST_F(PrefsFile, KeysAndValuesWithSeparatorsAndBackslashesSurvive) {
  // Texts that could confuse a split into records or fields: full separators with their blanks,
  // halves of them, a backslash at the end, blanks at the edges, an empty text and the word null.
  // The last two must stay ordinary strings.
  const std::vector<std::string> texts = {";", ":", " ; ", " : ", "\\", "\\\\", "\\;", "\\:", "a\\", "\\a",
                                          "x ; y : z", " ;", ": ", "a \\ ; b", ";;::\\\\;", " lead", "trail ",
                                          "", "null", "  "};
  Open();
  // The text goes into the key as well as the value, so both sides of the record are tested. The
  // index keeps the keys distinct and ties each one to its text.
  for (size_t i = 0; i < texts.size(); ++i) PlayerPrefs::SetString("key" + texts[i] + std::to_string(i), texts[i]);
  PlayerPrefs::Flush();
  Open();
  for (size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE("text \"" + texts[i] + "\"");
    EXPECT_EQ(PlayerPrefs::GetString("key" + texts[i] + std::to_string(i)), texts[i]);
  }
  // A record cut in the wrong place could be dropped with only a warning, so the log must hold
  // none.
  EXPECT_EQ(log().Count("Skipping record"), 0);
}

// A value and its exact text in the file. The text is also what the expected reload value is
// parsed from.
struct FloatCase {
  float value;
  const char* text;
};

// The rows sit on the edges of the format. 1234567 has seven digits and stays plain, while
// 12345678 rounds to 1.234568E+07; 0.0001 stays plain, while 0.00001 becomes 1E-05. The exponent
// has a sign and at least two digits. The largest float is written as 3.402823E+38, rounded down,
// so it reloads as a finite number.
const FloatCase kFloatCases[] = {
    {0.8f, "0.8"},
    {1e-10f, "1E-10"},
    {123456789.0f, "1.234568E+08"},
    {-0.0f, "-0"},
    {0.0f, "0"},
    {1234567.0f, "1234567"},
    {12345678.0f, "1.234568E+07"},
    {0.0001f, "0.0001"},
    {0.00001f, "1E-05"},
    {-1.5f, "-1.5"},
    {1.0f / 3.0f, "0.3333333"},
    {100.0f, "100"},
    {2500000.0f, "2500000"},
    {3.4028235e38f, "3.402823E+38"},
    {1.17549435e-38f, "1.175494E-38"},
    {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    {std::numeric_limits<float>::infinity(), "Infinity"},
    {-std::numeric_limits<float>::infinity(), "-Infinity"},
};

// The text each value is written as, then the value a reload gives back: the
// written text parsed (by from_chars, which knows no locale).
void CheckFloatTable(PrefsFixture& fixture, const std::string& locale) {
  fixture.Open();
  // The index names the keys f0, f1 and so on, so a later loop finds each row again without a
  // second table.
  for (size_t i = 0; i < std::size(kFloatCases); ++i) PlayerPrefs::SetFloat("f" + std::to_string(i), kFloatCases[i].value);
  for (size_t i = 0; i < std::size(kFloatCases); ++i)
    EXPECT_EQ(PlayerPrefs::GetString("f" + std::to_string(i)), kFloatCases[i].text) << locale;
  // Flush and a new context force the values through the file; without them the second loop would
  // read the floats still held in memory.
  PlayerPrefs::Flush();
  fixture.Open();
  for (size_t i = 0; i < std::size(kFloatCases); ++i) {
    SCOPED_TRACE(std::string(kFloatCases[i].text) + " in " + locale);
    const float back = PlayerPrefs::GetFloat("f" + std::to_string(i));
    const std::string_view text = kFloatCases[i].text;
    // The expected value comes from the text, not the original, because seven digits can lose the
    // last bits: 1/3 is written as 0.3333333, which parses to a neighbouring float.
    float expected = 0;
    std::from_chars(text.data(), text.data() + text.size(), expected);
    // NaN equals nothing, itself included, so it needs its own check.
    if (std::isnan(kFloatCases[i].value)) {
      EXPECT_TRUE(std::isnan(back));
    } else {
      EXPECT_EQ(back, expected);
      // Negative zero compares equal to zero, so only the sign bit shows that "-0" kept its sign.
      EXPECT_EQ(std::signbit(back), std::signbit(kFloatCases[i].value));
    }
  }
}

TEST_F(PrefsFile, FloatsHaveAtMostSevenSignificantDigits) { CheckFloatTable(*this, "the C locale"); }

TEST_F(PrefsFile, FloatsIgnoreTheUsersLocale) {
  // Several spellings of the same locales, since systems differ in the names they install. The
  // first one that setlocale accepts is used.
  const char* const candidates[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8"};
  const char* chosen = nullptr;
  for (const char* name : candidates)
    if (std::setlocale(LC_ALL, name)) {
      chosen = name;
      break;
    }
  // A refused setlocale changes nothing, so the skip leaves the process in the locale it had.
  if (!chosen) GTEST_SKIP() << "no locale with a decimal comma is installed (tried de_DE.UTF-8, fr_FR.UTF-8)";
  // The C and C++ libraries keep separate notions of the global locale, and number code may follow
  // either one, so both are switched.
  std::locale::global(std::locale(chosen));
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  // Also a value the file holds with '.', read while the comma is the user's point.
  WriteRaw(Plain(), ToBytes("half : 0.5 : System.Single ; big : 1.5E+07 : System.Single"));
  Open();
  // A parser that follows the locale would stop at the '.' and give 0 for 0.5 and 1 for 1.5E+07.
  EXPECT_EQ(PlayerPrefs::GetFloat("half"), 0.5f);
  EXPECT_EQ(PlayerPrefs::GetFloat("big"), 1.5e7f);
  CheckFloatTable(*this, chosen);
  // The world ends while the comma is still in force, then both locales go back, because they
  // belong to the process and would reach the tests that run next.
  Close();
  std::setlocale(LC_ALL, "C");
  std::locale::global(std::locale::classic());
}

TEST_F(PrefsFile, MalformedRecordsAreReportedAndTheRestLoads) {
  WriteRaw(Plain(), ToBytes("good : 1 : System.Int32 ; "
                            "odd : 1.5 : System.Double ; "
                            "extra : v : System.String : more ; "
                            "lonely : 5 ; "
                            "notanumber : abc : System.Int32 ; "
                            "huge : 99999999999 : System.Int32 ; "
                            " ;  ; "
                            "last : True : System.Boolean"));
  Open();
  EXPECT_EQ(PlayerPrefs::GetInt("good"), 1);
  EXPECT_TRUE(PlayerPrefs::GetBool("last"));

  EXPECT_TRUE(log().Contains("Unsupported type: System.Double", LogSeverity::Error));
  // The key is present while its text is null, so HasKey and GetString answer different questions
  // for such a record.
  EXPECT_TRUE(PlayerPrefs::HasKey("odd")) << "an unknown type keeps the key without a value";
  EXPECT_EQ(PlayerPrefs::GetString("odd"), std::nullopt);

  EXPECT_TRUE(log().Contains("PlayerPrefs::Deserialize() parameterContent has 4 elements", LogSeverity::Warning));
  // The first three fields are used and the surplus one is dropped, so the rewritten record has
  // three fields again.
  EXPECT_EQ(PlayerPrefs::GetString("extra"), "v");

  // Too few fields, text that is no number, and a number beyond 32 bits (99999999999 against a
  // limit of 2147483647) each cost only their own record.
  for (const char* key : {"lonely", "notanumber", "huge"}) EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
  EXPECT_EQ(log().Count("Skipping record"), 3);  // lonely, notanumber, huge; empty pieces are dropped
  EXPECT_TRUE(log().Contains("\"" + Plain() + "\": it has 2 fields, not 3", LogSeverity::Warning));
  EXPECT_TRUE(log().Contains("the value of \"notanumber\" is not a valid System.Int32", LogSeverity::Warning));
  EXPECT_FALSE(Exists(Plain() + ".corrupt")) << "a readable file with bad records is not set aside";

  // The key without a value goes out as the text null, with a warning.
  PlayerPrefs::Flush();
  EXPECT_TRUE(log().Contains("Key \"odd\" have Value equals to null, type inferred will be string", LogSeverity::Warning));
  // The flush writes although no key was set, as there is no secure file yet. The key odd loses
  // its System.Double type here, and the three skipped records are gone for good.
  EXPECT_EQ(Records(OpenSslReadsPrefs(scratch, Secure())),
            (std::multiset<std::string>{"good : 1 : System.Int32", "odd : null : System.String",
                                        "extra : v : System.String", "last : True : System.Boolean"}));
}

TEST_F(PrefsFile, NullTextIsSavedAsTheWordNull) {
  Open();
  PlayerPrefs::SetString("k", std::nullopt);
  // In memory a null text stays null and differs from the word; only the file form merges the two.
  EXPECT_EQ(PlayerPrefs::GetString("k"), std::nullopt);
  EXPECT_FALSE(log().Contains("have Value equals to null")) << "the warning belongs to the flush";
  PlayerPrefs::Flush();
  EXPECT_TRUE(log().Contains("Key \"k\" have Value equals to null, type inferred will be string", LogSeverity::Warning));
  Open();
  // The format has no mark for null, so after a reload the value is an ordinary four-letter
  // string.
  EXPECT_EQ(PlayerPrefs::GetString("k"), "null");
}

TEST_F(PrefsFile, AnEmptyKeyIsSkippedAndTheOthersSurvive) {
  Open();
  PlayerPrefs::SetString("", "lost");
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::Flush();
  EXPECT_TRUE(log().Contains("Skiping undefined key", LogSeverity::Warning));
  // The set key with the empty name leaves no trace, not even a stray separator that would read as
  // a record.
  EXPECT_EQ(Records(OpenSslReadsPrefs(scratch, Secure())),
            (std::multiset<std::string>{"a : 1 : System.Int32", "b : 2 : System.Int32"}));
  Open();
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
  EXPECT_FALSE(PlayerPrefs::HasKey(""));
}

TEST_F(PrefsFile, APlainFileOfAnOlderBuildIsReadAndReplacedByTheSecureOne) {
  WriteRaw(Plain(), ToBytes("Social.rated : True : System.Boolean ; ContinueHere : L03 : System.String\n"));
  Open();
  EXPECT_TRUE(PlayerPrefs::GetBool("Social.rated"));
  // The line feed at the end of the file belongs to no value: the last record gives L03, not L03
  // with a line break.
  EXPECT_EQ(PlayerPrefs::GetString("ContinueHere"), "L03");
  EXPECT_FALSE(PlayerPrefs::WasReadPlayerPrefsFileEncrypted());
  PlayerPrefs::Flush();  // nothing changed, but the secure file does not exist yet
  // The plain file goes away together with any backup of it, so no unencrypted copy of the table
  // stays in the folder.
  EXPECT_FALSE(Exists(Plain()));
  EXPECT_FALSE(Exists(Plain() + ".bak"));
  EXPECT_EQ(Records(OpenSslReadsPrefs(scratch, Secure())),
            (std::multiset<std::string>{"Social.rated : True : System.Boolean", "ContinueHere : L03 : System.String"}));
  Open();
  EXPECT_TRUE(PlayerPrefs::WasReadPlayerPrefsFileEncrypted());
  EXPECT_EQ(PlayerPrefs::GetString("ContinueHere"), "L03");
}

TEST_F(PrefsFile, ThePlainFileIsIgnoredWhileASecureOneExists) {
  // Both files hold the same key with different values, so the value read names the file it came
  // from.
  WriteRaw(Secure(), OpenSslWritesPrefs(scratch, "who : secure : System.String"));
  WriteRaw(Plain(), ToBytes("who : plain : System.String"));
  Open();
  EXPECT_EQ(PlayerPrefs::GetString("who"), "secure");
}

TEST_F(PrefsFile, AFlushWithoutChangesWritesNothingButRaisesBothEvents) {
  Open();
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::Flush();
  const Bytes before = ReadRaw(Secure());

  // A new context is needed for a table that counts as unchanged, and for a log without the first
  // "Saving ..." line. The handlers come after it, as a new context empties the events.
  Open();
  int before_ = 0, after_ = 0;
  PlayerPrefs::onBeforeFlush.Add(Callback<>::Lambda([&] { ++before_; }));
  PlayerPrefs::onAfterFlush.Add(Callback<>::Lambda([&] { ++after_; }));
  PlayerPrefs::DeleteKey("a");  // deleting alone does not mark the table changed
  PlayerPrefs::Flush();
  EXPECT_EQ(before_, 1);
  EXPECT_EQ(after_, 1);
  EXPECT_EQ(ReadRaw(Secure()), before);
  EXPECT_FALSE(Exists(Secure() + ".bak")) << "no write happened";
  EXPECT_FALSE(log().Contains("Saving ..."));

  // After any set, the next flush writes the table without the deleted key.
  PlayerPrefs::SetInt("c", 3);
  PlayerPrefs::Flush();
  // The deletion was kept in memory through the flush that wrote nothing, and reaches the disk
  // with the next real write.
  EXPECT_EQ(OpenSslReadsPrefs(scratch, Secure()), "c : 3 : System.Int32");
}

TEST_F(PrefsFile, AWrittenTableIsWrittenAgainOnlyOnceItChanges) {
  Open();
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::Flush();
  PlayerPrefs::Flush();
  // A set that stores an equal value leaves the table unmarked, so the flush after it has nothing
  // to write.
  PlayerPrefs::SetInt("a", 1);  // the value it has
  PlayerPrefs::Flush();
  EXPECT_EQ(log().Count("[DEBUG] [PREFS] Saving ..."), 1);
  EXPECT_FALSE(Exists(Secure() + ".bak")) << "each write pushes the backup out: none happened";

  PlayerPrefs::SetInt("a", 2);
  PlayerPrefs::Flush();
  // Exactly one more save, for the one set that changed something.
  EXPECT_EQ(log().Count("[DEBUG] [PREFS] Saving ..."), 2);
  EXPECT_EQ(OpenSslReadsPrefs(scratch, Secure()), "a : 2 : System.Int32");
  EXPECT_EQ(OpenSslReadsPrefs(scratch, Secure() + ".bak"), "a : 1 : System.Int32") << "the backup is the previous table";
}

TEST_F(PrefsFile, AnEmptyFolderGetsItsFileAtTheFirstFlush) {
  Open();
  PlayerPrefs::Flush();
  ASSERT_TRUE(Exists(Secure()));
  // An empty table is an empty text, encrypted as one block of padding: a file
  // the game writes is never empty, so an empty one is always damage.
  EXPECT_EQ(ReadRaw(Secure()).size(), 12u);
  EXPECT_EQ(OpenSslReadsPrefs(scratch, Secure()), "");
  Open();
  // The encrypted empty table counts as a file that was read, with no error, unlike a file of zero
  // bytes.
  EXPECT_TRUE(PlayerPrefs::WasReadPlayerPrefsFileEncrypted());
  EXPECT_FALSE(PlayerPrefs::HasKey("anything"));
  EXPECT_EQ(log().ErrorCount(), 0);
}

TEST_F(PrefsFile, HandlersRunAroundTheWriteAndAFailingOneDoesNotStopIt) {
  Open();
  // A handler may still change the table: the key it sets must be in this same write, so the store
  // has to decide and serialise after the handlers have run.
  PlayerPrefs::onBeforeFlush.Add(Callback<>::Lambda([] { PlayerPrefs::SetBool("PackageData(P1)", true); }));
  // Added after the setting handler, so the test shows that an exception is logged and neither
  // undoes the earlier handler's work nor cancels the write.
  PlayerPrefs::onBeforeFlush.Add(Callback<>::Lambda([] { throw std::runtime_error("level record exploded"); }));
  bool fileThereAfter = false;
  // Records whether the file is on disk at the moment the event fires, which a check after Flush
  // could not tell.
  PlayerPrefs::onAfterFlush.Add(Callback<>::Lambda([&] { fileThereAfter = Exists(Secure()); }));
  PlayerPrefs::Flush();
  EXPECT_TRUE(log().Contains("level record exploded", LogSeverity::Error));
  EXPECT_TRUE(fileThereAfter);
  EXPECT_EQ(OpenSslReadsPrefs(scratch, Secure()), "PackageData(P1) : True : System.Boolean");
}

TEST_F(PrefsFile, ReadingAKeyWithAnotherKindGivesTheFallbackAndKeepsTheValue) {
  Open();
  PlayerPrefs::SetString("s", "text");
  PlayerPrefs::SetFloat("f", 2.5f);
  EXPECT_EQ(PlayerPrefs::GetInt("s"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("s", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetLong("f", 9), 9);
  EXPECT_FALSE(PlayerPrefs::GetBool("f"));
  // A mismatch does not store the fallback, unlike a read of an absent key; otherwise asking for
  // the wrong kind would destroy the saved text.
  EXPECT_EQ(PlayerPrefs::GetString("s"), "text");
  EXPECT_EQ(PlayerPrefs::GetString("f"), "2.5") << "GetString gives the text form of any kind";
  EXPECT_EQ(PlayerPrefs::GetString("f", "unused"), "2.5");
  // GetInt was called twice on this key but warned once. The two GetString calls on the float add
  // no warning, since any kind has a text form.
  EXPECT_EQ(log().Count("holds a System.String, not a System.Int32"), 1) << "warned once per key";
  EXPECT_EQ(log().Count("holds a System.Single"), 1);
}

TEST_F(PrefsFile, AFailedWriteKeepsTheOldFileAndTheNextFlushWritesAgain) {
  Open();
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::Flush();
  const Bytes old = ReadRaw(Secure());

  int after = 0;
  PlayerPrefs::onAfterFlush.Add(Callback<>::Lambda([&] { ++after; }));
  PlayerPrefs::SetInt("a", 2);
  {
    // The injected error lives only as long as this block, so the second flush below meets a
    // working disk.
    FileFaultInjector failFirst(FileFaultInjector::Mode::FailOnly, 1, ENOSPC);
    PlayerPrefs::Flush();
  }
  EXPECT_TRUE(log().Contains("PlayerPrefs::Flush() opening file for writing failed: " + Secure(), LogSeverity::Warning));
  EXPECT_TRUE(log().Contains("No space left on device"));
  EXPECT_EQ(after, 0) << "no onAfterFlush after a failed write";
  EXPECT_EQ(ReadRaw(Secure()), old);

  // No set comes between the two flushes: a failed write must leave the table marked as changed,
  // or the value 2 would stay in memory only.
  PlayerPrefs::Flush();
  EXPECT_EQ(after, 1);
  EXPECT_EQ(OpenSslReadsPrefs(scratch, Secure()), "a : 2 : System.Int32");
}

TEST_F(PrefsFile, BytesThatAreNotUtf8AreSavedAsReplacementCharacters) {
  Open();
  // The literal is split because b is a hex digit: written together, \xffb would be read as one
  // escape.
  PlayerPrefs::SetString("raw", std::string("a\xff" "b"));
  PlayerPrefs::Flush();
  EXPECT_TRUE(log().Contains("not valid UTF-8", LogSeverity::Warning));
  Open();
  // The single bad byte becomes U+FFFD, which is EF BF BD in UTF-8, and the letters around it are
  // kept.
  EXPECT_EQ(PlayerPrefs::GetString("raw"), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(log().ErrorCount(), 0);
}

TEST_F(PrefsFile, WithoutADataFolderTheStoreKeepsToMemory) {
  // Built directly rather than through Open, which would set a data folder. The fixture's own
  // world stays empty, so the log has to be taken from this one.
  TestWorld noFolder;
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::Flush();
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
  EXPECT_TRUE(noFolder.log().Contains("kept in memory only", LogSeverity::Warning));
  EXPECT_TRUE(PlayerPrefs::SecureFilePath().empty());
}

}  // namespace
}  // namespace fp::test

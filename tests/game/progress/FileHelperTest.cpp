// The saves folder and the whole-file envelope, against openssl: the encrypted
// form is DES-CBC over the byte-order mark and the UTF-8 text, raw.

#include "ProgressTestSupport.h"

#include "engine/io/Utf8.h"
#include "game/progress/CrytoHelper.h"
#include "game/progress/FileHelper.h"
#include "game/progress/Paths.h"

namespace fp::test {
namespace {

using game::FileHelper;
using game::Paths;

// This SetUp overrides the base one, so it has to call it explicitly, and does so before Open().
class Files : public PrefsFixture {
protected:
  void SetUp() override {
    PrefsFixture::SetUp();
    Open();
  }
  // Builds the expected path as text; it neither creates the file nor checks for it.
  std::string File(std::string_view name) const { return data() / name; }
};

TEST_F(Files, TheCipherIsTheBuildPassphraseAsKeyAndIv) {
  // Compared inside EXPECT_TRUE, so a failure prints the expression and not the key.
  EXPECT_TRUE(game::CrytoHelper::defaultPassPhrase() == kCipherKey);
  const OpenSslRun run = OpenSslDes(scratch, ToBytes("some text"), {});
  ASSERT_TRUE(run.ok) << run.diagnostics;
  // Key and IV are both fixed, so equal input gives equal output and the bytes can be compared
  // directly.
  EXPECT_EQ(game::CrytoHelper::Encrypt(ToBytes("some text")), run.output);
}

TEST_F(Files, AnEncryptedSaveGoesToTheEncNameAndOpenSslReadsIt) {
  const std::string text = "{\"m_Unlocked\":true, \"name\":\"Zoë\"}";
  ASSERT_TRUE(FileHelper::Save("Save_L01.json", text, true).ok());
  ASSERT_TRUE(Exists(File("Save_L01.enc")));
  EXPECT_FALSE(Exists(File("Save_L01.json")));
  const OpenSslRun run = OpenSslDes(scratch, ReadRaw(File("Save_L01.enc")), {"-d"});
  ASSERT_TRUE(run.ok) << run.diagnostics;
  EXPECT_EQ(AsString(run.output), std::string(Utf8::kBom) + text);

  const Expected<std::optional<std::string>> loaded = FileHelper::Load("Save_L01.json", true);
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  EXPECT_EQ(loaded.value(), text);
  const Expected<std::optional<std::string>> plain = FileHelper::Load("Save_L01.json", false);
  // A missing file is a successful load with no value, which callers must tell apart from a failed
  // one.
  ASSERT_TRUE(plain.ok());
  EXPECT_EQ(plain.value(), std::nullopt) << "without encryption it looks for the .json file itself";
}

TEST_F(Files, ReadsWhatOpenSslEncryptedWithOrWithoutTheMark) {
  // The mark is dropped when present but not required, so both inputs load as the same text.
  for (const std::string& plain : {std::string(Utf8::kBom) + "héllo", std::string("héllo")}) {
    const OpenSslRun run = OpenSslDes(scratch, ToBytes(plain), {});
    ASSERT_TRUE(run.ok) << run.diagnostics;
    WriteRaw(File("peer.enc"), run.output);
    const Expected<std::optional<std::string>> loaded = FileHelper::Load("peer.json", true);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_EQ(loaded.value(), "héllo");
  }
}

TEST_F(Files, PlainAndEmptyEnvelopes) {
  ASSERT_TRUE(FileHelper::Save("notes.txt", "abc", false).ok());
  // The literal is split because a hex escape takes as many hex digits as follow, and a, b and c
  // are hex digits.
  EXPECT_EQ(ReadRaw(File("notes.txt")), ToBytes("\xEF\xBB\xBF" "abc"));

  ASSERT_TRUE(FileHelper::Save("empty", "", true).ok());
  // DES works on 8-byte blocks and the padding adds at least one byte, so even empty input fills a
  // block.
  EXPECT_EQ(ReadRaw(File("empty.enc")).size(), 8u) << "an empty text is one block of padding";
  const Expected<std::optional<std::string>> loaded = FileHelper::Load("empty", true);
  ASSERT_TRUE(loaded.ok());
  // An empty save loads as an empty string, not as the nullopt of a missing file.
  EXPECT_EQ(loaded.value(), "");
}

// What follows the last dot of the file name is replaced. Dots in folder names do not count, a
// leading dot does (.hidden becomes .enc), and a name without a dot gets the extension appended.
TEST_F(Files, TheExtensionRule) {
  const struct {
    const char* path;
    const char* stored;
  } cases[] = {{"Save_L01.json", "Save_L01.enc"}, {"noext", "noext.enc"},         {"a.b.c", "a.b.enc"},
               {"dir.v2/name", "dir.v2/name.enc"}, {"dir/.hidden", "dir/.enc"}, {"x.enc", "x.enc"}};
  for (const auto& c : cases) EXPECT_EQ(FileHelper::FullPath(c.path, true), File(c.stored)) << c.path;
  EXPECT_EQ(FileHelper::FullPath("a.b.c", false), File("a.b.c"));
}

TEST_F(Files, ATruncatedFileFailsAndIsSetAsideOrReplacedByItsBackup) {
  ASSERT_TRUE(FileHelper::Save("Save_L02.json", "first", true).ok());
  Bytes cut = ReadRaw(File("Save_L02.enc"));
  // Dropping 3 bytes leaves a length that is no multiple of 8, which cannot be whole DES blocks.
  cut.resize(cut.size() - 3);
  WriteRaw(File("Save_L02.enc"), cut);
  const Expected<std::optional<std::string>> bad = FileHelper::Load("Save_L02.json", true);
  ASSERT_FALSE(bad.ok()) << "never partial text";
  EXPECT_NE(bad.error().find(File("Save_L02.enc")), std::string::npos) << bad.error();
  EXPECT_TRUE(log().Contains("Cannot load \"" + File("Save_L02.enc") + "\"", LogSeverity::Error));
  // The damaged bytes are kept unchanged under a new name, so they can still be examined.
  EXPECT_EQ(ReadRaw(File("Save_L02.enc.corrupt")), cut);

  // With a backup from an earlier save, the backup comes back.
  ASSERT_TRUE(FileHelper::Save("Save_L03.json", "older", true).ok());
  // The second save turns the first into the backup, so recovery gives "older"; the newer text is
  // lost with the damaged file.
  ASSERT_TRUE(FileHelper::Save("Save_L03.json", "newer", true).ok());
  WriteRaw(File("Save_L03.enc"), ToBytes("12345678"));  // one block, wrong padding
  const Expected<std::optional<std::string>> backup = FileHelper::Load("Save_L03.json", true);
  ASSERT_TRUE(backup.ok()) << backup.error();
  EXPECT_EQ(backup.value(), "older");
}

TEST_F(Files, TextThatIsNotUtf8IsRefusedBeforeAnythingIsWritten) {
  // C0 AF is an overlong form of the slash, which UTF-8 forbids.
  const Status s = FileHelper::Save("bad.json", "a\xC0\xAF", true);
  EXPECT_FALSE(s.ok());
  EXPECT_NE(s.error().find("UTF-8"), std::string::npos) << s.error();
  EXPECT_FALSE(Exists(File("bad.enc")));
}

TEST_F(Files, TheSavesFolderIsTheDataFolderAndComesBackWhenDeleted) {
  EXPECT_EQ(Paths::savesPath(), data().path());
  std::filesystem::remove_all(data().path());
  // Asking for the path makes the folder again, so the directory check below has to come after
  // this call.
  EXPECT_EQ(Paths::savesPath(), data().path());
  EXPECT_TRUE(std::filesystem::is_directory(data().path()));
  ASSERT_TRUE(FileHelper::Save("deep/er/record.json", "x", true).ok()) << "folders are made as needed";
  EXPECT_TRUE(Exists(File("deep/er/record.enc")));
}

}  // namespace
}  // namespace fp::test

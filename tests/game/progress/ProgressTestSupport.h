#pragma once
// Shared pieces of the progress tests: a test world on a fresh data folder, the
// openssl peer over the files the game writes, and records compared as sets.

#include "tests/io/IoTestSupport.h"
#include "tests/io/OpenSsl.h"
#include "tests/support/TestWorld.h"

#include "game/progress/PlayerPrefs.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace fp::test {

inline std::string AsString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The records of a preferences text, as a set: their order is free.
inline std::multiset<std::string> Records(std::string_view text) {
  std::multiset<std::string> out;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t at = text.find(" ; ", pos);
    if (at == std::string_view::npos) at = text.size();
    if (at > pos) out.emplace(text.substr(pos, at - pos));
    pos = at + 3;
  }
  return out;
}

// What openssl makes of the secure preferences file (Base64, one line).
inline std::string OpenSslReadsPrefs(const TempFolder& scratch, const std::string& file) {
  const OpenSslRun run = OpenSslDes(scratch, ReadRaw(file), {"-d", "-base64", "-A"});
  EXPECT_TRUE(run.ok) << run.diagnostics;
  return AsString(run.output);
}

// The secure preferences file for `text`, made by openssl.
inline Bytes OpenSslWritesPrefs(const TempFolder& scratch, std::string_view text) {
  const OpenSslRun run = OpenSslDes(scratch, ToBytes(text), {"-base64", "-A"});
  EXPECT_TRUE(run.ok) << run.diagnostics;
  return run.output;
}

inline bool Exists(const std::string& path) { return std::filesystem::exists(path); }

// A data folder that outlives the worlds opened on it, so a test can save in
// one context and load in the next.
class PrefsFixture : public ::testing::Test {
public:
  PrefsFixture() { folder_.emplace(); }

  // The files are checked against openssl with the game's default key.
  void SetUp() override {
    if (!FLAGPEAK_CIPHER_PASSPHRASE_IS_DEFAULT) GTEST_SKIP() << "built with a non-default FLAGPEAK_CIPHER_PASSPHRASE";
  }

  const TempFolder& data() const { return *folder_; }
  std::string Secure() const { return data() / "EncryptedPlayerPrefs.enc"; }
  std::string Plain() const { return data() / "PlayerPrefs.txt"; }

  // A new context on the folder; the previous one ends first (its statics reset).
  TestWorld& Open() {
    world.reset();
    WorldOptions options;
    options.dataDir = data().path();
    world = std::make_unique<TestWorld>(options);
    return *world;
  }
  void Close() { world.reset(); }
  // Ends the context and starts over on an empty folder.
  void FreshFolder() {
    Close();
    folder_.reset();
    folder_.emplace();
  }
  LogCapture& log() { return world->log(); }

  TempFolder scratch;  // openssl's files, kept out of the data folder
  std::unique_ptr<TestWorld> world;

private:
  std::optional<TempFolder> folder_;
};

}  // namespace fp::test

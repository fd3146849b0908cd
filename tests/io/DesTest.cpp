// The save cipher against the openssl command-line tool, in both directions, raw
// and Base64-wrapped, and its refusals of damaged input.

#include "OpenSsl.h"

#include "engine/io/Base64.h"
#include "engine/io/CipherPassphrase.h"
#include "engine/io/Des.h"

namespace fp::test {
namespace {

// Runs the save cipher and the openssl tool over the same plaintexts and requires equal bytes, so
// a mistake shared by Encrypt and Decrypt cannot cancel itself out. Each plaintext is encrypted
// here and decrypted by openssl, then the other way round, first raw and then through Base64.
// Damaged ciphertext made from openssl's output must be refused with a fitting reason. One 8-byte
// value is passed as both the second and third argument of the cipher calls.
constexpr Des::Key Key() { return kCipherKey; }

Bytes Encrypt(const Bytes& plain) { return Des::Encrypt(plain, Key(), Key()); }

struct Plaintext {
  const char* name;
  Bytes bytes;
};

// Lengths 0, 1, 7, 8 and 9 lie around the 8-byte block, where padding goes from filling a block to
// adding one. The padding-like text is 12 bytes ending in eight 0x08, so removing padding twice
// would eat real data.
std::vector<Plaintext> Plaintexts() {
  Bytes all(256);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<uint8_t>(i);
  return {
      {"empty", {}},
      {"one byte", ToBytes("a")},
      {"one short of a block", ToBytes("1234567")},
      {"one block", ToBytes("12345678")},
      {"one past a block", ToBytes("123456789")},
      {"padding-like tail", {'x', 0x01, 0x02, 0x02, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08}},
      {"every byte value", all},
      {"text with a byte-order mark", ToBytes("\xEF\xBB\xBF{\"Music\":0.5,\"Name\":\"Zo\xC3\xAB\"}\n")},
      {"random 5000 bytes", RandomBytes(5000, 7)},
  };
}

TEST(Des, MatchesOpenSslInBothDirections) {
  TempFolder folder;
  for (const Plaintext& p : Plaintexts()) {
    SCOPED_TRACE(p.name);
    const Bytes ours = Encrypt(p.bytes);
    // Padding adds 1 to 8 bytes, never none: 7 bytes give (7 / 8 + 1) * 8 = 8, while 8 bytes give
    // 16.
    EXPECT_EQ(ours.size(), (p.bytes.size() / 8 + 1) * 8);

    const OpenSslRun decrypted = OpenSslDes(folder, ours, {"-d"});
    ASSERT_TRUE(decrypted.ok) << decrypted.diagnostics;
    EXPECT_EQ(decrypted.output, p.bytes);

    const OpenSslRun encrypted = OpenSslDes(folder, p.bytes, {"-e"});
    ASSERT_TRUE(encrypted.ok) << encrypted.diagnostics;
    EXPECT_EQ(encrypted.output, ours);
    const Expected<Bytes> back = Des::Decrypt(encrypted.output, Key(), Key());
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back.value(), p.bytes);
  }
}

TEST(Des, Base64WrappedMatchesOpenSslInBothDirections) {
  TempFolder folder;
  for (const Plaintext& p : Plaintexts()) {
    SCOPED_TRACE(p.name);
    // With -A openssl handles the Base64 as one line instead of broken into several.
    const OpenSslRun decrypted = OpenSslDes(folder, ToBytes(Base64::Encode(Encrypt(p.bytes))), {"-d", "-base64", "-A"});
    ASSERT_TRUE(decrypted.ok) << decrypted.diagnostics;
    EXPECT_EQ(decrypted.output, p.bytes);

    const OpenSslRun encrypted = OpenSslDes(folder, p.bytes, {"-e", "-base64", "-A"});
    ASSERT_TRUE(encrypted.ok) << encrypted.diagnostics;
    const Expected<Bytes> unwrapped =
        Base64::Decode(std::string_view(reinterpret_cast<const char*>(encrypted.output.data()), encrypted.output.size()));
    ASSERT_TRUE(unwrapped.ok()) << unwrapped.error();
    const Expected<Bytes> back = Des::Decrypt(unwrapped.value(), Key(), Key());
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back.value(), p.bytes);
  }
}

TEST(Des, RejectsDamagedCiphertext) {
  TempFolder folder;
  const OpenSslRun good = OpenSslDes(folder, ToBytes("twenty letters here."), {"-e"});
  ASSERT_TRUE(good.ok) << good.diagnostics;
  // Twenty letters pad to three blocks, so the cuts below at 20 and 16 bytes fall inside a block
  // and on a boundary.
  ASSERT_EQ(good.output.size(), 24u);
  const auto truncated = [&](size_t size) { return Bytes(good.output.begin(), good.output.begin() + size); };

  // Blocks whose decrypted tail is not PKCS#7, made by openssl without padding.
  const auto withTail = [&](Bytes tail) {
    // Fills up to exactly one block, which -nopad needs. The tail must not exceed 8 bytes, or the
    // unsigned subtraction would wrap round.
    Bytes block(8 - tail.size(), 'p');
    block.insert(block.end(), tail.begin(), tail.end());
    const OpenSslRun run = OpenSslDes(folder, block, {"-e", "-nopad"});
    EXPECT_TRUE(run.ok) << run.diagnostics;
    return run.output;
  };

  struct Case {
    const char* name;
    Bytes cipher;
    const char* reason;
  };
  // Empty input is refused although 0 is a multiple of 8, since even an empty plaintext encrypts
  // to one block. The cut at 16 leaves "etters h" as the last block, whose final 'h' (0x68) is no
  // pad length from 1 to 8.
  const Case cases[] = {
      {"empty", {}, "multiple of 8"},
      {"seven bytes", Bytes(7, 0x41), "multiple of 8"},
      {"nine bytes", Bytes(9, 0x41), "multiple of 8"},
      {"file cut inside a block", truncated(20), "multiple of 8"},
      {"file cut at a block boundary", truncated(16), "padding"},
      {"pad byte zero", withTail({0x00}), "padding"},
      {"pad byte nine", withTail({0x09}), "padding"},
      {"pad byte 0xFF", withTail({0xFF}), "padding"},
      {"pad bytes disagree", withTail({0x02, 0x03, 0x03}), "padding"},
      {"full pad block with one wrong byte", withTail({0x07, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08}), "padding"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Expected<Bytes> r = Des::Decrypt(c.cipher, Key(), Key());
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().find(c.reason), std::string::npos) << r.error();
  }
}

TEST(CipherPassphrase, DefaultBuildSettingIsTheGamesPassphrase) {
#if FLAGPEAK_CIPHER_PASSPHRASE_IS_DEFAULT
  // Compared without printing: the passphrase stays out of test logs too.
  const std::array<uint8_t, 8> passphrase = CipherPassphrase();
  EXPECT_TRUE(passphrase == kCipherKey)
      << "FLAGPEAK_CIPHER_PASSPHRASE at its default did not reach the code as 516d37247652326b";
#else
  // Skipping shows in the results that nothing was compared; an empty body would count as a pass.
  GTEST_SKIP() << "built with a non-default FLAGPEAK_CIPHER_PASSPHRASE";
#endif
}

}  // namespace
}  // namespace fp::test

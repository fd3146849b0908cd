/*
 * Checks Base64 in both directions: fixed pairs, then round trips of every length from 0 to 100,
 * then trailing line ends, and last the text that Decode must refuse. Decode reports failure
 * through its Expected result, so ok() is asserted before the value or the error is examined.
 */
#include "IoTestSupport.h"

#include "engine/io/Base64.h"

namespace fp::test {
namespace {

TEST(Base64, EncodesAndDecodesKnownVectors) {
  struct Case {
    Bytes bytes;
    const char* text;
  };
  // One to six bytes go twice through the padding cycle: two '=', one, none.
  const Case cases[] = {
      {{}, ""},
      {ToBytes("f"), "Zg=="},
      {ToBytes("fo"), "Zm8="},
      {ToBytes("foo"), "Zm9v"},
      {ToBytes("foob"), "Zm9vYg=="},
      {ToBytes("fooba"), "Zm9vYmE="},
      {ToBytes("foobar"), "Zm9vYmFy"},
      {{0xFB, 0xEF, 0xFF}, "++//"},  // the two non-alphanumeric letters of the alphabet
      {{0x00, 0x00, 0x00, 0x00}, "AAAAAA=="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Base64::Encode(c.bytes), c.text);
    const Expected<Bytes> decoded = Base64::Decode(c.text);
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    EXPECT_EQ(decoded.value(), c.bytes);
  }
}

TEST(Base64, RoundTripsEveryLengthAcrossPaddingCases) {
  for (size_t size = 0; size <= 100; ++size) {
    const Bytes bytes = RandomBytes(size, static_cast<uint32_t>(size));
    const std::string text = Base64::Encode(bytes);
    // Integer division rounds up to whole groups of four characters: 4 bytes give 6 / 3 * 4 = 8.
    ASSERT_EQ(text.size(), (size + 2) / 3 * 4);
    const Expected<Bytes> decoded = Base64::Decode(text);
    ASSERT_TRUE(decoded.ok()) << "size " << size << ": " << decoded.error();
    EXPECT_EQ(decoded.value(), bytes) << "size " << size;
  }
}

TEST(Base64, IgnoresLineEndsAtTheEndOnly) {
  const std::pair<const char*, const char*> cases[] = {{"Zm9v\n", "foo"}, {"Zm9v\r\n", "foo"}, {"Zm9vYg==\n", "foob"}, {"\n", ""}};
  for (const auto& [text, plain] : cases) {
    const Expected<Bytes> decoded = Base64::Decode(text);
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    EXPECT_EQ(decoded.value(), ToBytes(plain));
  }
  // Refused although the break falls between two complete groups.
  EXPECT_FALSE(Base64::Decode("Zm9v\nYmFy").ok());
}

TEST(Base64, RejectsMalformedText) {
  struct Case {
    const char* name;
    // A std::string, since a C string would end at the NUL case's embedded zero.
    std::string text;
    const char* reason;
  };
  // Where text has two faults, the reason shows which is reported: "Zm 9v" has five characters, so
  // its length is named, not its space. In "Zh==" the 'h' is 33, binary 100001; one byte uses only
  // its top two bits, so the last 1 is surplus.
  const Case cases[] = {
      {"length 1", "Z", "multiple of 4"},
      {"length 3", "Zm9", "multiple of 4"},
      {"padding making a wrong length", "Zg=", "multiple of 4"},
      {"three padding characters", "Z===", "two '='"},
      {"only padding", "====", "two '='"},
      {"padding inside", "Zg==Zm9v", "bad character 0x3D at offset 2"},
      {"padding first", "=Zm9", "bad character 0x3D at offset 0"},
      {"space inside", "Zm 9v", "multiple of 4"},
      {"space in place of a letter", "Zm 9", "bad character 0x20 at offset 2"},
      {"URL-safe alphabet", "-_-_", "bad character 0x2D at offset 0"},
      {"non-ASCII byte", "Zm9\xC3", "bad character 0xC3 at offset 3"},
      {"NUL byte", std::string("Zm\0v", 4), "bad character 0x00 at offset 2"},
      {"unused bits set before two '='", "Zh==", "bits set beyond the data"},
      {"unused bits set before one '='", "Zm9=", "bits set beyond the data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Expected<Bytes> decoded = Base64::Decode(c.text);
    ASSERT_FALSE(decoded.ok());
    EXPECT_NE(decoded.error().find(c.reason), std::string::npos) << decoded.error();
  }
}

}  // namespace
}  // namespace fp::test

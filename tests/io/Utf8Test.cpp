/*
 * Checks UTF-8 validation and byte order mark handling against literal byte strings. The validity
 * tables sit on both sides of limits, such as U+10FFFF accepted and the next code point refused,
 * and the mark tests cover absent, partial, single and doubled marks.
 */
#include "IoTestSupport.h"

#include "engine/io/Utf8.h"

namespace fp::test {
namespace {

TEST(Utf8, AcceptsWellFormedText) {
  for (const char* text : {"", "plain ASCII", "caf\xC3\xA9", "\xE2\x82\xAC 5", "\xF0\x9D\x84\x9E", "\xEF\xBB\xBFmarked",
                           "\xED\x9F\xBF",        // U+D7FF, just below the surrogates
                           "\xEE\x80\x80",        // U+E000, just above them
                           "\xF4\x8F\xBF\xBF"}) {  // U+10FFFF, the last code point
    EXPECT_TRUE(Utf8::IsValid(text)) << text;
  }
}

TEST(Utf8, FindsTheFirstMalformedSequence) {
  struct Case {
    const char* name;
    std::string_view text;
    // Where the broken sequence starts, not the byte that breaks it: in E2 82 x the x at index 2
    // is at fault, yet 0 is expected. Well-formed text before it counts, so C3 A9 C3 ( gives 2.
    size_t offset;
  };
  const Case cases[] = {
      {"lone continuation byte", "ab\x80", 2},
      {"overlong two-byte form", "\xC0\xAF", 0},
      {"overlong two-byte lead C1", "\xC1\xBF", 0},
      {"overlong three-byte form", "x\xE0\x80\xAF", 1},
      {"overlong four-byte form", "\xF0\x80\x80\xAF", 0},
      {"surrogate", "ok\xED\xA0\x80", 2},
      {"above U+10FFFF", "\xF4\x90\x80\x80", 0},
      {"lead byte F5", "\xF5\x80\x80\x80", 0},
      {"byte FF", "\xFF", 0},
      {"truncated at the end", "\xE2\x82", 0},
      {"ASCII where a continuation belongs", "\xE2\x82x", 0},
      {"second sequence broken", "\xC3\xA9\xC3(", 2},
      {"truncated four-byte form", "a\xF0\x9D\x84", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(Utf8::IsValid(c.text));
    EXPECT_EQ(Utf8::FirstInvalidByte(c.text), c.offset);
  }
}

TEST(Utf8, StripsAndAddsTheByteOrderMark) {
  const std::string_view marked = "\xEF\xBB\xBFtext";
  EXPECT_TRUE(Utf8::HasBom(marked));
  EXPECT_EQ(Utf8::StripBom(marked), "text");
  EXPECT_EQ(Utf8::StripBom("text"), "text");
  EXPECT_EQ(Utf8::StripBom("\xEF\xBBtext"), "\xEF\xBBtext");  // a partial mark is content
  EXPECT_EQ(Utf8::StripBom("\xEF\xBB\xBF"), "");
  EXPECT_EQ(Utf8::StripBom("\xEF\xBB\xBF\xEF\xBB\xBFx"), "\xEF\xBB\xBFx");  // one mark only

  EXPECT_EQ(Utf8::AddBom("text"), marked);
  // Adding is idempotent: text that already starts with the mark comes back with one, not two.
  EXPECT_EQ(Utf8::AddBom(marked), marked);
  EXPECT_EQ(Utf8::AddBom(""), Utf8::kBom);
}

}  // namespace
}  // namespace fp::test

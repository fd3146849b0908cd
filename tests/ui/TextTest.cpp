// Rich-text tags (well-formed, nested, malformed shown literally) and text layout:
// wrapping, forced breaks, alignment, truncation, whole-pixel glyphs at 1x and 2x.

#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextGenerator.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fp::test {
namespace {

// Joins the text of the runs and drops their styles, which leaves the characters a reader would
// see, in UTF-8 like the test literals.
std::string Plain(const std::vector<TextRun>& runs) {
  std::string s;
  for (const TextRun& r : runs) s += EncodeUtf8(r.text);
  return s;
}

TEST(RichText, TagsAndMalformedTags) {
  struct Case {
    const char* source;
    const char* shown;  // the characters drawn
    // Number of styled pieces. Literal tags do not split a run: "stray</b> close" stays one.
    size_t runs;
  };
  // A rejected opening tag leaves its closing tag without a partner, so both are shown. In the
  // crossed case </i> does close the <i>, while <b> stays open to the end and is shown too: "<b>"
  // is one run and the italic "crossed</b>" the other.
  const Case cases[] = {
      {"a<b>b</b>c", "abc", 3},
      {"<b><i>x</i></b>", "x", 1},
      {"<b>unclosed", "<b>unclosed", 1},
      {"stray</b> close", "stray</b> close", 1},
      {"<b><i>crossed</b></i>", "<b>crossed</b>", 2},  // </b> does not close the inner <i>
      {"<color=#ff000080>r</color>", "r", 1},
      {"<color=red>r</color>", "r", 1},
      {"<color=nope>r</color>", "<color=nope>r</color>", 1},
      {"<color=#12345>r</color>", "<color=#12345>r</color>", 1},
      {"<size=20>s</size>", "s", 1},
      {"<size=0>s</size>", "<size=0>s</size>", 1},
      {"<size=x>s</size>", "<size=x>s</size>", 1},
      {"<u>under</u>", "<u>under</u>", 1},
      {"1 < 2 > 0 <b", "1 < 2 > 0 <b", 1},
      {"<b=1>v</b>", "<b=1>v</b>", 1},
      {"ação <i>é</i>", "ação é", 2},
  };
  for (const Case& c : cases) {
    auto runs = ParseRichText(c.source);
    EXPECT_EQ(Plain(runs), c.shown) << c.source;
    EXPECT_EQ(runs.size(), c.runs) << c.source;
  }
  // Three nested tags around one letter give a single run carrying all three styles. The alpha
  // byte 80 is 128 of 255, about 0.502.
  auto runs = ParseRichText("<color=#ff000080><size=20><b>x</b></size></color>");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_TRUE(runs[0].bold && runs[0].hasColor);
  EXPECT_FLOAT_EQ(runs[0].size, 20);
  EXPECT_NEAR(runs[0].color.a, 128 / 255.0f, 1e-6f);
  // Passing false turns tag parsing off, so even well-formed tags are shown.
  EXPECT_EQ(Plain(ParseRichText("<b>x</b>", false)), "<b>x</b>");
  // The byte ff is never valid in UTF-8 and c3 starts a two-byte sequence that is cut off here;
  // each becomes U+FFFD. The literal is split because the b would otherwise be read as another hex
  // digit of the escape.
  EXPECT_EQ(DecodeUtf8("a\xff" "b\xc3"), (std::u32string{U'a', 0xFFFD, U'b', 0xFFFD}));
}

class TextLayoutTest : public ::testing::Test {
protected:
  // Declared before the font so that the world exists when Font::Default() runs.
  TestWorld world;
  Font* font = Font::Default();
  // Leaves wrapping, overflow and alignment at their defaults, which the tests below rely on for
  // wrapping and truncation.
  TextSettings Settings(float ppu = 1) {
    TextSettings s;
    s.font = font;
    s.fontSize = 20;
    s.pixelsPerUnit = ppu;
    return s;
  }
};

TEST_F(TextLayoutTest, DefaultFontHasLatinWithAccents) {
  ASSERT_TRUE(font->valid());
  for (char32_t c : std::u32string(U"AaÇçÃãÉéÊêÍíÓóÔôÕõÚúÀà"))
    EXPECT_TRUE(font->Glyph(c, 20, FontStyle::Normal).found) << uint32_t(c);
  EXPECT_GT(font->Glyph(U'W', 20, FontStyle::Bold).advance, font->Glyph(U'W', 20, FontStyle::Normal).advance);
}

TEST_F(TextLayoutTest, WrapsAtSpacesBreaksLongWordsAndHonoursLineFeeds) {
  const Rect rect(0, 0, 120, 400);
  TextLayout l = TextGenerator::Layout("one two three four five six", rect, Settings());
  ASSERT_GT(l.lines.size(), 1u);
  for (const TextLine& line : l.lines) {
    EXPECT_LE(line.width, rect.width + 0.01f);
    EXPECT_NE(line.text.front(), U' ');
  }
  // No line starts with a space, so the joined text can only equal the source if the space at each
  // break stays at the end of the line before it.
  std::u32string joined;
  for (const TextLine& line : l.lines) joined += line.text;
  EXPECT_EQ(EncodeUtf8(joined), "one two three four five six");  // nothing lost but break spaces

  // There is no space to break at, so the word itself has to be split to fit 60 units.
  l = TextGenerator::Layout("abcdefghijklmnopqrstuvwxyz", Rect(0, 0, 60, 400), Settings());
  EXPECT_GT(l.lines.size(), 2u);
  for (const TextLine& line : l.lines) EXPECT_LE(line.width, 60.01f);

  // The two feeds in a row make an empty line of their own: "a", "b", "", "c".
  l = TextGenerator::Layout("a\nb\n\nc", rect, Settings());
  ASSERT_EQ(l.lines.size(), 4u);
  EXPECT_TRUE(l.lines[2].text.empty());

  TextSettings over = Settings();
  over.horizontalOverflow = HorizontalWrapMode::Overflow;
  l = TextGenerator::Layout("one two three four five six", rect, over);
  EXPECT_EQ(l.lines.size(), 1u);
}

TEST_F(TextLayoutTest, AlignmentAndTruncation) {
  // Centred on the origin, with x from -100 to 100 and y from -50 to 50, so a centred text has its
  // middle near 0.
  const Rect rect(-100, -50, 200, 100);
  TextSettings s = Settings();
  s.alignment = TextAnchor::UpperRight;
  TextLayout l = TextGenerator::Layout("Hi", rect, s);
  ASSERT_EQ(l.glyphs.size(), 2u);
  EXPECT_NEAR(l.glyphs.back().rect.xMax(), rect.xMax(), 3);  // the i's side bearing
  EXPECT_GT(l.glyphs.front().rect.yMax(), rect.yMax() - 20);
  s.alignment = TextAnchor::MiddleCenter;
  l = TextGenerator::Layout("Hi", rect, s);
  float mid = (l.glyphs.front().rect.xMin() + l.glyphs.back().rect.xMax()) / 2;
  EXPECT_NEAR(mid, 0, 3);
  // The line's top is below the rect's top and its bottom above the rect's bottom, so there is
  // room left on both sides.
  EXPECT_LT(l.lines[0].top, rect.yMax());
  EXPECT_GT(l.lines[0].top - float(font->Metrics(20, FontStyle::Normal).lineHeight), rect.yMin());
  s.alignment = TextAnchor::LowerLeft;
  l = TextGenerator::Layout("Hi", rect, s);
  EXPECT_NEAR(l.glyphs.front().rect.xMin(), rect.xMin(), 3);
  EXPECT_LT(l.glyphs.front().rect.yMin(), rect.yMin() + 20);

  // Eight lines at size 20 do not fit in 100 units, so the default settings drop the last ones.
  l = TextGenerator::Layout("1\n2\n3\n4\n5\n6\n7\n8", rect, Settings());
  EXPECT_TRUE(l.truncated);
  EXPECT_LT(l.lines.size(), 8u);
  EXPECT_GE(l.lines.back().baseline, rect.yMin());
  TextSettings v = Settings();
  v.verticalOverflow = VerticalWrapMode::Overflow;
  l = TextGenerator::Layout("1\n2\n3\n4\n5\n6\n7\n8", rect, v);
  EXPECT_EQ(l.lines.size(), 8u);
}

TEST_F(TextLayoutTest, GlyphsSitOnWholePixelsAndRasteriseAtTheFinalSize) {
  const Rect rect(-100.5f, -40, 201, 80);  // a half-pixel origin, as a centred odd-sized rect has
  for (float ppu : {1.0f, 2.0f}) {
    TextLayout l = TextGenerator::Layout("Ação <b>pão</b>", rect, Settings(ppu));
    ASSERT_FALSE(l.glyphs.empty());
    for (const TextGlyphQuad& q : l.glyphs) {
      // Offsets from the rect's corner are whole pixels; sizes are the bitmap's.
      float dx = (q.rect.x - rect.x) * ppu, dy = (rect.yMax() - q.rect.yMax()) * ppu;
      // Measured from the corner because the origin is fractional: a glyph at x = -98.5 is 2 whole
      // pixels in at 1x.
      EXPECT_NEAR(dx, std::round(dx), 1e-3f);
      EXPECT_NEAR(dy, std::round(dy), 1e-3f);
      float w = q.rect.width * ppu;
      EXPECT_NEAR(w, std::round(w), 1e-3f);
    }
  }
  // At 2x the glyphs are rasterised twice as large, not scaled.
  TextLayout one = TextGenerator::Layout("H", rect, Settings(1)), two = TextGenerator::Layout("H", rect, Settings(2));
  // Both heights are in layout units, so they should nearly agree; the margin covers each bitmap
  // being rounded to whole pixels at its own size.
  EXPECT_NEAR(two.glyphs[0].rect.height * 2, one.glyphs[0].rect.height * 2, 2.5f);
  EXPECT_GT(font->Glyph(U'H', 40, FontStyle::Normal).height, 2 * font->Glyph(U'H', 20, FontStyle::Normal).height - 2);
}

}  // namespace
}  // namespace fp::test

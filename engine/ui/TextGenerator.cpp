/*
 * Turns rich text into positioned glyph quads and line records, then into mesh vertices. Layout
 * flattens the styled runs into one character array, breaks it into index spans, sizes and
 * truncates the lines, and finally places the glyphs. Work is done in whole pixels measured down
 * from the rect's top left, and is converted to y-up units only on output. Preferred sizes cover
 * the full text even when lines are dropped.
 */
#include "engine/ui/TextGenerator.h"

#include "engine/render/Texture2D.h"
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cmath>

namespace fp {

namespace {

struct Char {
  char32_t cp;
  int px;  // pixel size
  FontStyle style;
  Color32 color;
  int advance = 0;
};

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Bit 1 is bold and bit 2 italic, so a tag can add to the base style but not remove from it.
FontStyle Combine(FontStyle base, bool bold, bool italic) {
  int v = int(base) | (bold ? 1 : 0) | (italic ? 2 : 0);
  return FontStyle(v);
}

}  // namespace

TextLayout TextGenerator::Layout(const std::string& text, const Rect& rect, const TextSettings& s) {
  TextLayout out;
  Font* font = s.font;
  if (!font || !font->valid() || s.fontSize <= 0) return out;
  float ppu = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 1;
  // Rounds to whole pixels, at least 1: size 14 at 1.5 pixels per unit gives 21.
  auto pxOf = [&](float size) { return std::max(1, int(std::lround(size * ppu))); };
  Color32 base = ToColor32(s.color);

  // Characters with their pixel size, style and colour.
  std::vector<Char> chars;
  for (const TextRun& run : ParseRichText(text, s.richText)) {
    int px = pxOf(run.size > 0 ? run.size : float(s.fontSize));
    FontStyle st = Combine(s.fontStyle, run.bold, run.italic);
    // A tag's colour replaces the base colour but is still faded by its alpha: 0.5 under a base of
    // 0.5 gives 0.25.
    Color32 c = run.hasColor ? ToColor32({run.color.r, run.color.g, run.color.b, run.color.a * s.color.a}) : base;
    for (char32_t cp : run.text) {
      // Dropped so that a CR LF pair makes one line break.
      if (cp == U'\r') continue;
      Char ch{cp, px, st, c};
      // A tab advances by four spaces. A newline requests no glyph and keeps advance 0.
      if (cp != U'\n') ch.advance = font->Glyph(cp == U'\t' ? U' ' : cp, px, st).advance * (cp == U'\t' ? 4 : 1);
      chars.push_back(ch);
    }
  }
  // The small tolerance keeps a width such as 99.995 from flooring to 99. Without wrapping the
  // limit is too large to reach in practice.
  int wrapWidth = s.horizontalOverflow == HorizontalWrapMode::Wrap ? int(std::floor(rect.width * ppu + 0.01f)) : 1 << 30;

  // Break into lines: [begin, end) of chars, trailing spaces not counted in width.
  struct Span {
    size_t begin, end;
    int width;
  };
  std::vector<Span> spans;
  int unwrappedMax = 0;
  {
    size_t lineStart = 0;
    int width = 0, unwrapped = 0;
    size_t lastBreak = std::string::npos;  // index after a space where the line may break
    for (size_t i = 0; i < chars.size(); ++i) {
      const Char& ch = chars[i];
      if (ch.cp == U'\n') {
        spans.push_back({lineStart, i, width});
        unwrappedMax = std::max(unwrappedMax, unwrapped);
        lineStart = i + 1, width = 0, unwrapped = 0, lastBreak = std::string::npos;
        continue;
      }
      unwrapped += ch.advance;
      // Spaces never trigger a wrap themselves; they may hang past the edge and are trimmed below.
      if (IsSpace(ch.cp)) {
        width += ch.advance;
        lastBreak = i + 1;
        continue;
      }
      // With 10-pixel characters and a limit of 50, "ab cdef" overflows at "e": the line is cut
      // after the space and "cd" is carried over with width 20. Without a space the cut falls
      // before the overflowing character. The i > lineStart test lets a character wider than the
      // limit stand alone instead of producing empty lines.
      if (width + ch.advance > wrapWidth && i > lineStart) {
        size_t cut = lastBreak != std::string::npos && lastBreak > lineStart ? lastBreak : i;
        int w = 0;
        for (size_t k = lineStart; k < cut; ++k) w += chars[k].advance;
        spans.push_back({lineStart, cut, w});
        lineStart = cut;
        while (lineStart < i && IsSpace(chars[lineStart].cp)) ++lineStart;
        width = 0;
        for (size_t k = lineStart; k < i; ++k) width += chars[k].advance;
        lastBreak = std::string::npos;
      }
      width += ch.advance;
    }
    // Runs even when no characters remain, so empty text or a final newline still yields a line
    // with height.
    spans.push_back({lineStart, chars.size(), width});
    unwrappedMax = std::max(unwrappedMax, unwrapped);
  }
  // Only the width shrinks, for alignment; the span keeps its spaces.
  for (Span& sp : spans) {  // trailing spaces take no room
    size_t e = sp.end;
    while (e > sp.begin && IsSpace(chars[e - 1].cp)) sp.width -= chars[--e].advance;
  }

  // Line heights from the largest size on each line.
  FontMetrics baseM = font->Metrics(pxOf(float(s.fontSize)), s.fontStyle);
  struct LineBox {
    int ascender, height;
  };
  std::vector<LineBox> boxes;
  int total = 0;
  for (const Span& sp : spans) {
    // Starting from the base font means empty lines have height and smaller runs do not shrink a
    // line.
    FontMetrics m = baseM;
    for (size_t k = sp.begin; k < sp.end; ++k)
      if (chars[k].px != pxOf(float(s.fontSize))) {
        FontMetrics mk = font->Metrics(chars[k].px, chars[k].style);
        if (mk.lineHeight > m.lineHeight) m = mk;
      }
    int h = int(std::lround(m.lineHeight * s.lineSpacing));
    boxes.push_back({m.ascender, h});
    total += h;
  }
  int rectW = int(std::lround(rect.width * ppu)), rectH = int(std::lround(rect.height * ppu));
  // Keep whole lines that fit.
  size_t keep = spans.size();
  if (s.verticalOverflow == VerticalWrapMode::Truncate) {
    int used = 0;
    keep = 0;
    for (const LineBox& b : boxes) {
      // Allows one pixel of rounding slack: lines of 16 in a 47-pixel rect keep three, but in a
      // 40-pixel rect only two.
      if (used + b.height > rectH + 1) break;
      used += b.height;
      ++keep;
    }
    out.truncated = keep < spans.size();
    // Alignment then uses the height of the kept lines only.
    total = used;
  }
  // Alignment values run row by row in threes: 4 gives column 1 and row 1, the centre.
  int col = int(s.alignment) % 3, row = int(s.alignment) / 3;
  int y0 = row == 0 ? 0 : row == 1 ? (rectH - total) / 2 : rectH - total;  // from the top, pixels

  Texture2D* atlas = font->atlas();
  float aw = atlas ? float(atlas->width()) : 1, ah = atlas ? float(atlas->height()) : 1;
  float left = rect.xMin(), top = rect.yMax();
  int penY = y0;
  for (size_t li = 0; li < keep; ++li) {
    const Span& sp = spans[li];
    int x = col == 0 ? 0 : col == 1 ? (rectW - sp.width) / 2 : rectW - sp.width;
    int baseline = penY + boxes[li].ascender;
    TextLine line;
    line.firstGlyph = int(out.glyphs.size());
    line.width = sp.width / ppu;
    line.top = top - penY / ppu;
    line.baseline = top - baseline / ppu;
    for (size_t k = sp.begin; k < sp.end; ++k) {
      const Char& ch = chars[k];
      line.text.push_back(ch.cp);
      if (!IsSpace(ch.cp)) {
        const GlyphInfo& g = font->Glyph(ch.cp, ch.px, ch.style);
        if (g.width > 0 && g.height > 0) {
          TextGlyphQuad q;
          q.codePoint = ch.cp;
          int gx = x + g.bearingX, gy = baseline - g.bearingY;  // top-left, pixels from the rect's top left
          // The rect starts at its bottom edge: with top 50, 2 pixels per unit, gy 10 and height
          // 6, it spans 42 to 45.
          q.rect = Rect(left + gx / ppu, top - (gy + g.height) / ppu, g.width / ppu, g.height / ppu);
          // Atlas rows count from the top while v runs upwards, hence the flip: a 16-pixel glyph
          // at row 0 of a 256-pixel atlas gets v from 0.9375 to 1.
          q.uv = {g.atlasX / aw, 1 - (g.atlasY + g.height) / ah, (g.atlasX + g.width) / aw, 1 - g.atlasY / ah};
          q.color = ch.color;
          out.glyphs.push_back(q);
        }
      }
      x += ch.advance;
      // Kerning applies only within one size and style, since the lookup takes a single pair of
      // them.
      if (k + 1 < sp.end && ch.px == chars[k + 1].px && ch.style == chars[k + 1].style)
        x += font->Kerning(ch.cp, chars[k + 1].cp, ch.px, ch.style);
    }
    line.glyphCount = int(out.glyphs.size()) - line.firstGlyph;
    out.lines.push_back(std::move(line));
    penY += boxes[li].height;
  }
  int fullH = 0;
  // Sums every line, not just the kept ones, so a truncated text still reports the height it
  // needs.
  for (const LineBox& b : boxes) fullH += b.height;
  out.preferredWidth = unwrappedMax / ppu;
  out.preferredHeight = fullH / ppu;
  return out;
}

void TextGenerator::ToMesh(const TextLayout& layout, UIMesh& mesh) {
  // Appends to what the mesh already holds, reserving six vertices for each quad.
  mesh.vertices.reserve(mesh.vertices.size() + layout.glyphs.size() * 6);
  for (const TextGlyphQuad& q : layout.glyphs)
    mesh.AddQuad({q.rect.xMin(), q.rect.yMin()}, {q.rect.xMax(), q.rect.yMax()}, {q.uv.x, q.uv.y}, {q.uv.z, q.uv.w},
                 q.color);
}

}  // namespace fp

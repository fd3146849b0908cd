#pragma once
// Lays a (rich) text out in a rectangle: runs of style, word wrapping, alignment,
// line spacing, vertical truncation. Everything is computed in whole screen pixels
// at the size the text is shown at (font size x pixels per unit), so glyphs sit on
// pixel boundaries and are rasterised at their final size; the quads come back in
// the rect's local units.

#include "engine/core/Color.h"
#include "engine/render/Rect.h"
#include "engine/ui/Font.h"
#include "engine/ui/UIVertex.h"

#include <string>
#include <vector>

namespace fp {

enum class TextAnchor : int {
  UpperLeft = 0, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};
enum class HorizontalWrapMode : int { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode : int { Truncate = 0, Overflow = 1 };

struct TextSettings {
  Font* font = nullptr;
  int fontSize = 14;  // local units
  FontStyle fontStyle = FontStyle::Normal;
  float lineSpacing = 1;
  bool richText = true;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  Color color{1, 1, 1, 1};
  float pixelsPerUnit = 1;  // screen pixels per local unit
};

struct TextGlyphQuad {
  char32_t codePoint = 0;
  Rect rect;      // local units
  Vector4 uv{0};  // u0, v0, u1, v1
  Color32 color;
};

struct TextLine {
  int firstGlyph = 0, glyphCount = 0;  // into `glyphs`
  float width = 0;                     // local units
  float top = 0, baseline = 0;         // local y
  std::u32string text;                 // the characters of the line (spaces included)
};

struct TextLayout {
  std::vector<TextGlyphQuad> glyphs;  // visible glyphs only (no spaces)
  std::vector<TextLine> lines;        // lines kept after truncation
  float preferredWidth = 0, preferredHeight = 0;  // local units, unwrapped width
  bool truncated = false;
};

class TextGenerator {
public:
  static TextLayout Layout(const std::string& text, const Rect& rect, const TextSettings& s);
  // The glyph quads as triangles.
  static void ToMesh(const TextLayout& layout, UIMesh& mesh);
};

}  // namespace fp

#pragma once
// A TrueType/OpenType font family rasterised with FreeType into one glyph atlas.
//   {"type": "Font", "fields": {"file": "Fonts/DejaVuSans.ttf", "bold": "Fonts/DejaVuSans-Bold.ttf",
//                               "italic": "Fonts/DejaVuSans-Oblique.ttf",
//                               "boldItalic": "Fonts/DejaVuSans-BoldOblique.ttf"}}
// Files are inside the content folder, else inside the engine's own content folder
// (the default font ships there). A missing style face falls back to the regular one.
//
// Glyphs are rasterised at the exact pixel size they are shown at (texts ask for
// font size x screen pixels per unit), hinted, and packed with a 2-pixel gutter into
// a white texture whose alpha is the coverage. When the atlas is full it is cleared
// and `atlasGeneration` changes: texts lay out again on their next draw.

#include "engine/assets/Asset.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <string>

namespace fp {

class Texture2D;

enum class FontStyle : int { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

struct GlyphInfo {
  bool found = false;       // the face has the code point (else the box glyph is shown)
  int atlasX = 0, atlasY = 0;  // top-left in atlas pixels
  int width = 0, height = 0;   // bitmap size in pixels
  int bearingX = 0, bearingY = 0;  // bitmap left / top from the pen on the baseline
  int advance = 0;             // pixels to the next pen position (hinted, whole)
};

struct FontMetrics {
  int ascender = 0;   // pixels above the baseline
  int descender = 0;  // pixels below (positive)
  int lineHeight = 0; // baseline to baseline
};

class Font final : public Asset {
  FP_OBJECT(Font, Asset)
public:
  Font();
  ~Font() override;

  // The engine's default font (DejaVu Sans with its bold and oblique faces), made
  // once per context.
  static Font* Default();
  // A font over files (content-relative or absolute), for code and tests.
  static Font* Create(const std::string& regular, const std::string& bold = {}, const std::string& italic = {},
                      const std::string& boldItalic = {});

  bool valid() const;
  const GlyphInfo& Glyph(char32_t codePoint, int pixelSize, FontStyle style);
  FontMetrics Metrics(int pixelSize, FontStyle style);
  // Kerning between two glyphs in whole pixels (0 when the face has none).
  int Kerning(char32_t left, char32_t right, int pixelSize, FontStyle style);

  Texture2D* atlas() const;
  uint32_t atlasGeneration() const { return generation_; }
  // Publishes glyphs added since the last call to the GPU copy (once per frame).
  void ApplyAtlas();

  static void Reflect(TypeBuilder<Font>& t);

protected:
  void OnLoaded() override;
  void OnDestroy() override;

private:
  struct Impl;
  void Open();
  std::string file_, bold_, italic_, boldItalic_;
  std::unique_ptr<Impl> impl_;
  Ref<Texture2D> atlas_;
  uint32_t generation_ = 1;
};

}  // namespace fp

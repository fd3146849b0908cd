/*
 * Feeds the widget's text and style to TextGenerator, for drawing and for measuring. Drawing goes
 * through GetLayout, which keeps the last result under a key of its inputs; the two measuring
 * passes lay out afresh with altered settings and keep only the preferred size. The font's atlas
 * generation is part of the key because glyph quads hold atlas coordinates.
 */
#include "engine/ui/Text.h"

#include "engine/assets/Reflect.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICodecs.h"

namespace fp {

Font* Text::font() const { return m_Font ? m_Font.get() : Font::Default(); }

TextSettings Text::settings(float ppu) const {
  TextSettings s;
  s.font = font();
  s.fontSize = m_FontSize;
  s.fontStyle = m_FontStyle;
  s.lineSpacing = m_LineSpacing;
  s.richText = m_RichText;
  s.alignment = m_Alignment;
  s.horizontalOverflow = m_HorizontalOverflow;
  s.verticalOverflow = m_VerticalOverflow;
  s.color = m_Color;
  s.pixelsPerUnit = ppu;
  return s;
}

const TextLayout& Text::GetLayout(float ppu) {
  RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect();
  Font* f = font();
  // Everything that settings() passes on must also be in this key, or changing it would return the
  // old layout.
  Key k{m_Text, r, ppu, f ? f->atlasGeneration() : 0, f, m_FontSize, int(m_FontStyle), int(m_Alignment),
        int(m_HorizontalOverflow), int(m_VerticalOverflow), m_LineSpacing, m_RichText, m_Color};
  if (!(k == key_)) {
    layout_ = TextGenerator::Layout(m_Text, r, settings(ppu));
    // A layout that filled the atlas up lays out once more against the fresh atlas.
    if (f && f->atlasGeneration() != k.generation) {
      k.generation = f->atlasGeneration();
      layout_ = TextGenerator::Layout(m_Text, r, settings(ppu));
    }
    key_ = k;
  }
  return layout_;
}

void Text::SetText(const std::string& t) {
  if (t == m_Text) return;
  m_Text = t;
  LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

namespace {
// Uses the root canvas's scale, or 1 without a canvas, so measuring rounds glyphs to the pixel
// sizes of that scale.
float LayoutScale(const Text& t) {
  Canvas* c = t.canvas();
  Canvas* root = c ? c->rootCanvas() : nullptr;
  return root ? root->scaleFactor() : 1;
}
}  // namespace

void Text::CalculateLayoutInputHorizontal() {
  TextSettings s = settings(LayoutScale(*this));
  // Turns wrapping off, so the width is that of the longest line between explicit newlines.
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  s.verticalOverflow = VerticalWrapMode::Overflow;
  preferred_.x = TextGenerator::Layout(m_Text, Rect(0, 0, 1e6f, 1e6f), s).preferredWidth;
}

void Text::CalculateLayoutInputVertical() {
  RectTransform* rt = rectTransform();
  TextSettings s = settings(LayoutScale(*this));
  s.verticalOverflow = VerticalWrapMode::Overflow;
  // Wraps at the rect's current width, so the width must be settled before this runs.
  float w = rt ? rt->rect().width : 1e6f;
  preferred_.y = TextGenerator::Layout(m_Text, Rect(0, 0, w, 1e6f), s).preferredHeight;
}

void Text::PopulateMesh(UIMesh& mesh, float ppu) {
  TextGenerator::ToMesh(GetLayout(ppu), mesh);
  // Comes after GetLayout, because laying out can request glyphs from the font.
  if (Font* f = font()) f->ApplyAtlas();
}

const Texture* Text::mainTexture() const {
  Font* f = font();
  return f ? f->atlas() : nullptr;
}

// The colour comes from a base class and is not listed here; the layout cache is not registered
// either.
void Text::Reflect(TypeBuilder<Text>& t) {
  t.Field("m_Text", &Text::m_Text)
      .Field("m_Font", &Text::m_Font)
      .Field("m_FontSize", &Text::m_FontSize)
      .Field("m_FontStyle", &Text::m_FontStyle)
      .Field("m_LineSpacing", &Text::m_LineSpacing)
      .Field("m_RichText", &Text::m_RichText)
      .Field("m_Alignment", &Text::m_Alignment)
      .Field("m_HorizontalOverflow", &Text::m_HorizontalOverflow)
      .Field("m_VerticalOverflow", &Text::m_VerticalOverflow);
}

}  // namespace fp

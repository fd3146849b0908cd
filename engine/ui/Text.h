#pragma once
// The text widget: UTF-8 text (with rich-text tags when `richText`) laid out in the
// rect with TextGenerator, drawn from its font's glyph atlas. On screen-aligned
// canvases each glyph is placed on whole pixels.
// As a layout element its preferred width is the unwrapped width, its preferred
// height that of all lines wrapped at the rect's width (at the canvas's scale).

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/TextGenerator.h"

#include <string>

namespace fp {

class Text final : public Graphic, public ILayoutElement {
  FP_OBJECT(Text, Graphic)
public:
  const std::string& text() const { return m_Text; }
  void SetText(const std::string& t);
  // The font, else the engine's default font.
  Font* font() const;
  void SetFont(Font* f) { m_Font = f; }
  int fontSize() const { return m_FontSize; }
  void SetFontSize(int s) { m_FontSize = s; }
  FontStyle fontStyle() const { return m_FontStyle; }
  void SetFontStyle(FontStyle s) { m_FontStyle = s; }
  float lineSpacing() const { return m_LineSpacing; }
  void SetLineSpacing(float s) { m_LineSpacing = s; }
  bool supportRichText() const { return m_RichText; }
  void SetSupportRichText(bool r) { m_RichText = r; }
  TextAnchor alignment() const { return m_Alignment; }
  void SetAlignment(TextAnchor a) { m_Alignment = a; }
  HorizontalWrapMode horizontalOverflow() const { return m_HorizontalOverflow; }
  void SetHorizontalOverflow(HorizontalWrapMode m) { m_HorizontalOverflow = m; }
  VerticalWrapMode verticalOverflow() const { return m_VerticalOverflow; }
  void SetVerticalOverflow(VerticalWrapMode m) { m_VerticalOverflow = m; }

  TextSettings settings(float pixelsPerUnit) const;
  // The layout at `pixelsPerUnit` screen pixels per unit (cached while nothing changes).
  const TextLayout& GetLayout(float pixelsPerUnit);

  void PopulateMesh(UIMesh& mesh, float pixelsPerUnit) override;
  const Texture* mainTexture() const override;
  bool snapsToPixels() const override { return true; }

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  float preferredWidth() const override { return preferred_.x; }
  float preferredHeight() const override { return preferred_.y; }

  static void Reflect(TypeBuilder<Text>& t);

private:
  std::string m_Text;
  Ref<Font> m_Font;
  int m_FontSize = 14;
  FontStyle m_FontStyle = FontStyle::Normal;
  float m_LineSpacing = 1;
  bool m_RichText = true;
  TextAnchor m_Alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode m_HorizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode m_VerticalOverflow = VerticalWrapMode::Truncate;

  // Cache key of the last layout.
  struct Key {
    std::string text;
    Rect rect;
    float ppu = 0;
    uint32_t generation = 0;
    const Font* font = nullptr;
    int size = 0, style = 0, align = 0, hwrap = 0, vwrap = 0;
    float spacing = 0;
    bool rich = false;
    Color color;
    bool operator==(const Key&) const = default;
  };
  Key key_;
  Vector2 preferred_{0, 0};
  TextLayout layout_;
};

}  // namespace fp

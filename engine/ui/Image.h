#pragma once
// The image widget: a sprite (or plain colour without one) drawn over the rect.
// In namespace fp::ui because fp::Image is the renderer's CPU pixel buffer; its
// type name in files is "Image".
// - Simple: the sprite stretched over the rect.
// - Sliced: nine-slice with the sprite's border (pixels / pixelsPerUnitMultiplier
//   in local units, shrunk evenly when the rect is smaller than the borders).
// - Filled: the part of the rect given by fillAmount (0..1) along fillMethod:
//   Horizontal (origin 0 left, 1 right), Vertical (0 bottom, 1 top), Radial90 around
//   a corner (0 bottom left, 1 top left, 2 top right, 3 bottom right), Radial180
//   around an edge's middle (0 bottom, 1 left, 2 top, 3 right), Radial360 around the
//   centre starting at an edge (0 bottom, 1 right, 2 top, 3 left); clockwise as seen
//   on screen when fillClockwise.
// An override sprite (a selectable's sprite swap) is drawn in place of the sprite
// while set. As a layout element the preferred size is the drawn sprite's pixel
// size / pixelsPerUnitMultiplier (the units sliced borders use).

#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"  // Sprite.h needs it complete (its inline texture())
#include "engine/render/Sprite.h"
#include "engine/render/Rect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace fp {
class Sprite;
}

namespace fp::ui {

enum class ImageType : int { Simple = 0, Sliced = 1, Filled = 2 };
enum class FillMethod : int { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

class Image final : public Graphic, public ILayoutElement {
  FP_OBJECT(Image, Graphic)
public:
  Sprite* sprite() const { return m_Sprite.get(); }
  void SetSprite(Sprite* s);
  Sprite* overrideSprite() const { return overrideSprite_.get(); }
  void SetOverrideSprite(Sprite* s);
  // What is drawn: the override sprite, else the sprite.
  Sprite* activeSprite() const { return overrideSprite_ ? overrideSprite_.get() : m_Sprite.get(); }
  ImageType type() const { return m_Type; }
  void SetType(ImageType t) { m_Type = t; }
  FillMethod fillMethod() const { return m_FillMethod; }
  void SetFillMethod(FillMethod m) { m_FillMethod = m; }
  float fillAmount() const { return m_FillAmount; }
  // Clamped to 0..1.
  void SetFillAmount(float f);
  bool fillClockwise() const { return m_FillClockwise; }
  void SetFillClockwise(bool c) { m_FillClockwise = c; }
  int fillOrigin() const { return m_FillOrigin; }
  void SetFillOrigin(int o) { m_FillOrigin = o; }
  bool fillCenter() const { return m_FillCenter; }
  void SetFillCenter(bool c) { m_FillCenter = c; }

  void PopulateMesh(UIMesh& mesh, float pixelsPerUnit) override;
  const Texture* mainTexture() const override;
  float preferredWidth() const override;
  float preferredHeight() const override;

  // The geometry of a fill over `rect` with uvs over `uv` (u0, v0, uSize, vSize),
  // shared with the tests.
  static void AddFilled(UIMesh& mesh, const Rect& rect, const Vector4& uv, Color32 color, FillMethod method,
                        int origin, bool clockwise, float amount);

  static void Reflect(TypeBuilder<Image>& t);

private:
  void AddSliced(UIMesh& mesh, const Rect& r, Color32 c) const;

  Ref<Sprite> m_Sprite;
  Ref<Sprite> overrideSprite_;
  ImageType m_Type = ImageType::Simple;
  FillMethod m_FillMethod = FillMethod::Radial360;
  float m_FillAmount = 1;
  bool m_FillClockwise = true;
  int m_FillOrigin = 0;
  bool m_FillCenter = true;
  float m_PixelsPerUnitMultiplier = 1;
};

}  // namespace fp::ui

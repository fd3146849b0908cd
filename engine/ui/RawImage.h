#pragma once
// A texture (2D or render texture) drawn over the rect; `uvRect` (x, y, width,
// height in 0..1 of the texture, v from the bottom) picks the part shown and may
// repeat it with a repeating texture.

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/render/Rect.h"
#include "engine/ui/Graphic.h"

namespace fp {

class RawImage final : public Graphic {
  FP_OBJECT(RawImage, Graphic)
public:
  Texture* texture() const { return m_Texture.get(); }
  void SetTexture(Texture* t) { m_Texture = t; }
  Rect uvRect() const { return {m_UVRect.x, m_UVRect.y, m_UVRect.z, m_UVRect.w}; }
  void SetUvRect(const Rect& r) { m_UVRect = {r.x, r.y, r.width, r.height}; }

  void PopulateMesh(UIMesh& mesh, float pixelsPerUnit) override;
  const Texture* mainTexture() const override { return m_Texture.get(); }

  static void Reflect(TypeBuilder<RawImage>& t);

private:
  Ref<Texture> m_Texture;
  Vector4 m_UVRect{0, 0, 1, 1};
};

}  // namespace fp

/*
 * Draws the texture as a single quad filling the rect, tinted by the graphic's colour.
 */
#include "engine/ui/RawImage.h"

#include "engine/assets/Reflect.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace fp {

void RawImage::PopulateMesh(UIMesh& mesh, float) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  const Vector4& uv = m_UVRect;
  // The UV rect stores a size, so the far corner is a sum: x 0.5 with width 0.5 spans u from 0.5
  // to 1.
  mesh.AddQuad({r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, {uv.x, uv.y}, {uv.x + uv.z, uv.y + uv.w},
               ToColor32(m_Color));
}

void RawImage::Reflect(TypeBuilder<RawImage>& t) {
  t.Field("m_Texture", &RawImage::m_Texture).Field("m_UVRect", &RawImage::m_UVRect);
}

}  // namespace fp

#pragma once
// Base of everything a canvas draws (images, raw images, texts). A graphic fills a
// UIMesh in its rect's local units each time the canvas is drawn; the canvas maps it
// to the screen, multiplies in the canvas groups' alpha and the selectable tint.
//
// `raycastTarget` graphics are what the GraphicRaycaster hits.

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIVertex.h"

namespace fp {

class Canvas;
class Material;
class RectTransform;
class Texture;

class Graphic : public Behaviour {
  FP_OBJECT(Graphic, Behaviour)
public:
  Color color() const { return m_Color; }
  void SetColor(const Color& c) { m_Color = c; }
  Material* material() const;
  void SetMaterial(Material* m);
  bool raycastTarget() const { return m_RaycastTarget; }
  void SetRaycastTarget(bool v) { m_RaycastTarget = v; }

  RectTransform* rectTransform() const;
  // The nearest enabled canvas at or above this object.
  Canvas* canvas() const;

  // Tints towards `target` (multiplied with the colour) over `duration` seconds of
  // game time, or real time with `ignoreTimeScale`; 0 changes it at once.
  void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale);
  Color tint() const;

  // Local triangles; `pixelsPerUnit` is how many screen pixels one local unit covers
  // (texts rasterise at that size).
  virtual void PopulateMesh(UIMesh& mesh, float pixelsPerUnit) = 0;
  virtual const Texture* mainTexture() const { return nullptr; }
  // Vertices are rounded to whole pixels on screen-aligned canvases (text).
  virtual bool snapsToPixels() const { return false; }
  // Whether a local point (already inside the rect) counts as a hit.
  virtual bool IsRaycastLocationValid(Vector2 /*localPoint*/) const { return true; }

  static void Reflect(TypeBuilder<Graphic>& t);

protected:
  Color m_Color{1, 1, 1, 1};
  Ref<Material> m_Material;
  bool m_RaycastTarget = true;

private:
  Color tintFrom_{1, 1, 1, 1}, tintTo_{1, 1, 1, 1};
  float tintStart_ = 0, tintDuration_ = 0;
  bool tintRealtime_ = true;
};

// Colour times tint times alpha as 8-bit vertex colour.
Color32 MultiplyColor(const Color& a, const Color& b, float alpha = 1);

}  // namespace fp

#pragma once
// Draws the mesh of the MeshFilter on the same object with its material.

#include "engine/render/Renderer.h"

namespace fp {

class MeshFilter;

class MeshRenderer : public Renderer {
  FP_OBJECT(MeshRenderer, Renderer)
public:
  bool GetDraw(RendererDraw& out) const override;
  MeshFilter* filter() const;
  static void Reflect(TypeBuilder<MeshRenderer>& t);

private:
  mutable Ref<MeshFilter> filter_;  // found on first need
};

}  // namespace fp

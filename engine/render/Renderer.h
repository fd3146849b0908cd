#pragma once
// Base of the components that draw: a material (sub-mesh 0 draws with the first
// and only one), a sorting layer and order (transparent draws), per-renderer
// property overrides, world bounds and the enabled flag. While enabled and active
// a renderer is registered with the RenderWorld, which is what a frame walks.

#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/core/Ref.h"
#include "engine/render/MaterialPropertyBlock.h"

#include <cstdint>

namespace fp {

class Material;
class Mesh;
class Texture;

// What a renderer hands the frame planner for one draw.
struct RendererDraw {
  const Mesh* mesh = nullptr;
  const Texture* mainTexture = nullptr;  // overrides "_MainTex" (a sprite's texture)
  Matrix4x4 model{1};
  Vector4 color{1};                      // multiplies the material colour
  Vector4 uvRect{0, 0, 1, 1};            // u0, v0, uSize, vSize
  Bounds localBounds;                    // in the space of `model`
};

class Renderer : public Behaviour {
  FP_OBJECT(Renderer, Behaviour)
public:
  Material* sharedMaterial() const;
  void SetSharedMaterial(Material* m);
  // The renderer's own copy of its material, made on first call and destroyed with
  // the renderer; editing it changes this renderer only.
  Material* material();
  // The material a draw uses: the shared one, else the shader's default.
  Material* drawMaterial() const;

  int sortingLayerID() const { return m_SortingLayer; }
  void SetSortingLayerID(int id) { m_SortingLayer = id; }
  int sortingOrder() const { return m_SortingOrder; }
  void SetSortingOrder(int order) { m_SortingOrder = order; }

  // Per-renderer overrides of material values ("_Stencil", "_Color", ...).
  void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
  bool HasPropertyBlock() const { return !block_.isEmpty(); }
  const MaterialPropertyBlock& propertyBlock() const { return block_; }

  // World-space box around what it draws (empty box at the position when nothing).
  Bounds bounds() const;
  // True when a camera drew it in the last rendered frame.
  bool isVisible() const;

  // Fills `out` for this frame; false when there is nothing to draw.
  virtual bool GetDraw(RendererDraw& out) const = 0;
  // The shader used when no material is set.
  virtual const char* defaultShader() const { return "Lit"; }

  static void Reflect(TypeBuilder<Renderer>& t);

protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  Ref<Material> m_Material;
  int m_SortingLayer = 0;  // sorting layer id; layers draw in increasing id order
  int m_SortingOrder = 0;

private:
  friend class RenderWorld;
  friend class FramePlanner;
  MaterialPropertyBlock block_;
  Ref<Material> instance_;  // made by material()
  int worldIndex_ = -1;     // slot in RenderWorld::renderers()
  mutable int visibleFrame_ = -1;
};

}  // namespace fp

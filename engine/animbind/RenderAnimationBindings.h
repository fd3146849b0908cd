#pragma once
// What clips can drive on the renderer's and the UI's components, and the
// drawing of particle emitters. The animation module keeps a registry of
// animated properties and simulates particles without knowing those modules;
// this bridge fills the registry and hands the renderer the particles' quads.
//
// RegisterRenderAnimationBindings() registers, once per process:
// - SpriteRenderer: frames `sprite` (a key's Sprite asset, else its name in the
//   renderer's atlas) and floats `color.r|g|b|a` (the renderer's tint);
// - Renderer (MeshRenderer and any other without a colour of its own):
//   `color.r|g|b|a`, the per-renderer "_Color" override;
// - Renderer: `material.<name>` (a float, e.g. `material._Stencil`) and
//   `material.<name>.r|g|b|a|x|y|z|w` (a channel of a colour or vector), per
//   renderer overrides that leave the shared material alone;
// - Graphic (Image, RawImage, Text): `color.r|g|b|a`; CanvasGroup: `alpha`;
// - the UI Image: frames `sprite` (a key's Sprite asset; a key with neither
//   sprite nor name clears it);
// - the draw source "Particles": every enabled emitter's live particles as
//   camera-facing quads (docs/animation.md, "Particle emitters").
// The game calls it where it registers its types (game/GameTypes.cpp).

#include <vector>

namespace fp {

class Camera;
struct SourceDraw;

void RegisterRenderAnimationBindings();

// The current context's live particles as `camera` sees them, appended to `out`
// (the registered draw source; tools and tests call it too). The quad of a
// particle is centred on it, faces the camera and is `size` units along the
// sprite's longer side.
void CollectParticleDraws(const Camera& camera, std::vector<SourceDraw>& out);

}  // namespace fp

#pragma once
// Registers the renderer's component and asset types with the loaders (cameras,
// lights, mesh filters and renderers, sprite renderers, sorting groups, global
// shader values, materials, meshes, textures, sprites, atlases). Idempotent; the
// render service calls it, and so may anything that loads render content.

namespace fp {

void RegisterRenderTypes();

}  // namespace fp

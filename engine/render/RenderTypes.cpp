/*
 * Registers the renderer's components and assets with the TypeRegistry, once per process however
 * often it is called. A new render type must be added to this list to be registered here.
 */
#include "engine/render/RenderTypes.h"

#include "engine/render/Camera.h"
#include "engine/render/GlobalShaderValues.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderCodecs.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

namespace fp {

void RegisterRenderTypes() {
  // The initialiser of a static local runs on the first call only, and the language makes other
  // threads wait for it, so repeated calls cost a check and register nothing twice.
  static const bool done = [] {
    TypeRegistry& r = TypeRegistry::Get();
    r.Register<Camera>();
    r.Register<Light>();
    r.Register<MeshFilter>();
    r.Register<MeshRenderer>();
    r.Register<SpriteRenderer>();
    r.Register<SortingGroup>();
    r.Register<GlobalShaderValues>();
    r.Register<Material>();
    r.Register<Mesh>();
    r.Register<Texture2D>();
    r.Register<RenderTexture>();
    r.Register<Sprite>();
    r.Register<SpriteAtlas>();
    return true;
  }();
  (void)done;
}

}  // namespace fp

/*
 * Registers a texture's filter and wrap modes as named fields.
 */
#include "engine/render/Texture.h"
#include "engine/render/RenderCodecs.h"

namespace fp {

void Texture::Reflect(TypeBuilder<Texture>& t) {
  t.Field("filterMode", &Texture::filterMode_).Field("wrapMode", &Texture::wrapMode_);
}

}  // namespace fp

/*
 * Keeps the light registered with the current RenderWorld while it is enabled; the world is handed
 * this object's own pointer.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderCodecs.h"
#include "engine/render/RenderWorld.h"

namespace fp {

void Light::OnEnable() { RenderWorld::Current().AddLight(this); }
void Light::OnDisable() { RenderWorld::Current().RemoveLight(this); }

void Light::Reflect(TypeBuilder<Light>& t) {
  t.Field("m_Color", &Light::m_Color).Field("m_Intensity", &Light::m_Intensity);
}

}  // namespace fp

/*
 * Exposes the stored layer and its setter by name.
 */
#include "game/Shell/LayerVariable.h"

#include "engine/assets/Reflect.h"

namespace fp::game {

void LayerVariable::Reflect(fp::TypeBuilder<LayerVariable>& t) {
  // SetValue is overloaded, so the cast picks the index version.
  t.Field("Value", &LayerVariable::Value)
      .Operation("SetValue", static_cast<void (LayerVariable::*)(int32_t)>(&LayerVariable::SetValue));
}

}  // namespace fp::game

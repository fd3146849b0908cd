/*
 * Registers the layer index under its content name, binding the member directly, so loading does
 * not go through Set().
 */
#include "game/Shell/SingleLayer.h"

#include "engine/assets/Reflect.h"

namespace fp::game {

void SingleLayer::Reflect(fp::StructBuilder<SingleLayer>& s) { s.Field("m_LayerIndex", &SingleLayer::m_LayerIndex); }

}  // namespace fp::game

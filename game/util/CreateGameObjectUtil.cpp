/*
 * Creates the object first, then parents it and sets its static flag; a null parent skips the
 * parenting.
 */
#include "game/util/CreateGameObjectUtil.h"

namespace fp::game {

fp::GameObject* CreateGameObjectUtil::Create(std::string name, fp::Transform* parent, bool isStatic) {
  fp::GameObject* go = fp::GameObject::Create(std::move(name));
  if (parent) go->transform()->SetParent(parent, false);
  go->SetStatic(isStatic);
  return go;
}

}  // namespace fp::game

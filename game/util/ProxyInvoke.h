#pragma once
// A public entry point for authored bindings: a button, an animation event or
// another action list calls Inoke, which runs `events`.

#include "engine/assets/ActionList.h"
#include "engine/core/Behaviour.h"

namespace fp::game {

class ProxyInvoke : public fp::Behaviour {
  FP_OBJECT(ProxyInvoke, fp::Behaviour)
public:
  fp::ActionList events;

  void Inoke();

  static void Reflect(fp::TypeBuilder<ProxyInvoke>& t);
};

}  // namespace fp::game

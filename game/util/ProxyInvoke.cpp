/*
 * Exposes one named operation that runs an action list, so authored bindings can chain.
 */
#include "game/util/ProxyInvoke.h"

#include "engine/assets/Reflect.h"

namespace fp::game {

void ProxyInvoke::Reflect(fp::TypeBuilder<ProxyInvoke>& t) {
  t.Field("events", &ProxyInvoke::events).Operation("Inoke", &ProxyInvoke::Inoke);
}

void ProxyInvoke::Inoke() { events.Invoke(); }

}  // namespace fp::game

/*
 * Reports an exception from a component's call as a UI error, with an empty name if it has no
 * object.
 */
#include "engine/ui/ExecuteEvents.h"

#include "engine/core/Log.h"

namespace fp {

void ExecuteEvents::LogException(const Component* c, std::string_view call, const char* what) {
  Log::Error("[ERROR] [UI] Exception in {}.{} on \"{}\": {}", c->GetType().name, call,
             c->gameObject() ? c->gameObject()->name() : std::string(), what);
}

}  // namespace fp

/*
 * Registers PlayableDirector once: the static's initialiser runs on the first call and later calls
 * skip it.
 */
#include "engine/timeline/TimelineTypes.h"

#include "engine/assets/Reflect.h"
#include "engine/timeline/PlayableDirector.h"

namespace fp {

void RegisterTimelineTypes() {
  static const bool done = [] {
    TypeRegistry::Get().Register<PlayableDirector>();
    return true;
  }();
  (void)done;
}

}  // namespace fp

/*
 * Registers the utility components with the type registry and connects the list helpers to the UI
 * layout. Until RegisterUtilTypes has run, ResizeChildCount still changes the children but skips
 * the rebuild, since its hook is null.
 */
#include "game/util/UtilTypes.h"

#include "game/util/ControlGameObjectActive.h"
#include "game/util/CoroutinesMananger.h"
#include "game/util/DisableBehaviourOnEvent.h"
#include "game/util/DisableByTheRestOfTheSession.h"
#include "game/util/GameObjectLifeTimeEvents.h"
#include "game/util/PoolInstance.h"
#include "game/util/PoolInstanceTimedDestructor.h"
#include "game/util/PoolObject.h"
#include "game/util/ProxyInvoke.h"

#include "game/util/TransformsExtensions.h"

#include "engine/assets/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace fp::game {

void RegisterUtilTypes() {
  fp::TypeRegistry& r = fp::TypeRegistry::Get();
  r.Register<PoolObject>();
  r.Register<PoolInstance>();
  r.Register<PoolInstanceTimedDestructor>();
  r.Register<CoroutinesMananger>();
  r.Register<DisableByTheRestOfTheSession>();
  r.Register<ControlGameObjectActive>();
  r.Register<GameObjectLifeTimeEvents>();
  r.Register<ProxyInvoke>();
  r.Register<DisableBehaviourOnEvent>();
  // A list whose children changed lays its rectangles out again at once.
  TransformsExtensions::layoutRebuilder = [](fp::Transform* list) {
    // Lists outside the UI have no RectTransform and are skipped. For the others the update covers
    // the canvases in general, not just this list.
    if (list && list->gameObject()->GetComponent<fp::RectTransform>()) fp::Canvas::ForceUpdateCanvases();
  };
}

}  // namespace fp::game

/*
 * A hit counts as valid only while both its raycaster and its object are set.
 */
#include "engine/ui/RaycastResult.h"

#include "engine/ui/BaseRaycaster.h"

namespace fp {

bool RaycastResult::isValid() const { return module && gameObject; }

}  // namespace fp

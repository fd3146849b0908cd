#pragma once
// The link an agent stands on (NavMeshAgent::currentOffMeshLinkData). Start and
// end are the link's own world end points as registered, ordered in the direction
// the agent crosses it (a bidirectional link crossed backwards has them swapped).

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace fp {

class NavMeshLink;
class Object;

struct OffMeshLinkData {
  bool valid = false;
  Vector3 startPos{0};
  Vector3 endPos{0};
  Ref<NavMeshLink> owner;  // null when the link was destroyed meanwhile
  int area = 0;
  Ref<Object> customData;  // the owner's custom data when the agent stepped on
};

}  // namespace fp

#pragma once
// Added to every copy a pool makes: names the pool the copy goes back to.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace fp::game {

class PoolObject;

class PoolInstance : public fp::Component {
  FP_OBJECT(PoolInstance, fp::Component)
public:
  fp::Ref<PoolObject> pool;

  // Frees this copy into its pool. When the pool is gone the copy has nowhere to
  // go and is destroyed at the end of the frame instead.
  void FreeInstance();

  static void Reflect(fp::TypeBuilder<PoolInstance>& t);
};

}  // namespace fp::game

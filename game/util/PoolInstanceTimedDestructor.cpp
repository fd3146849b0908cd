#include "game/util/PoolInstanceTimedDestructor.h"

#include "game/util/PoolObjectUtil.h"

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"

namespace fp::game {

void PoolInstanceTimedDestructor::Reflect(fp::TypeBuilder<PoolInstanceTimedDestructor>& t) {
  t.Field("m_TimeOut", &PoolInstanceTimedDestructor::m_TimeOut)
      .Field("m_DetachChildren", &PoolInstanceTimedDestructor::m_DetachChildren);
}

void PoolInstanceTimedDestructor::OnEnable() {
  if (pending_) StopCoroutine(pending_);
  pending_ = StartCoroutine(ReleaseAfterTimeOut(m_TimeOut));
}

void PoolInstanceTimedDestructor::OnDisable() {
  // Deactivating the object stops its routines anyway; disabling only this
  // component does not, so stop the timer here for both.
  if (pending_) StopCoroutine(pending_);
  pending_ = {};
}

fp::Routine PoolInstanceTimedDestructor::ReleaseAfterTimeOut(float seconds) {
  co_await fp::WaitForSeconds{seconds};
  pending_ = {};
  Release();
}

void PoolInstanceTimedDestructor::Release() {
  if (m_DetachChildren) transform()->DetachChildren();
  PoolObjectUtil::DestroyOrFree(gameObject());
}

}  // namespace fp::game

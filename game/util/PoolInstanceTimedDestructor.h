#pragma once
// Releases its object m_TimeOut seconds (game time) after each enable: back to its
// pool if it is a pooled copy, else destroyed. Disabling the component or its
// object cancels the pending release, so a copy freed early and handed to a new
// user is not released from under that user by the old timer.

#include "engine/core/Behaviour.h"

namespace fp::game {

class PoolInstanceTimedDestructor : public fp::Behaviour {
  FP_OBJECT(PoolInstanceTimedDestructor, fp::Behaviour)
public:
  float m_TimeOut = 1.0f;
  // Detach the children (keeping their world pose) before the release, so they
  // outlive it (a trail, a sound that is still playing).
  bool m_DetachChildren = false;

  bool releasePending() const { return static_cast<bool>(pending_); }

  static void Reflect(fp::TypeBuilder<PoolInstanceTimedDestructor>& t);

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  fp::Routine ReleaseAfterTimeOut(float seconds);
  void Release();
  fp::Coroutine pending_;
};

}  // namespace fp::game

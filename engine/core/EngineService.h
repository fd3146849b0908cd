#pragma once
// A module that takes part in the frame (renderer, physics, UI events, audio, HTTP).
// The context calls each registered service at its steps, in registration order.
// Frame order: 1 platform events, 2 fixed steps (behaviours' FixedUpdate, then
// OnFixedStep), 3 UI events, 4 Update, 5 routines, 6 async completions, 7
// LateUpdate, 8 render, 9 end-of-frame routines, 10 deferred destroys.

namespace fp {

class EngineService {
public:
  virtual ~EngineService() = default;
  virtual const char* serviceName() const = 0;
  virtual void OnPlatformEvents() {}
  virtual void OnFixedStep(float /*dt*/) {}
  virtual void OnUIEvents() {}
  virtual void OnAsyncCompletions() {}
  virtual void OnRender() {}
  virtual void OnFrameEnd() {}
  // Before the scenes are torn down at shutdown.
  virtual void OnShutdown() {}
};

}  // namespace fp

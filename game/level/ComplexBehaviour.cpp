/*
 * Asks Application::isPlaying() afresh at every lifecycle callback and forwards the call to
 * exactly one of two hooks. A derived class that overrides a callback such as Update directly
 * bypasses this choice unless it calls the version here.
 */
#include "game/level/ComplexBehaviour.h"

#include "engine/core/Application.h"

namespace fp::game {

void ComplexBehaviour::Awake() {
  if (fp::Application::isPlaying())
    AwakeRuntime();
  else
    AwakeEditor();
}

void ComplexBehaviour::Start() {
  if (fp::Application::isPlaying())
    StartRuntime();
  else
    StartEditor();
}

void ComplexBehaviour::OnEnable() {
  if (fp::Application::isPlaying())
    OnEnableRuntime();
  else
    OnEnableEditor();
}

void ComplexBehaviour::OnDisable() {
  if (fp::Application::isPlaying())
    OnDisableRuntime();
  else
    OnDisableEditor();
}

void ComplexBehaviour::Update() {
  if (fp::Application::isPlaying())
    UpdateRuntime();
  else
    UpdateEditor();
}

void ComplexBehaviour::LateUpdate() {
  if (fp::Application::isPlaying())
    LateUpdateRuntime();
  else
    LateUpdateEditor();
}

}  // namespace fp::game

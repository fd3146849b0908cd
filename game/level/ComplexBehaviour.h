#pragma once
// A base that splits each lifecycle moment into a run-time hook (called while the
// game plays) and an authoring-time hook (called when content tools run the
// component outside play). Every hook is empty; derive and override what you need.
// Deriving from it subscribes the type to Update and LateUpdate.

#include "game/level/SimpleBehaviour.h"

namespace fp::game {

class ComplexBehaviour : public SimpleBehaviour {
  FP_OBJECT(ComplexBehaviour, SimpleBehaviour)
protected:
  // A base only: content names the derived components.
  ComplexBehaviour() = default;

  void Awake() override;
  virtual void AwakeRuntime() {}
  virtual void AwakeEditor() {}

  void Start() override;
  virtual void StartRuntime() {}
  virtual void StartEditor() {}

  void OnEnable() override;
  virtual void OnEnableRuntime() {}
  virtual void OnEnableEditor() {}

  void OnDisable() override;
  virtual void OnDisableRuntime() {}
  virtual void OnDisableEditor() {}

  void Update() override;
  virtual void UpdateRuntime() {}
  virtual void UpdateEditor() {}

  void LateUpdate() override;
  virtual void LateUpdateRuntime() {}
  virtual void LateUpdateEditor() {}
};

}  // namespace fp::game

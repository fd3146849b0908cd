#pragma once
// When disabled (or its object deactivated or destroyed), sets each listed
// object's active state: a popup that brings back what it covered as it closes.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace fp::game {

class ControlGameObjectActive : public fp::Behaviour {
  FP_OBJECT(ControlGameObjectActive, fp::Behaviour)
public:
  struct Control {
    fp::Ref<fp::GameObject> target;
    bool active = false;
    static void Reflect(fp::StructBuilder<Control>& s);
  };

  std::vector<Control> m_EnableOnDisable;

  static void Reflect(fp::TypeBuilder<ControlGameObjectActive>& t);

protected:
  void OnDisable() override;
};

}  // namespace fp::game

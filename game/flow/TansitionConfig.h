#pragma once
// The transition settings asset ("Resources/Tansition Config"): which transition
// object to make. The start-up hook AutoCreateInstance, run once after the first
// scene has loaded, copies the template into an object that survives scene
// changes. Without a template no object is made and every change is immediate.

#include "engine/core/Ref.h"
#include "game/Shell/RuntimeConfigurableSingleton.h"
#include "game/flow/Transition.h"

namespace fp {
template <class T>
class TypeBuilder;
}

namespace fp::game {

class TansitionConfig : public RuntimeConfigurableSingleton<TansitionConfig> {
  FP_OBJECT(TansitionConfig, RuntimeConfigurableSingleton<TansitionConfig>)
public:
  static void Reflect(fp::TypeBuilder<TansitionConfig>& t);

  fp::Ref<Transition> m_TransitionType;  // the template
  fp::Ref<Transition> m_Instance;        // the object made from it

  // The object made at start-up, or null.
  static Transition* CurrentTranstion();
  // Makes the transition object from the template unless one was made already.
  static void AutoCreateInstance();

protected:
  void OnInstanceLoad() override {}
};

}  // namespace fp::game

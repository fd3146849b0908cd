/*
 * Turns the template held by the settings singleton into the one live transition object and hands
 * that object out on request.
 */
#include "game/flow/TansitionConfig.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace fp::game {

void TansitionConfig::Reflect(fp::TypeBuilder<TansitionConfig>& t) {
  t.Field("m_TransitionType", &TansitionConfig::m_TransitionType).Field("m_Instance", &TansitionConfig::m_Instance);
}

Transition* TansitionConfig::CurrentTranstion() { return Instance()->m_Instance.get(); }

void TansitionConfig::AutoCreateInstance() {
  TansitionConfig* config = Instance();
  Transition* source = config->m_TransitionType.get();
  // m_Instance doubles as the made-already mark: once it is set below, a repeated call stops here
  // instead of producing a second persistent object.
  if (!source || config->m_Instance) return;
  Transition* made = fp::Instantiate(source);
  if (!made) return;
  // The copy takes the template's own name.
  made->gameObject()->SetName(source->gameObject()->name());
  config->m_Instance = made;
  fp::Object::DontDestroyOnLoad(made->gameObject());
  fp::Log::Debug("[DEBUG] [TRANSITION] Transition object \"{}\" ({}) made", made->gameObject()->name(),
                 made->GetType().name);
}

}  // namespace fp::game

/*
 * Shows the pause menu and holds game time at zero while it is enabled. Open makes the menu from
 * its template and gives its canvas a camera. OnEnable saves the time scale and OnDisable restores
 * it, while Continue just cuts the input and triggers the closing animation, so time stays stopped
 * until the menu is disabled.
 */
#include "game/flow/PauseMenu.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Reflect.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"

namespace fp::game {

void PauseMenu::Reflect(fp::TypeBuilder<PauseMenu>& t) {
  t.Field("m_Raycaster", &PauseMenu::m_Raycaster)
      .Field("m_Animator", &PauseMenu::m_Animator)
      .Field("m_Close", &PauseMenu::m_Close)
      .Operation("Continue", &PauseMenu::Continue)
      .Operation("DisableInput", &PauseMenu::DisableInput);
}

void PauseMenu::Open() {
  if (fp::FindObjectOfType<PauseMenu>()) return;  // one menu at a time
  fp::GameObject* menuTemplate = fp::Resources::Load<fp::GameObject>(kTemplateResource);
  if (!menuTemplate) {
    fp::Log::Error("[ERROR] [PAUSE] The pause menu's template \"Resources/{}\" was not found", kTemplateResource);
    return;
  }
  fp::GameObject* menu = fp::Instantiate(menuTemplate);
  fp::Canvas* canvas = menu->GetComponentInChildren<fp::Canvas>(true);
  if (!canvas) return;
  fp::Camera* cam = fp::Camera::main();
  // The main camera is preferred, then the current one, then one found by searching; if none
  // exists the canvas is given null.
  if (!cam) cam = fp::Camera::current();
  if (!cam) cam = fp::FindObjectOfType<fp::Camera>();
  canvas->SetWorldCamera(cam);
}

void PauseMenu::Awake() { m_CloseId = fp::Animator::StringToHash(m_Close); }

bool PauseMenu::ignoreInput() const {
  // A menu without a raycaster counts as ignoring input.
  const fp::GraphicRaycaster* r = m_Raycaster.get();
  return !r || !r->enabled();
}

void PauseMenu::OnEnable() {
  if (fp::GraphicRaycaster* r = m_Raycaster.get()) r->SetEnabled(true);
  // Saved before the next line overwrites it: a game running at 0.5 gets 0.5 back, not 1.
  timeScale_ = fp::Time::timeScale();
  fp::Time::SetTimeScale(0);
}

void PauseMenu::OnDisable() { fp::Time::SetTimeScale(timeScale_); }

void PauseMenu::DisableInput() {
  if (fp::GraphicRaycaster* r = m_Raycaster.get()) r->SetEnabled(false);
}

void PauseMenu::Continue() {
  // Input goes off first, so further clicks do not reach the menu while it closes.
  DisableInput();
  if (fp::Animator* animator = m_Animator.get()) animator->SetTrigger(m_CloseId);
}

}  // namespace fp::game

#pragma once
// The pause menu, made from the resource template "Pause" by Open (one at a
// time: Open does nothing while a menu exists). While it is enabled the game's
// time stands still; when it goes away (its closing animation removes it after
// Continue) the time scale it found comes back, whatever it was.

#include "engine/core/Ref.h"
#include "game/Shell/RuntimeSingletonBehaviour.h"

#include <string>

namespace fp {
class Animator;
class GraphicRaycaster;
template <class T>
class TypeBuilder;
}  // namespace fp

namespace fp::game {

class PauseMenu : public RuntimeSingletonBehaviour<PauseMenu> {
  FP_OBJECT(PauseMenu, RuntimeSingletonBehaviour<PauseMenu>)
public:
  static constexpr const char* kTemplateResource = "Pause";
  static void Reflect(fp::TypeBuilder<PauseMenu>& t);

  static void Open();
  void Continue();
  void DisableInput();

  float timeScale() const { return timeScale_; }
  bool ignoreInput() const;

  fp::Ref<fp::GraphicRaycaster> m_Raycaster;
  fp::Ref<fp::Animator> m_Animator;
  std::string m_Close = "Close";

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  int m_CloseId = 0;
  float timeScale_ = 1;
};

}  // namespace fp::game

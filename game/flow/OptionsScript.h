#pragma once
// The options button: Open (its button's click) makes the options panel from
// the resource template "Options", unless the panel it made last still exists.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace fp {
class Button;
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace fp

namespace fp::game {

class OptionsScript : public fp::Behaviour {
  FP_OBJECT(OptionsScript, fp::Behaviour)
public:
  static constexpr const char* kTemplateResource = "Options";
  static void Reflect(fp::TypeBuilder<OptionsScript>& t);

  // The panel, made at most once while it exists; null when the template is missing.
  static fp::GameObject* Open();
  static fp::GameObject* optionsInstance() { return optionsInstance_.get(); }

  fp::Ref<fp::Button> m_Button;

protected:
  // The authored call "Open".
  void OpenPanel() { Open(); }

  void Start() override;

private:
  static inline fp::Ref<fp::GameObject> optionsInstance_;
};

}  // namespace fp::game

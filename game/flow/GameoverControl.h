#pragma once
// The game-over screen: at start the checkpoint is cleared (the next start
// begins at the first level) and m_KeepLooping set; Continue (once, while
// m_KeepLooping holds) waits m_Wait seconds of game time and changes to
// m_NextLevel ("Intro").

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string>

namespace fp {
template <class T>
class TypeBuilder;
}

namespace fp::game {

class BoolVariable;

class GameoverControl : public fp::Behaviour {
  FP_OBJECT(GameoverControl, fp::Behaviour)
public:
  static void Reflect(fp::TypeBuilder<GameoverControl>& t);

  void Continue();

  fp::Ref<BoolVariable> m_KeepLooping;
  float m_Wait = 0;  // seconds of game time
  std::string m_NextLevel = "Intro";

protected:
  void Start() override;

private:
  fp::Routine Leave();
  bool KeepLooping() const;
  void SetKeepLooping(bool value);
  bool looping_ = false;  // stands in for m_KeepLooping when the screen has none
};

}  // namespace fp::game

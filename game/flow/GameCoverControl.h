#pragma once
// The cover shown over the first level when the game starts (a scene of its
// own, loaded on top of the level). While it exists the intro-animation flag is
// set, so the level controller keeps the checkpoint where it was. A click
// anywhere on it (once) goes to the checkpoint level when that is a later level
// (or a scene outside every package); otherwise it plays the cover's start
// animation, clears the flag and, m_DelayToUnload seconds of real time later,
// unloads the cover's scene, uncovering the first level beneath.
// Runs before ordinary components (execution order -300), so the flag is set
// before the level controller first reads it.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventHandlers.h"

#include <string>

namespace fp {
class Animator;
template <class T>
class TypeBuilder;
}  // namespace fp

namespace fp::game {

class BoolVariable;

class GameCoverControl : public fp::Behaviour, public fp::IPointerClickHandler {
  FP_OBJECT(GameCoverControl, fp::Behaviour)
public:
  static constexpr int ExecutionOrder = -300;
  static void Reflect(fp::TypeBuilder<GameCoverControl>& t);

  // The checkpoint as the run stood before the scenes under the cover loaded,
  // noted by whoever leads to the cover (the intro): loading the first level
  // makes it the checkpoint, so without this a returning player's later level
  // would be lost before the cover is even tapped. The cover puts it back as it
  // wakes (an empty one cleared) and forgets the note.
  static void NoteCheckpointBeforeCover(std::string checkpoint);

  void OnPointerClick(fp::PointerEventData& eventData) override;
  // What a click does, for keys and controllers (the title's Play button).
  void Play();

  fp::Ref<BoolVariable> m_IsIntroAnimation;
  fp::Ref<fp::Animator> m_Animator;
  std::string m_Start = "Start";
  float m_DelayToUnload = 2.0f;  // seconds of real time
  bool ignore = false;

protected:
  void Awake() override;
  // The cover left for another scene (a later checkpoint, the menus) or the run
  // ended: the flag is cleared a frame later, once every scene unloaded with the
  // cover has been disabled (the first level, seeing it still set, keeps the
  // checkpoint where it was). Left set, it would hold the music back and keep
  // levels from taking their checkpoint for the rest of the run.
  void OnDestroy() override;

private:
  fp::Routine Uncover();
  int m_StartId = 0;
};

}  // namespace fp::game

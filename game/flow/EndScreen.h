#pragma once
// The closing scene's one piece of behaviour until the end menu arrives: a tap
// (a press and its release, both in this scene) once the closing words have had
// time to show leaves, through the transition, for the first level of the
// package after the one just finished (EndMenu::PlayedPack), or of the first
// package when none follows. When one follows, the title and the hint (their
// LocalizedText) say so with m_NextTitle and m_NextHint instead. The scene's life (the cheering hero, the waving flag, the words
// fading in) is authored content; this only listens.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/Locate/LocalizedString.h"

#include <string>

namespace fp {
template <class T>
class TypeBuilder;
}

namespace fp::game {

namespace Locate {
class LocalizedText;
}

class EndScreen : public fp::Behaviour {
  FP_OBJECT(EndScreen, fp::Behaviour)
public:
  static void Reflect(fp::TypeBuilder<EndScreen>& t);

  // Seconds of game time, from the scene's start, before a press counts: a tap
  // still being made as the scene arrives does not skip it.
  float m_AcceptAfter = 1.5f;

  fp::Ref<Locate::LocalizedText> m_Title, m_Hint;
  Locate::LocalizedString m_NextTitle{"END_PACKAGE_TITLE"};
  Locate::LocalizedString m_NextHint{"END_TAP_NEXT"};

  // Scene 0 of the first package in order, or empty when there are no packages.
  static std::string FirstLevel();
  // Scene 0 of the package after the finished one, or empty when none follows
  // (or none was noted).
  static std::string NextPackageLevel();
  // Changes to NextPackageLevel(), else FirstLevel(), once; with no package it
  // logs and stays. Also the authored operation "Leave".
  void Leave();
  bool leaving() const { return leaving_; }

protected:
  void OnEnable() override;
  void Update() override;

private:
  float shown_ = 0.0f;  // game time since enabled
  bool pressed_ = false;  // a press began since the words could be read
  bool wasHeld_ = false;  // the button or a finger was down in the last frame
  bool leaving_ = false;
};

}  // namespace fp::game

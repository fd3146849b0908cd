#pragma once
// The closing scene's one piece of behaviour until the end menu arrives: a tap
// (a press and its release, both in this scene) once the closing words have had
// time to show leaves for the first level of the first package, through the
// transition. The scene's life (the cheering hero, the waving flag, the words
// fading in) is authored content; this only listens.

#include "engine/core/Behaviour.h"

#include <string>

namespace fp {
template <class T>
class TypeBuilder;
}

namespace fp::game {

class EndScreen : public fp::Behaviour {
  FP_OBJECT(EndScreen, fp::Behaviour)
public:
  static void Reflect(fp::TypeBuilder<EndScreen>& t);

  // Seconds of game time, from the scene's start, before a press counts: a tap
  // still being made as the scene arrives does not skip it.
  float m_AcceptAfter = 1.5f;

  // The scene a tap leads to: scene 0 of the first package in order, or empty
  // when there are no packages.
  static std::string FirstLevel();
  // Changes to FirstLevel() once; with no package it logs and stays. Also the
  // authored operation "Leave".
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

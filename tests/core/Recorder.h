#pragma once
// Components that append each lifecycle call to a shared journal, so tests can
// assert on the exact order of calls.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

#include <functional>
#include <string>
#include <vector>

namespace fp::test {

inline std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

// Journal entries are "<object>.<call>". `onUpdate` lets a test act inside Update.
class Recorder : public Behaviour {
  FP_OBJECT(Recorder, Behaviour)
public:
  std::function<void(Recorder&)> onUpdate;
  std::function<void(Recorder&)> onAwake;
  bool recordFrames = true;

protected:
  void Note(const char* call) { Journal().push_back(gameObject()->name() + "." + call); }
  void Awake() override {
    Note("Awake");
    if (onAwake) onAwake(*this);
  }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    if (recordFrames) Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override {
    if (recordFrames) Note("LateUpdate");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool p) override { Note(p ? "Pause(true)" : "Pause(false)"); }
  void OnApplicationFocus(bool f) override { Note(f ? "Focus(true)" : "Focus(false)"); }
  void OnApplicationQuit() override { Note("Quit"); }
};

// Same journal, earlier in every phase.
class EarlyRecorder : public Recorder {
  FP_OBJECT(EarlyRecorder, Recorder)
public:
  static constexpr int ExecutionOrder = -150;
};

// Same journal, later in every phase.
class LateRecorder : public Recorder {
  FP_OBJECT(LateRecorder, Recorder)
public:
  static constexpr int ExecutionOrder = 1000;
};

}  // namespace fp::test

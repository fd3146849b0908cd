#pragma once
// Plays an AnimatorController on its object: parameter values, the state of each
// layer, transitions, and the clips' curves, frames and events. Animators advance
// in the animation step of every frame (after Update and routines, before
// LateUpdate) by the frame's game time, or real time in UnscaledTime mode, times
// `speed` and each state's speed.
//
// Address parameters, layers and states by hash, computed once:
//   int velocityId = Animator::StringToHash("Velocity");   // in Awake
//   animator->SetFloat(velocityId, speed);                  // every frame
// The by-name forms hash on each call. An unknown parameter or state is logged
// once per animator and name and otherwise ignored (reads give 0 or false).
//
// A disabled animator holds its pose. When it is enabled again (or its object
// reactivated) it starts over from the controller's defaults, unless
// `m_KeepAnimatorStateOnDisable` is set.

#include "engine/animation/AnimatorStateInfo.h"
#include "engine/animation/NamedEnum.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

namespace fp {

class AnimatorController;
class AnimationService;
struct AnimatorPlayback;

enum class AnimatorUpdateMode : int { Normal = 0, UnscaledTime = 2 };
FP_NAMED_ENUM_CODEC(AnimatorUpdateMode);

class Animator : public Behaviour {
  FP_OBJECT(Animator, Behaviour)
public:
  Animator();
  ~Animator() override;

  // 32-bit FNV-1a of the UTF-8 bytes.
  static constexpr int StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
      h ^= static_cast<uint8_t>(c);
      h *= 16777619u;
    }
    return static_cast<int>(h);
  }

  AnimatorController* runtimeAnimatorController() const;
  // Takes effect (from the controller's defaults) at the next use or update.
  void SetController(AnimatorController* controller);

  float speed() const { return m_Speed; }
  void SetSpeed(float speed) { m_Speed = speed; }
  AnimatorUpdateMode updateMode() const { return m_UpdateMode; }
  void SetUpdateMode(AnimatorUpdateMode mode) { m_UpdateMode = mode; }
  bool keepAnimatorStateOnDisable() const { return m_KeepAnimatorStateOnDisable; }
  void SetKeepAnimatorStateOnDisable(bool keep) { m_KeepAnimatorStateOnDisable = keep; }

  // ---- Parameters ----
  void SetFloat(int id, float value);
  void SetFloat(std::string_view name, float value);
  float GetFloat(int id) const;
  float GetFloat(std::string_view name) const;
  void SetInteger(int id, int value);
  void SetInteger(std::string_view name, int value);
  int GetInteger(int id) const;
  int GetInteger(std::string_view name) const;
  // A bool, or a trigger set or cleared by hand.
  void SetBool(int id, bool value);
  void SetBool(std::string_view name, bool value);
  bool GetBool(int id) const;
  bool GetBool(std::string_view name) const;
  // A trigger stays set until a transition that tests it starts (which clears
  // it) or ResetTrigger clears it.
  void SetTrigger(int id);
  void SetTrigger(std::string_view name);
  void ResetTrigger(int id);
  void ResetTrigger(std::string_view name);
  bool HasParameter(int id) const;
  int parameterCount() const;

  // ---- Layers and states ----
  int layerCount() const;
  // -1 when there is no such layer.
  int GetLayerIndex(std::string_view name) const;
  std::string GetLayerName(int layer) const;
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);  // limited to [0, 1]

  // Keep the state's time when it is already playing, else start it at 0.
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
  // Jumps to a state at once, ending any transition on the layer: layer -1 means
  // the first layer that has the state; `normalizedTime` 1 is the end of the
  // first pass. The pose follows at the next animation step.
  void Play(int stateNameHash, int layer = -1, float normalizedTime = kKeepTime);
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime) {
    Play(StringToHash(stateName), layer, normalizedTime);
  }
  bool HasState(int layer, int stateHash) const;
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  // The state a running transition leads to (invalid outside transitions).
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;

  // Back to the controller's defaults: parameter values, default states, and the
  // properties' bindings (resolved again, so objects added since are found).
  void Rebind();
  // Advances by `deltaTime` seconds now, as the animation step would (also while
  // disabled). For tools and tests.
  void Evaluate(float deltaTime);

  static void Reflect(TypeBuilder<Animator>& t);

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  friend class AnimationService;
  friend struct AnimatorPlayback;
  // The playback, bound to the current controller; null without a controller.
  AnimatorPlayback* Bound() const;
  AnimatorPlayback& playback() const;
  void Step(float deltaTime);

  Ref<AnimatorController> m_Controller;
  float m_Speed = 1;
  AnimatorUpdateMode m_UpdateMode = AnimatorUpdateMode::Normal;
  bool m_KeepAnimatorStateOnDisable = false;
  mutable std::unique_ptr<AnimatorPlayback> playback_;
  int serviceSlot_ = -1;  // index in the animation service's list while enabled
};

}  // namespace fp

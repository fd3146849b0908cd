#pragma once
// The tweens of one context, in slots that Tween handles name by index and
// serial (a freed slot's serial changes, so old handles read as ended). Owned by
// the AnimationService; game code uses Tween and Tweens.

#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Ease.h"
#include "engine/animation/Tween.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace fp {

class AnimationService;

class TweenRunner {
public:
  explicit TweenRunner(AnimationService& service) : service_(service) {}

  struct Def {
    int dims = 1;  // 1 float, 3 Vector3, 4 Color
    std::function<Vector4()> get;
    std::function<void(const Vector4&)> set;
    Vector4 to{0};
    float duration = 0;
    ObjectId target;
    // Shakes.
    bool shake = false;
    Vector3 strength{0};
    int vibrato = 10;
    float randomness = 90;
    bool fadeOut = true;
  };
  Tween Add(Def def);

  void Step(float deltaTime, float unscaledDeltaTime);
  int Kill(ObjectId target, bool complete);
  int KillAll(bool complete);
  int activeCount() const { return active_; }

  // Handle operations (null or ended handles do nothing).
  struct Data;
  Data* Find(const Tween& t);
  void Kill(const Tween& t, bool complete);

  struct Data {
    uint32_t serial = 0;  // 0: free
    Def def;
    Vector4 from{0}, change{0};
    bool started = false;
    float delayLeft = 0;
    float position = 0;  // seconds into the current loop
    int loops = 1;       // -1: for ever
    int completed = 0;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;
    std::optional<AnimationCurve> curve;
    bool unscaled = false;
    bool paused = false;
    uint64_t bornAtStep = 0;
    std::vector<Vector3> path;  // shake offsets, the last one zero
    std::function<void()> onComplete, onUpdate;
  };

private:
  void Advance(uint32_t index, float dt);
  void Start(Data& d);
  Vector4 ValueAt(const Data& d, float position, int pass) const;
  void Finish(uint32_t index, bool callComplete);
  void Free(uint32_t index);
  void Release(uint32_t index);
  Vector3 ShakeOffset(const Data& d, float progress) const;
  void BuildShakePath(Data& d);

  AnimationService& service_;
  // A deque keeps every slot where it is while callbacks add tweens mid-step.
  std::deque<Data> slots_;
  std::vector<uint32_t> free_;
  // Slots ended during a step keep their functions (one may be running) until it ends.
  std::vector<uint32_t> ending_;
  uint64_t step_ = 0;
  bool stepping_ = false;
  int active_ = 0;
};

}  // namespace fp

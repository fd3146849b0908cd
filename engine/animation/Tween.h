#pragma once
// A handle to a running tween (made by the Tweens functions). Handles are small
// values: copy them freely; once the tween has completed or been killed every
// call on its handle does nothing and IsActive() is false.
//
//   Tweens::MoveLocal(panel, {0, 40, 0}, 0.3f).SetEase(Ease::OutBack).SetDelay(0.1f)
//       .OnComplete([this] { Close(); });
//
// Settings take effect at once; change ease, delay and loops before the tween
// starts moving (its first step after the delay), as the start value is read then.

#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Ease.h"
#include "engine/animation/NamedEnum.h"

#include <cstdint>
#include <functional>

namespace fp {

class Object;

enum class LoopType : int { Restart = 0, Yoyo = 1, Incremental = 2 };
FP_NAMED_ENUM_CODEC(LoopType);

class Tween {
public:
  Tween() = default;

  bool IsActive() const;   // neither completed nor killed
  bool IsPlaying() const;  // active and not paused
  // Seconds into the current loop (0 during the delay).
  float Elapsed() const;
  int CompletedLoops() const;

  Tween& SetEase(Ease ease);
  // A curve over 0..1 of the loop instead of an ease (0 is the start value, 1 the end).
  Tween& SetEase(const AnimationCurve& curve);
  Tween& SetDelay(float seconds);
  // True: advance by real time, so the tween runs while the time scale is 0.
  Tween& SetUpdate(bool unscaledTime);
  // `loops` passes in all (-1: for ever). Yoyo plays every second pass backwards;
  // Incremental starts each pass where the last ended.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // What Tweens::Kill(target) finds it by. A tween whose target is destroyed
  // ends without completing. Transform tweens have their transform as target.
  Tween& SetTarget(const Object* target);
  // After the last pass, with the final value applied.
  Tween& OnComplete(std::function<void()> callback);
  // After each step's value is applied.
  Tween& OnUpdate(std::function<void()> callback);
  Tween& Pause();
  Tween& Play();

  // Ends the tween; with `complete`, first jumps to the final value and calls OnComplete.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }

  friend bool operator==(const Tween&, const Tween&) = default;

private:
  friend class TweenRunner;
  Tween(uint32_t index, uint32_t serial) : index_(index), serial_(serial) {}
  uint32_t index_ = 0;
  uint32_t serial_ = 0;
};

}  // namespace fp

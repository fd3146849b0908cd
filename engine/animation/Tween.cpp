/*
 * Implements Tween as a handle whose state lives in the AnimationService's TweenRunner. Each call
 * looks the data up again through Live, so with no service or no matching tween the queries return
 * false or 0 and the setters do nothing. Setters return the handle itself for chaining.
 */
#include "engine/animation/Tween.h"

#include "engine/animation/AnimationService.h"
#include "engine/animation/NamedEnumRead.h"
#include "engine/animation/TweenRunner.h"

namespace fp {

FP_NAMED_ENUM_READER(LoopType, {{"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}, {"Incremental", LoopType::Incremental}})

namespace {
// When a service exists, runner is filled in even if the tween is not found, so callers must test
// the returned pointer.
TweenRunner::Data* Live(const Tween& t, TweenRunner** runner = nullptr) {
  AnimationService* s = AnimationService::Find();
  if (!s) return nullptr;
  if (runner) *runner = &s->tweens();
  return s->tweens().Find(t);
}
}  // namespace

bool Tween::IsActive() const { return Live(*this) != nullptr; }

bool Tween::IsPlaying() const {
  const TweenRunner::Data* d = Live(*this);
  return d && !d->paused;
}

float Tween::Elapsed() const {
  const TweenRunner::Data* d = Live(*this);
  return d ? d->position : 0.0f;
}

int Tween::CompletedLoops() const {
  const TweenRunner::Data* d = Live(*this);
  return d ? d->completed : 0;
}

Tween& Tween::SetEase(Ease ease) {
  if (TweenRunner::Data* d = Live(*this)) {
    d->ease = ease;
    // Drops a curve set through the other overload, so the named ease is not left beside it.
    d->curve.reset();
  }
  return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
  if (TweenRunner::Data* d = Live(*this)) d->curve = curve;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // Ignored once the tween has started; negative and NaN delays become 0.
  if (TweenRunner::Data* d = Live(*this); d && !d->started) d->delayLeft = seconds > 0 ? seconds : 0;
  return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
  if (TweenRunner::Data* d = Live(*this)) d->unscaled = unscaledTime;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (TweenRunner::Data* d = Live(*this)) {
    // Any negative count is stored as -1, and 0 becomes a single run.
    d->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    d->loopType = type;
  }
  return *this;
}

Tween& Tween::SetTarget(const Object* target) {
  // Stores the object's id rather than its pointer; null clears the target.
  if (TweenRunner::Data* d = Live(*this)) d->def.target = target ? target->id() : ObjectId{};
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (TweenRunner::Data* d = Live(*this)) d->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (TweenRunner::Data* d = Live(*this)) d->onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::Pause() {
  if (TweenRunner::Data* d = Live(*this)) d->paused = true;
  return *this;
}

Tween& Tween::Play() {
  if (TweenRunner::Data* d = Live(*this)) d->paused = false;
  return *this;
}

void Tween::Kill(bool complete) {
  TweenRunner* runner = nullptr;
  if (Live(*this, &runner)) runner->Kill(*this, complete);
}

}  // namespace fp

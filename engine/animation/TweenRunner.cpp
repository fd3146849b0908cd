/*
 * Runs value animations in reusable slots. Add fills a slot and returns a handle; Step then calls
 * Advance on live slots, which uses up the delay, reads the start value through Start, wraps
 * finished passes and writes ValueAt through the tween's setter. The last pass goes to Finish,
 * which writes the end value, frees the slot and calls OnComplete. Setters and callbacks may add
 * or kill tweens, so a slot that ends during a step is marked by serial 0 at once but emptied only
 * after the loop.
 */
#include "engine/animation/TweenRunner.h"

#include "engine/animation/AnimationService.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRegistry.h"

#include <algorithm>
#include <cmath>

namespace fp {

namespace {

// Process-wide, so a handle kept from an earlier context never names a new tween.
uint32_t NextSerial() {
  static uint32_t serial = 0;
  if (++serial == 0) ++serial;
  return serial;
}

bool TargetGone(ObjectId target) {
  if (!target) return false;
  ObjectRegistry* r = ObjectRegistry::Current();
  return !r || !r->Resolve(target);
}

// Logs what a callback throws, so that Step still reaches the lines that clear stepping_ and
// release ended slots.
void Guarded(const std::function<void()>& f, const char* what) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error("[ERROR] [ANIMATION] Exception in a tween's {}: {}", what, e.what());
  } catch (...) {
    Log::Error("[ERROR] [ANIMATION] Unknown exception in a tween's {}", what);
  }
}

}  // namespace

Tween TweenRunner::Add(Def def) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Data& d = slots_[index];
  d = Data{};
  d.serial = NextSerial();
  d.def = std::move(def);
  d.bornAtStep = step_;
  ++active_;
  return Tween(index, d.serial);
}

TweenRunner::Data* TweenRunner::Find(const Tween& t) {
  // Free slots have serial 0 too, so without the first test an empty handle would match slot 0
  // whenever that is free.
  if (t.serial_ == 0 || t.index_ >= slots_.size()) return nullptr;
  Data& d = slots_[t.index_];
  return d.serial == t.serial_ ? &d : nullptr;
}

void TweenRunner::Kill(const Tween& t, bool complete) {
  if (!Find(t)) return;
  if (complete)
    Finish(t.index_, true);
  else
    Free(t.index_);
}

void TweenRunner::Free(uint32_t index) {
  Data& d = slots_[index];
  // A setter may kill its own tween just before Finish frees it; going on would lower active_
  // twice and list the slot twice.
  if (d.serial == 0) return;
  d.serial = 0;
  --active_;
  if (stepping_)
    ending_.push_back(index);
  else
    Release(index);
}

void TweenRunner::Release(uint32_t index) {
  slots_[index] = Data{};
  free_.push_back(index);
}

void TweenRunner::Start(Data& d) {
  d.started = true;
  d.from = d.def.get ? d.def.get() : Vector4(0);
  d.change = d.def.shake ? Vector4(0) : d.def.to - d.from;
  if (d.def.shake) BuildShakePath(d);
}

void TweenRunner::BuildShakePath(Data& d) {
  // Vibrato 10 over 0.5 seconds gives 5 points; with fadeOut their amplitudes are 1, 0.75, 0.5 and
  // 0.25, and the last point stays zero.
  const int n = std::max(2, static_cast<int>(d.def.vibrato * std::max(d.def.duration, 0.0f)));
  d.path.assign(size_t(n), Vector3(0));
  const Vector3 s = d.def.strength;
  const float spread = std::clamp(d.def.randomness, 0.0f, 180.0f);
  const bool flat = s.z == 0;  // a shake in the XY plane (UI)
  float angle = service_.RandomRange(0, 360);
  Vector3 dir(1, 0, 0);
  const auto randomUnit = [this] {
    Vector3 v;
    do {
      v = Vector3(service_.RandomRange(-1, 1), service_.RandomRange(-1, 1), service_.RandomRange(-1, 1));
    } while (glm::dot(v, v) > 1 || glm::dot(v, v) < 1e-4f);
    return glm::normalize(v);
  };
  for (int i = 0; i + 1 < n; ++i) {
    const float amplitude = d.def.fadeOut ? 1 - float(i) / float(n - 1) : 1.0f;
    if (flat) {
      if (i > 0) angle = angle - 180 + service_.RandomRange(-spread, spread);
      dir = Vector3(std::cos(angle * math::kDeg2Rad), std::sin(angle * math::kDeg2Rad), 0);
    } else if (i == 0) {
      dir = randomUnit();
    } else {
      // Turn back from the last direction, then aside by up to `spread` degrees.
      Vector3 axis = glm::cross(dir, randomUnit());
      // Being perpendicular to dir, the axis makes the random angle the exact deviation from
      // straight back. Parallel vectors give no axis, hence the fixed one.
      axis = glm::dot(axis, axis) > 1e-8f ? glm::normalize(axis) : Vector3(0, 0, 1);
      dir = math::AngleAxis(service_.RandomRange(-spread, spread), axis) * -dir;
    }
    d.path[size_t(i)] = dir * s * amplitude;  // each axis within its strength
  }
}

// Moves in straight lines from zero through the points. With 5 points, progress 0.5 is halfway
// from path[1] to path[2], and progress 1 lands on the zero at the end.
Vector3 TweenRunner::ShakeOffset(const Data& d, float progress) const {
  const size_t n = d.path.size();
  if (n == 0) return Vector3(0);
  const float f = std::clamp(progress, 0.0f, 1.0f) * float(n);
  const size_t seg = std::min(size_t(f), n - 1);
  const float frac = std::min(f - float(seg), 1.0f);
  const Vector3 a = seg == 0 ? Vector3(0) : d.path[seg - 1];
  return a + (d.path[seg] - a) * frac;
}

Vector4 TweenRunner::ValueAt(const Data& d, float position, int pass) const {
  const float dur = d.def.duration;
  if (d.def.shake) return d.from + Vector4(ShakeOffset(d, dur > 0 ? position / dur : 1.0f), 0);
  float t = position;
  // On odd passes time runs back: with duration 2, position 0.5 reads the ease at 1.5.
  if (d.loopType == LoopType::Yoyo && (pass & 1)) t = dur - t;
  const float k = d.curve ? d.curve->Evaluate(dur > 0 ? t / dur : 1.0f) : Easing::Get(d.ease)(t, 0, 1, dur);
  return d.from + d.change * k;
}

void TweenRunner::Finish(uint32_t index, bool callComplete) {
  Data& d = slots_[index];
  if (!d.started) Start(d);
  // An endless tween ends with its current pass. Otherwise the passes left still count:
  // Incremental from 0 to 10 with 3 loops, completed in its first pass, takes 20 as its start and
  // ends at 30.
  const int last = d.loops < 0 ? d.completed : std::max(d.loops - 1, 0);
  Data end = d;  // the final pass, without touching the live slot's state
  if (d.loopType == LoopType::Incremental) end.from = d.from + d.change * float(last - d.completed);
  const Vector4 v = d.def.shake ? d.from : ValueAt(end, d.def.duration, last);
  if (d.def.set) d.def.set(v);
  // Copied before Free, which empties the slot when no step is running, and called after it, so
  // the callback already sees the tween as ended.
  std::function<void()> callback = callComplete ? slots_[index].onComplete : nullptr;
  Free(index);
  if (callback) Guarded(callback, "OnComplete");
}

void TweenRunner::Advance(uint32_t index, float dt) {
  Data& d = slots_[index];
  if (TargetGone(d.def.target)) {
    Free(index);
    return;
  }
  if (d.paused) return;
  if (d.delayLeft > 0) {
    d.delayLeft -= dt;
    if (d.delayLeft > 0) return;
    // Time beyond the delay is kept: 0.1 left and a step of 0.25 move the tween by 0.15.
    dt = -d.delayLeft;
    d.delayLeft = 0;
  }
  if (!d.started) Start(d);
  d.position += dt;
  const float dur = d.def.duration;
  // One long step can cross several passes: an endless loop of 0.5 seconds advanced by 1.2 counts
  // two and stands at 0.2.
  while (d.position >= dur) {
    if (d.loops >= 0 && d.completed + 1 >= d.loops) {
      Finish(index, true);
      return;
    }
    ++d.completed;
    if (d.loopType == LoopType::Incremental) d.from += d.change;
    if (dur <= 0) {  // an endless loop of no length: one pass per step
      d.position = 0;
      break;
    }
    d.position -= dur;
  }
  if (d.def.set) d.def.set(ValueAt(d, d.position, d.completed));
  // The setter may have killed the tween. The copy lets the callback replace onUpdate while it
  // runs.
  if (d.serial != 0 && d.onUpdate) {
    std::function<void()> callback = d.onUpdate;
    Guarded(callback, "OnUpdate");
  }
}

void TweenRunner::Step(float deltaTime, float unscaledDeltaTime) {
  ++step_;
  stepping_ = true;
  const size_t count = slots_.size();  // tweens added by callbacks wait for the next step
  for (uint32_t i = 0; i < count; ++i) {
    Data& d = slots_[i];
    // A callback may also fill a free slot that this loop has yet to reach; bornAtStep makes that
    // tween wait too.
    if (d.serial == 0 || d.bornAtStep == step_) continue;
    Advance(i, d.unscaled ? unscaledDeltaTime : deltaTime);
  }
  stepping_ = false;
  for (uint32_t i : ending_) Release(i);
  ending_.clear();
}

int TweenRunner::Kill(ObjectId target, bool complete) {
  int n = 0;
  const size_t count = slots_.size();
  for (uint32_t i = 0; i < count; ++i) {
    if (slots_[i].serial == 0 || !target || slots_[i].def.target != target) continue;
    ++n;
    if (complete)
      Finish(i, true);
    else
      Free(i);
  }
  return n;
}

int TweenRunner::KillAll(bool complete) {
  int n = 0;
  const size_t count = slots_.size();
  for (uint32_t i = 0; i < count; ++i) {
    if (slots_[i].serial == 0) continue;
    ++n;
    if (complete)
      Finish(i, true);
    else
      Free(i);
  }
  return n;
}

}  // namespace fp

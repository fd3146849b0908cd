/*
 * Owns the context's tweens and random source, and steps the animators and emitters registered
 * with it. A component enters a roster through Add and remembers its index in `serviceSlot_`, so
 * Remove can empty that slot without a search. Visit walks a roster during Step and closes the
 * emptied slots afterwards, because the code it calls may add or remove entries while it runs.
 */
#include "engine/animation/AnimationService.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/animation/TweenRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Time.h"

namespace fp {

namespace {
constexpr uint64_t kDefaultSeed = 0x9E3779B97F4A7C15ull;

// Runs `f` on each live entry. Entries removed meanwhile leave holes (filled in
// afterwards); entries added meanwhile wait for the next step.
template <class T, class Roster, class F, class SetSlot>
void Visit(Roster& r, F&& f, SetSlot&& setSlot) {
  ++r.iterating;
  // Indexing up to a count fixed in advance stays valid when `f` appends and the vector
  // reallocates; a removal only empties a slot.
  const size_t count = r.items.size();
  for (size_t i = 0; i < count; ++i)
    if (T* t = r.items[i].get()) f(t);
  --r.iterating;
  // Only the outermost visit compacts, as an enclosing one still relies on its index. Order is
  // kept: [A, empty, C] becomes [A, C], and C's stored slot changes from 2 to 1.
  if (r.iterating == 0 && r.holes > 0) {
    size_t w = 0;
    for (size_t i = 0; i < r.items.size(); ++i)
      if (T* t = r.items[i].get()) {
        r.items[w] = r.items[i];
        setSlot(t, int(w));
        ++w;
      }
    r.items.resize(w);
    r.holes = 0;
  }
}
}  // namespace

AnimationService& AnimationService::Install(Engine& engine) {
  if (AnimationService* existing = engine.GetService<AnimationService>()) return *existing;
  return *engine.AddService(std::make_unique<AnimationService>(engine));
}

AnimationService& AnimationService::Current() { return Install(Engine::Current()); }

AnimationService* AnimationService::Find() {
  Engine* e = Engine::CurrentOrNull();
  return e ? e->GetService<AnimationService>() : nullptr;
}

AnimationService::AnimationService(Engine&) : tweens_(std::make_unique<TweenRunner>(*this)), random_(kDefaultSeed) {
  RegisterAnimationTypes();
}

AnimationService::~AnimationService() = default;

void AnimationService::OnAsyncCompletions() { Step(Time::deltaTime(), Time::unscaledDeltaTime()); }

void AnimationService::OnShutdown() { tweens_->KillAll(false); }

void AnimationService::Step(float deltaTime, float unscaledDeltaTime) {
  tweens_->Step(deltaTime, unscaledDeltaTime);
  Visit<Animator>(
      animators_,
      [&](Animator* a) {
        const float dt = a->updateMode() == AnimatorUpdateMode::UnscaledTime ? unscaledDeltaTime : deltaTime;
        // An animator that throws is reported, and the rest still step.
        try {
          a->Step(dt);
        } catch (...) {
          Lifecycle::ReportException(a->gameObject(), "Animator", "Update");
        }
      },
      [](Animator* a, int slot) { a->serviceSlot_ = slot; });
  Visit<ParticleEmitter>(
      emitters_,
      [&](ParticleEmitter* e) {
        try {
          e->Step(e->m_UseUnscaledTime ? unscaledDeltaTime : deltaTime);
        } catch (...) {
          Lifecycle::ReportException(e->gameObject(), "ParticleEmitter", "Update");
        }
      },
      [](ParticleEmitter* e, int slot) { e->serviceSlot_ = slot; });
}

void AnimationService::Add(Animator* a) {
  // A slot of 0 or more means already registered, so a second Add does nothing.
  if (a->serviceSlot_ >= 0) return;
  a->serviceSlot_ = int(animators_.items.size());
  animators_.items.emplace_back(a);
}

void AnimationService::Remove(Animator* a) {
  if (a->serviceSlot_ < 0) return;
  // Erasing here would shift the later entries and make their stored slots wrong.
  animators_.items[size_t(a->serviceSlot_)].Reset();
  ++animators_.holes;
  a->serviceSlot_ = -1;  // the hole closes after the next step
}

void AnimationService::Add(ParticleEmitter* e) {
  if (e->serviceSlot_ >= 0) return;
  e->serviceSlot_ = int(emitters_.items.size());
  emitters_.items.emplace_back(e);
}

void AnimationService::Remove(ParticleEmitter* e) {
  if (e->serviceSlot_ < 0) return;
  emitters_.items[size_t(e->serviceSlot_)].Reset();
  ++emitters_.holes;
  e->serviceSlot_ = -1;
}

size_t AnimationService::animatorCount() const { return animators_.items.size() - animators_.holes; }
size_t AnimationService::emitterCount() const { return emitters_.items.size() - emitters_.holes; }

void AnimationService::Emitters(std::vector<ParticleEmitter*>& out) const {
  out.clear();
  for (const Ref<ParticleEmitter>& r : emitters_.items)
    if (ParticleEmitter* e = r.get()) out.push_back(e);
}

// A state of zero stays zero through each shift and xor and would yield nothing but zeros, so a
// zero seed selects the default one.
void AnimationService::SetRandomSeed(uint64_t seed) { random_ = seed ? seed : kDefaultSeed; }

// xorshift64*: small, fast, and the same on every platform.
uint32_t AnimationService::NextRandom() {
  random_ ^= random_ >> 12;
  random_ ^= random_ << 25;
  random_ ^= random_ >> 27;
  return static_cast<uint32_t>((random_ * 0x2545F4914F6CDD1Dull) >> 32);
}

// The top 24 bits fit a float's precision exactly, so the largest result is 16777215/16777216 and
// rounding never gives 1.
float AnimationService::Random01() { return float(NextRandom() >> 8) * (1.0f / 16777216.0f); }

}  // namespace fp

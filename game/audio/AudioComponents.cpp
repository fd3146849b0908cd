// Reflection and bodies of the small audio components and assets.
#include "engine/animation/Animator.h"
#include "engine/assets/Reflect.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/StartupHooks.h"
#include "engine/core/Transform.h"
#include "game/Shell/VolumeToDecibels.h"
#include "game/audio/Ambience.h"
#include "game/audio/AudioParameterSetter.h"
#include "game/audio/AudioTypes.h"
#include "game/audio/AudioVolumeSetter.h"
#include "game/audio/Music.h"
#include "game/audio/Sonorize2D.h"
#include "game/audio/SonorizeAnimatorStateLife.h"
#include "game/audio/SonorizeGameObjectLife.h"
#include "game/audio/SoundClipArrayAsset.h"
#include "game/audio/SoundClipAsset.h"
#include "game/audio/SoundClipButton.h"

#include <algorithm>

namespace fp::game {

// The quoted names are the keys that content files use, so changing one cuts existing content off
// from its field.
void SonorizeGameObjectLife::Reflect(fp::TypeBuilder<SonorizeGameObjectLife>& t) {
  t.Field("monoAwakened", &SonorizeGameObjectLife::monoAwakened)
      .Field("monoEnabled", &SonorizeGameObjectLife::monoEnabled)
      .Field("monoStarted", &SonorizeGameObjectLife::monoStarted)
      .Field("monoDisabled", &SonorizeGameObjectLife::monoDisabled)
      .Field("monoDestroyed", &SonorizeGameObjectLife::monoDestroyed)
      .Field("triggerEnter", &SonorizeGameObjectLife::triggerEnter)
      .Field("pointerClicked", &SonorizeGameObjectLife::pointerClicked)
      .Field("pointerEnter", &SonorizeGameObjectLife::pointerEnter)
      .Field("pointerExit", &SonorizeGameObjectLife::pointerExit)
      .Field("pointerDown", &SonorizeGameObjectLife::pointerDown)
      .Field("pointerUp", &SonorizeGameObjectLife::pointerUp)
      .Field("submit", &SonorizeGameObjectLife::submit)
      .Field("cancel", &SonorizeGameObjectLife::cancel);
}

// Plays the clip at full volume from this object's position at the time of the call; an unset clip
// plays nothing.
void SonorizeGameObjectLife::PlayHere(const fp::Ref<fp::audio::AudioClip>& clip) {
  if (fp::audio::AudioClip* c = clip.get()) Sonorize2D::Play(c, transform()->position(), 1.0f, 0.0f, {});
}

void SonorizeAnimatorStateLife::Reflect(fp::TypeBuilder<SonorizeAnimatorStateLife>& t) {
  t.Field("stateEnter", &SonorizeAnimatorStateLife::stateEnter).Field("stateExit", &SonorizeAnimatorStateLife::stateExit);
}
// The sound is placed at the animator's object, because the position comes from the animator
// passed in and not from this behaviour. Without a clip or an animator the state is entered
// silently.
void SonorizeAnimatorStateLife::OnStateEnter(fp::Animator* animator, const fp::AnimatorStateInfo&, int) {
  if (stateEnter && animator) Sonorize2D::Play(stateEnter.get(), animator->transform()->position(), 1.0f, 0.0f, {});
}
// Same rule as on entry, with its own clip, so a state may sound on entering, on leaving, on both
// or on neither.
void SonorizeAnimatorStateLife::OnStateExit(fp::Animator* animator, const fp::AnimatorStateInfo&, int) {
  if (stateExit && animator) Sonorize2D::Play(stateExit.get(), animator->transform()->position(), 1.0f, 0.0f, {});
}

// Besides the clips' fields, this registers the three pointer handlers as operations, which lets
// calls authored in content invoke them by name.
void SoundClipButton::Reflect(fp::TypeBuilder<SoundClipButton>& t) {
  t.Field("enter", &SoundClipButton::enter)
      .Field("press", &SoundClipButton::press)
      .Field("exit", &SoundClipButton::exit)
      .Operation("OnPointerClick", &SoundClipButton::OnPointerClick)
      .Operation("OnPointerEnter", &SoundClipButton::OnPointerEnter)
      .Operation("OnPointerExit", &SoundClipButton::OnPointerExit);
}

void SoundClipAsset::Reflect(fp::TypeBuilder<SoundClipAsset>& t) { t.Field("clip", &SoundClipAsset::clip); }
void SoundClipArrayAsset::Reflect(fp::TypeBuilder<SoundClipArrayAsset>& t) {
  t.Field("clip", &SoundClipArrayAsset::clip);
}

void AudioParameterSetter::Reflect(fp::TypeBuilder<AudioParameterSetter>& t) {
  t.Field("Mixer", &AudioParameterSetter::Mixer)
      .Field("ParameterName", &AudioParameterSetter::ParameterName)
      .Field("Variable", &AudioParameterSetter::Variable)
      .Field("Min", &AudioParameterSetter::Min)
      .Field("Max", &AudioParameterSetter::Max)
      .Field("Curve", &AudioParameterSetter::Curve);
}

// Normalises the value between the two bounds, then lets the curve shape the result. Both bounds
// are read on each call, so a change to either takes effect at the next evaluation.
float AudioParameterSetter::Evaluate(float value) const {
  const float a = Min.Value(), b = Max.Value();
  // With Min 10 and Max 30, a value of 15 gives 0.25 and 40 gives 1.5, clamped to 1. Min may be
  // the larger: from 1 down to 0, a value of 0.25 gives 0.75, so the mapping runs backwards. Equal
  // bounds are caught first because they would divide by zero.
  const float t = a == b ? 0.0f : std::clamp((value - a) / (b - a), 0.0f, 1.0f);
  // Only the curve's input is clamped; its output reaches the mixer as it is, so a curve may be
  // authored in the parameter's own units.
  return Curve.Evaluate(t);
}

void AudioParameterSetter::Update() {
  fp::audio::AudioMixer* m = Mixer.get();
  FloatVariable* v = Variable.get();
  // When either reference is missing nothing is written, and the parameter keeps its last value
  // rather than falling back to a default.
  if (m && v) m->SetFloat(ParameterName, Evaluate(v->Value()));
}

void AudioVolumeSetter::Reflect(fp::TypeBuilder<AudioVolumeSetter>& t) {
  t.Field("Mixer", &AudioVolumeSetter::Mixer)
      .Field("ParameterName", &AudioVolumeSetter::ParameterName)
      .Field("Variable", &AudioVolumeSetter::Variable);
}

// Differs from AudioParameterSetter in having no bounds or curve: the variable is taken as a
// linear volume and converted directly.
void AudioVolumeSetter::Update() {
  fp::audio::AudioMixer* m = Mixer.get();
  FloatVariable* v = Variable.get();
  // A volume of 1 gives 0 dB, 0.5 about -6 dB and 0 gives -80 dB. Values above 1 are not capped
  // here: 2 gives about +6 dB.
  if (m && v) m->SetFloat(ParameterName, VolumeToDecibels(v->Value()));
}

void RegisterAudioTypes() {
  // The engine's audio types go first, because fields of the types below refer to them.
  fp::audio::RegisterAudioEngineTypes();
  fp::TypeRegistry& r = fp::TypeRegistry::Get();
  r.Register<SonorizeGameObjectLife>();
  r.Register<SonorizeAnimatorStateLife>();
  r.Register<SoundClipButton>();
  r.Register<SoundClipAsset>();
  r.Register<SoundClipArrayAsset>();
  r.Register<AudioParameterSetter>();
  r.Register<AudioVolumeSetter>();
  r.Register<Music>();
  r.Register<Ambience>();
  // The jukebox's bodies are in Music.cpp, but its registration belongs here with the rest.
  r.Register<SimpleJukebox>();
}

// Splits the sound service's start-up around the first scene: Init is registered to run before it
// loads, the restoring of volumes after. The lambdas capture nothing and call static functions, so
// the hooks keep no object alive and depend on none.
void RegisterAudioStartupHooks(fp::Engine& engine) {
  engine.startup().Register(fp::StartupPhase::BeforeFirstSceneLoad, fp::startup::kSoundMixers, "Sonorize2D.Init",
                            [] { Sonorize2D::Init(); });
  engine.startup().Register(fp::StartupPhase::AfterFirstSceneLoad, fp::startup::kSoundVolumes,
                            "Sonorize2D.RestoreVolumes", [] { Sonorize2D::RestoreVolumesAtEndOfFrame(); });
}

}  // namespace fp::game

// The small audio components: the jukebox, the lifecycle, UI event and
// animator state sounds and the parameter setter, on the game's own mixers.
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/assets/LoadContext.h"
#include "engine/assets/SceneReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioParameterSetter.h"
#include "game/audio/Music.h"
#include "game/audio/Sonorize2D.h"
#include "game/audio/SonorizeAnimatorStateLife.h"
#include "game/audio/SonorizeGameObjectLife.h"
#include "game/level/PhysicsRaycaster.h"
#include "tests/game/audio/GameAudio.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <map>

using namespace fp::game;
using namespace fp::game::test;
using fp::audio::AudioClip;
using fp::audio::AudioSource;
using fp::audio::AudioSystem;

namespace {

// The one-shot emitters alive now, by clip name.
std::map<std::string, std::vector<AudioSource*>> Emitters() {
  // The map sorts by clip name, not by time of creation, and sources without a clip are left out.
  // Looking up an absent name with [] yields an empty list, which the tests read as "none
  // playing".
  std::map<std::string, std::vector<AudioSource*>> out;
  for (AudioSource* s : fp::FindObjectsOfType<AudioSource>())
    if (s->clip) out[s->clip->name()].push_back(s);
  return out;
}

// How many one-shots of each clip are alive now.
std::map<std::string, size_t> Counts() {
  // An absent name reads as 0 through [], so a comparison with 1 also fails when a clip never
  // played.
  std::map<std::string, size_t> out;
  for (auto& [name, sources] : Emitters()) out[name] = sources.size();
  return out;
}

// The UI event system on the game audio world, fed one pointer frame per step.
struct Pointer {
  explicit Pointer(GameAudio& g) : g(g) {
    // The source captures this, so a Pointer must stay at its address and outlive every world step
    // that polls it.
    fp::EventSystem::Install(g.world->engine()).inputModule().SetSource([this] {
      fp::PointerFrame f = next;
      // A queued frame is handed out once and then replaced by an empty one, so a key or touch
      // does not repeat on later steps that queue nothing.
      next = fp::PointerFrame{};
      next.mousePresent = false;
      return f;
    });
    next.mousePresent = false;
  }
  // Queues the frame first and then steps the world once, so the event system has consumed it by
  // the time this returns. The mouse is marked absent to leave touches and keys as the only input.
  void Frame(fp::PointerFrame f) {
    f.mousePresent = false;
    next = f;
    g.world->Step(1);
  }
  // A tap takes two steps, one for the touch beginning and one for it ending at the same point.
  // Both must reach the same object for it to count as a click.
  void Tap(fp::Vector2 at) {
    for (fp::TouchPhase phase : {fp::TouchPhase::Began, fp::TouchPhase::Ended}) {
      fp::Touch t;
      t.position = at;
      t.phase = phase;
      fp::PointerFrame f;
      f.touches = {t};
      Frame(f);
    }
  }
  GameAudio& g;
  fp::PointerFrame next;
};

// Every UI event clip of a SonorizeGameObjectLife, each a tone named after its field.
SonorizeGameObjectLife* AddUiSounds(fp::GameObject* go) {
  // Two-second tones outlast the few frames these tests step, so earlier emitters are still alive
  // when they are counted.
  auto* life = go->AddComponent<SonorizeGameObjectLife>();
  life->pointerClicked = Tone(2.0f, "pointerClicked");
  life->pointerEnter = Tone(2.0f, "pointerEnter");
  life->pointerExit = Tone(2.0f, "pointerExit");
  life->pointerDown = Tone(2.0f, "pointerDown");
  life->pointerUp = Tone(2.0f, "pointerUp");
  life->submit = Tone(2.0f, "submit");
  life->cancel = Tone(2.0f, "cancel");
  return life;
}

}  // namespace

TEST(SimpleJukebox, RepeatsARandomSoundWhileEnabled) {
  GameAudio g;
  fp::GameObject* go = fp::GameObject::Create("Jukebox");
  // The object stays inactive while the sounds and volume are set. Otherwise the jukebox would be
  // enabled, and play its first sound, before it had any.
  go->SetActive(false);
  auto* jukebox = go->AddComponent<SimpleJukebox>();
  AudioClip* a = Tone(0.1f, "A");
  AudioClip* b = Tone(0.1f, "B");
  jukebox->m_Sounds = {a, b};
  // Half volume takes 6.02 dB off. A tone of amplitude 0.5 has an RMS of about -9.03 dB, so
  // roughly -15.05 dB is expected in the capture.
  jukebox->m_SoundsVolume = 0.5f;
  ASSERT_FLOAT_EQ(jukebox->m_TimeBetweenSounds, 0.5f);
  const double t0 = g.now();
  go->SetActive(true);  // sounds at 0, 0.5, 1.0 and 1.5 s
  auto emitters = Emitters();
  // The choice between A and B is random, so only the sum of both is fixed. This must hold before
  // front() is called on whichever list is filled.
  ASSERT_EQ(emitters["A"].size() + emitters["B"].size(), 1u) << "the first sound plays when enabled";
  AudioSource* first = (emitters["A"].empty() ? emitters["B"] : emitters["A"]).front();
  EXPECT_FLOAT_EQ(first->volume, 0.5f);
  EXPECT_TRUE(first->outputAudioMixerGroup == Sonorize2D::effectsOutput);
  // Stopping at 1.9 s falls after the sound at 1.5 s and before the one due at 2.0 s. Each tone
  // lasts 0.1 s and leaves 0.4 s of silence, so each gives one onset and the total is four.
  g.world->StepSeconds(1.9);
  jukebox->SetEnabled(false);
  g.world->StepSeconds(1.5);
  auto pcm = AudioSystem::Current().TakeCapture();
  EXPECT_EQ(Onsets(pcm), 4);
  // The last tone ends at about 1.6 s, well before this window opens.
  EXPECT_LT(RmsDb(pcm, t0 + 2.0, t0 + 3.4), -100) << "nothing while disabled";
  // Volume 0.5 into "Effects" (0 dB), at the listener (the origin); it starts
  // at the next frame's time.
  EXPECT_NEAR(RmsDb(pcm, t0 + 0.05, t0 + 0.12), 20 * std::log10(0.5 / std::sqrt(2.0)) - 6.02, 0.5);
}

TEST(SonorizeGameObjectLife, LifecycleMomentsPlayTheirClipAtTheObject) {
  GameAudio g;
  fp::GameObject* go = fp::GameObject::Create("Sonorized");
  // Activation triggers the awake and enable moments at once, so the clips and the position have
  // to be in place before it.
  go->SetActive(false);
  go->transform()->SetPosition({2, 3, 4});
  auto* life = go->AddComponent<SonorizeGameObjectLife>();
  life->monoAwakened = Tone(2.0f, "Awake");
  life->monoEnabled = Tone(2.0f, "Enable");
  life->monoStarted = Tone(2.0f, "Start");
  life->monoDisabled = Tone(2.0f, "Disable");
  life->monoDestroyed = Tone(2.0f, "Destroy");
  using Moment = std::vector<std::string>;
  // Collects the names of the sounding clips and checks each emitter on the way. The names come
  // out alphabetically, so the expected lists say which moments have played, not in what order.
  // They also accumulate, because earlier two-second tones are still sounding.
  auto heard = [] {
    Moment names;
    for (auto& [name, sources] : Emitters())
      for (AudioSource* s : sources) {
        names.push_back(name);
        EXPECT_EQ(s->transform()->position(), fp::Vector3(2, 3, 4)) << name;
        EXPECT_EQ(s->spatialBlend, 1.0f) << name;
        EXPECT_TRUE(s->isPlaying()) << name;
      }
    return names;
  };
  // Awake and enable sound within this call, before any frame runs. Start needs the next step.
  go->SetActive(true);
  EXPECT_EQ(heard(), (Moment{"Awake", "Enable"}));
  g.world->Step(1);
  EXPECT_EQ(heard(), (Moment{"Awake", "Enable", "Start"}));
  go->SetActive(false);
  EXPECT_EQ(heard(), (Moment{"Awake", "Disable", "Enable", "Start"}));
  // Destroy is deferred, so a step has to pass before its clip is heard. The object is already
  // inactive, so no second "Disable" may appear. The emitters must outlive the object, since all
  // five are still checked at its old position.
  fp::Object::Destroy(go);
  g.world->Step(1);
  EXPECT_EQ(heard(), (Moment{"Awake", "Destroy", "Disable", "Enable", "Start"}));
}

// A tap on a UI image sounds its pointer moments; submit and cancel reach it
// once it is selected; a disabled one stays quiet.
TEST(SonorizeGameObjectLife, UiEventsOnAGraphicPlayTheirClips) {
  GameAudio g;
  Pointer pointer(g);
  fp::GameObject* canvas = fp::GameObject::Create("Canvas");
  canvas->AddComponent<fp::RectTransform>();
  canvas->AddComponent<fp::Canvas>();
  canvas->AddComponent<fp::GraphicRaycaster>();
  fp::GameObject* button = fp::GameObject::CreateChild("Button", canvas->transform());
  auto* rt = button->AddComponent<fp::RectTransform>();
  // With both anchors on one point, the size delta is the full size, 80 by 80. The first tap lands
  // 300 units away on each axis and so misses the image.
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetAnchoredPosition({100, 100});
  rt->SetSizeDelta({80, 80});
  button->AddComponent<fp::ui::Image>();
  SonorizeGameObjectLife* life = AddUiSounds(button);
  using Heard = std::map<std::string, size_t>;

  pointer.Tap({400, 400});  // beside it
  EXPECT_EQ(Counts(), Heard{});
  pointer.Tap({100, 100});
  // A single tap gives all five pointer moments. The exit belongs to it because a lifted touch no
  // longer points at anything.
  EXPECT_EQ(Counts(), (Heard{{"pointerClicked", 1}, {"pointerDown", 1}, {"pointerEnter", 1}, {"pointerExit", 1},
                             {"pointerUp", 1}}));
  auto emitters = Emitters();
  for (AudioSource* s : emitters["pointerClicked"]) {
    EXPECT_EQ(s->transform()->position(), button->transform()->position());
    EXPECT_EQ(s->spatialBlend, 1.0f);
  }

  // Submit and cancel go to the selected object, not to what lies under the pointer, so the key
  // frames below carry no touch.
  fp::EventSystem::current()->SetSelectedGameObject(button);
  fp::PointerFrame keys;
  keys.submit = true;
  pointer.Frame(keys);
  // The frame is reused, so submit is cleared to make the second frame carry cancel alone.
  keys.submit = false;
  keys.cancel = true;
  pointer.Frame(keys);
  EXPECT_EQ(Counts()["submit"], 1u);
  EXPECT_EQ(Counts()["cancel"], 1u);

  // The counts must stay at 1 rather than drop to 0, because the earlier emitters are still alive.
  // The keys frame still has cancel set, so this covers both a pointer event and a key event.
  life->SetEnabled(false);
  pointer.Tap({100, 100});
  pointer.Frame(keys);
  EXPECT_EQ(Counts()["pointerClicked"], 1u);
  EXPECT_EQ(Counts()["cancel"], 1u);
}

// A 3D object with a collider, under a camera that has a PhysicsRaycaster.
TEST(SonorizeGameObjectLife, UiEventsOnAColliderUnderThePhysicsRaycaster) {
  GameAudio g;
  Pointer pointer(g);
  // A fixed screen size makes the tap at 100, 50 the exact centre. The ray then runs along the
  // camera's axis from z = -10 and meets the crate at z = 2.
  fp::RenderWorld::Current().SetScreenSize(200, 100);
  fp::GameObject* eye = fp::GameObject::Create("Camera");
  eye->transform()->SetPosition({0, 0, -10});
  eye->AddComponent<fp::Camera>();
  eye->AddComponent<PhysicsRaycaster>();
  fp::GameObject* crate = fp::GameObject::Create("Crate");
  crate->transform()->SetPosition({0, 0, 2});
  crate->AddComponent<fp::BoxCollider>();
  AddUiSounds(crate);
  g.world->Step(1);  // the collider joins the physics world

  pointer.Tap({100, 50});
  auto emitters = Emitters();
  // Asserted rather than expected, since the next line indexes the list.
  ASSERT_EQ(emitters["pointerClicked"].size(), 1u);
  EXPECT_EQ(emitters["pointerClicked"][0]->transform()->position(), fp::Vector3(0, 0, 2));
  EXPECT_EQ(emitters["pointerDown"].size(), 1u);
  EXPECT_EQ(emitters["pointerUp"].size(), 1u);
}

// A door controller as content writes it: entering "Open" plays the opening
// sound at the animated object, leaving it the closing one. Two doors share the
// controller (and so the one behaviour): each sounds at its own place.
TEST(SonorizeAnimatorStateLife, EnteringAndLeavingAStatePlayTheClipsAtTheAnimatedObject) {
  GameAudio g;
  auto* controller = fp::Asset::CreateInstance<fp::AnimatorController>();
  controller->SetName("Door Controller");
  // Only a raw pointer holds the controller here, so the flag keeps an unload of unused assets
  // from destroying it.
  controller->SetHideFlags(fp::HideFlags::DontUnloadUnusedAsset);
  // The context carries the asset database because the two clip fields are paths that have to be
  // resolved while the fields are read.
  fp::LoadContext ctx("Door Controller.json", &fp::AssetDatabase::Current());
  ASSERT_TRUE(fp::ReadFields(controller, nlohmann::json::parse(R"({
      "parameters": [{"name": "Open", "type": "Bool"}],
      "layers": [{"name": "Base", "defaultState": "Closed", "states": [
        {"name": "Closed", "transitions": [
          {"destination": "Open", "conditions": [{"mode": "If", "parameter": "Open"}]}]},
        {"name": "Open",
         "behaviours": [{"type": "SonorizeAnimatorStateLife", "fields": {
           "stateEnter": {"asset": "Resources/Audio/Sfx/door_open.json"},
           "stateExit": {"asset": "Resources/Audio/Sfx/door_close.json"}}}],
         "transitions": [
          {"destination": "Closed", "conditions": [{"mode": "IfNot", "parameter": "Open"}]}]}]}]})"),
                             ctx));
  // Compiled after the fields are read and before the animators receive it, so both doors run on
  // the finished states.
  controller->Compile();
  ASSERT_EQ(g.world->log().ErrorCount(), 0);
  // States keep the order of the JSON, so index 1 is "Open", the one with the behaviour.
  const auto& behaviours = controller->layers[0].states[1].behaviours;
  ASSERT_EQ(behaviours.size(), 1u);
  auto* life = dynamic_cast<SonorizeAnimatorStateLife*>(behaviours[0].get());
  ASSERT_TRUE(life && life->stateEnter && life->stateExit);
  // The names are taken from the loaded clips, so the checks do not depend on what the content
  // calls them.
  const std::string opening = life->stateEnter->name(), closing = life->stateExit->name();

  // Both animators get the same controller pointer. The behaviour therefore cannot keep one door's
  // position as its own and must use the animator it is called for.
  auto door = [&](const char* name, fp::Vector3 at) {
    fp::GameObject* go = fp::GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* a = go->AddComponent<fp::Animator>();
    a->SetController(controller);
    return a;
  };
  fp::Animator* east = door("East door", {4, 0, 1});
  fp::Animator* west = door("West door", {-6, 2, 0});
  g.world->Step(2);
  EXPECT_TRUE(Emitters().empty()) << "starting closed plays nothing";

  east->SetBool("Open", true);
  g.world->Step(3);  // staying open plays nothing more
  auto emitters = Emitters();
  ASSERT_EQ(emitters[opening].size(), 1u);
  EXPECT_EQ(emitters[opening][0]->transform()->position(), fp::Vector3(4, 0, 1));
  EXPECT_EQ(emitters[opening][0]->spatialBlend, 1.0f);
  EXPECT_TRUE(emitters[closing].empty());

  // Both doors change state within the same step. The two opening emitters are the one from east's
  // earlier opening, still alive, and the new one from west, while the single closing one belongs
  // to east.
  west->SetBool("Open", true);
  east->SetBool("Open", false);
  g.world->Step(1);
  emitters = Emitters();
  ASSERT_EQ(emitters[opening].size(), 2u);
  ASSERT_EQ(emitters[closing].size(), 1u);
  EXPECT_EQ(emitters[closing][0]->transform()->position(), fp::Vector3(4, 0, 1));
  // The order of the emitters is not fixed, so west's position is searched for rather than read at
  // an index.
  std::vector<fp::Vector3> openedAt;
  for (AudioSource* s : emitters[opening]) openedAt.push_back(s->transform()->position());
  EXPECT_NE(std::find(openedAt.begin(), openedAt.end(), fp::Vector3(-6, 2, 0)), openedAt.end());
}

TEST(AudioParameterSetter, CurveAtTheClampedInverseInterpolation) {
  GameAudio g;
  auto* setter = g.world->Spawn<AudioParameterSetter>();
  setter->Mixer = Sonorize2D::masterMixer;
  setter->ParameterName = "Effects.Volume";
  setter->Variable = fp::Asset::CreateInstance<FloatVariable>();
  // The flag protects the variable from an unload of unused assets.
  setter->Variable->SetHideFlags(fp::HideFlags::DontUnloadUnusedAsset);
  // A straight line from -80 to -10, so the expected level is -80 + 70t.
  setter->Curve = fp::AnimationCurve::Linear(0, -80, 1, -10);
  struct Case {
    float min, max, value, db;
  };
  // Values outside the range clamp: 2 in 0 to 1 gives t = 1 and -10 dB. A reversed range works
  // too: 0.25 between 1 and 0 gives t = (0.25 - 1) / (0 - 1) = 0.75, so -80 + 52.5 = -27.5 dB. A
  // range of zero width gives t = 0 and so -80 dB, with no division by zero.
  for (Case c : {Case{0, 1, 2, -10}, {0, 1, 1, -10}, {0, 1, 0.5f, -45}, {0, 1, 0, -80}, {0, 1, -3, -80},
                 {2, 4, 3, -45}, {1, 0, 0.25f, -27.5f}, {5, 5, 9, -80}}) {
    SCOPED_TRACE(::testing::Message() << "min " << c.min << " max " << c.max << " value " << c.value);
    setter->Min = FloatReference(c.min);
    setter->Max = FloatReference(c.max);
    setter->Variable->SetValue(c.value);
    // The setter passes its value to the mixer during a frame, so each case needs a step before
    // the mixer is read.
    g.world->Step(1);
    // Starts at 1, which no case expects, so a value that was never filled in cannot pass.
    float got = 1;
    ASSERT_TRUE(Sonorize2D::masterMixer->GetFloat("Effects.Volume", got));
    EXPECT_NEAR(got, c.db, 1e-4);
  }
}

// The curve as content writes it, bent: fast from -80 dB to -20 dB over the first
// quarter, then slowly up to 0 dB. Keys with flat slopes, so each segment's
// midpoint is the mean of its keys. Without content the curve is t itself.
TEST(AudioParameterSetter, NonLinearAuthoredCurve) {
  GameAudio g;
  auto* setter = g.world->Spawn<AudioParameterSetter>();
  EXPECT_FLOAT_EQ(setter->Evaluate(0.3f), 0.3f);
  // An input past the end gives the end value, 1, and not 7.
  EXPECT_FLOAT_EQ(setter->Evaluate(7), 1);
  setter->Mixer = Sonorize2D::masterMixer;
  setter->ParameterName = "Effects.Volume";
  setter->Variable = fp::Asset::CreateInstance<FloatVariable>();
  setter->Variable->SetHideFlags(fp::HideFlags::DontUnloadUnusedAsset);
  // No asset database is given, since these fields hold plain numbers and no asset paths.
  fp::LoadContext ctx("AudioParameterSetter fields", nullptr);
  // Only the constants are written. UseConstant keeps its default, so the range is 10 to 20 and t
  // = (value - 10) / 10.
  ASSERT_TRUE(fp::ReadFields(setter, nlohmann::json::parse(R"({
      "Min": {"ConstantValue": 10}, "Max": {"ConstantValue": 20},
      "Curve": {"keys": [[0, -80], [0.25, -20], [1, 0]]}})"), ctx));
  struct Case {
    float value, db;
  };
  // The value 11.25 gives t = 0.125, midway between the first two keys, so (-80 - 20) / 2 = -50
  // dB. The value 16.25 gives t = 0.625, midway between 0.25 and 1, so (-20 + 0) / 2 = -10 dB. The
  // last two cases lie outside the range and take the end keys.
  for (Case c : {Case{10, -80}, {11.25f, -50}, {12.5f, -20}, {16.25f, -10}, {20, 0}, {35, 0}, {-4, -80}}) {
    SCOPED_TRACE(c.value);
    setter->Variable->SetValue(c.value);
    g.world->Step(1);
    float got = 1;
    ASSERT_TRUE(Sonorize2D::masterMixer->GetFloat("Effects.Volume", got));
    EXPECT_NEAR(got, c.db, 1e-3);
  }
}

// The title page: its opening cue after two seconds of real time, and Close,
// refused for the first half second and after it has run once.

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "game/flow/PageBehaviour.h"
#include "game/flow/TitleScreen.h"
#include "tests/game/flow/FlowFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace fp::game::test {
namespace {

class TitleTest : public FlowTest {
protected:
  TitleTest() {
    world.AddScene("Title");
    world.Start("Title");
    auto* controller = fp::Asset::CreateInstance<fp::AnimatorController>();
    controller->SetHideFlags(fp::HideFlags::DontUnloadUnusedAsset);
    for (const char* name : {"Play", "Close"}) {
      fp::AnimatorControllerParameter p;
      p.name = name;
      p.type = fp::AnimatorControllerParameterType::Trigger;
      controller->parameters.push_back(p);
    }
    fp::AnimatorControllerLayer layer;
    layer.name = "Base";
    fp::AnimatorState shown;
    shown.name = "Shown";
    layer.states = {shown};
    controller->layers = {layer};
    controller->Compile();

    fp::GameObject* go = fp::GameObject::Create("Title page");
    go->SetActive(false);
    animator = go->AddComponent<fp::Animator>();
    animator->SetController(controller);
    page = go->AddComponent<PageBehaviour>();
    page->m_Delay = 0.25f;
    page->m_RealtimeDelay = true;
    title = go->AddComponent<TitleScreen>();
    std::vector<float> samples(fp::audio::kMixRate, 0.25f);
    title->introSong = fp::audio::AudioClip::Create("Title song", std::move(samples), 1, fp::audio::kMixRate);
    go->SetActive(true);
    start = now();
  }
  // A source was made for the song (the test world has no audio device to play it).
  bool SongPlaying() const {
    for (auto* s : fp::FindObjectsOfType<fp::audio::AudioSource>(true))
      if (s->clip.get() == title->introSong.get()) return true;
    return false;
  }

  fp::Animator* animator = nullptr;
  PageBehaviour* page = nullptr;
  TitleScreen* title = nullptr;
  double start = 0;
};

TEST_F(TitleTest, OpensAfterTwoSecondsOfRealTimeWithTheSong) {
  EXPECT_EQ(title->page.get(), page);  // found on its object
  fp::Time::SetTimeScale(0);           // real time: a paused game still opens
  StepUntil(start + 1.9);
  EXPECT_FALSE(animator->GetBool("Play"));
  EXPECT_FALSE(SongPlaying());
  StepUntil(start + 2.05);
  EXPECT_TRUE(animator->GetBool("Play"));
  EXPECT_TRUE(SongPlaying());
  fp::Time::SetTimeScale(1);

  // The title goes: its song fades out over 0.6 s of real time and stops, rather
  // than running on over the level's music.
  fp::Ref<fp::audio::AudioSource> song = title->song;
  ASSERT_TRUE(song.get());
  const float full = song->volume;
  fp::Object::Destroy(title->gameObject());
  StepUntil(start + 2.35);
  ASSERT_TRUE(song.get());
  EXPECT_LT(song->volume, full * 0.75f);
  EXPECT_GT(song->volume, 0.0f);
  StepUntil(start + 2.8);
  EXPECT_TRUE(!song.get() || !song->isPlaying());
}

TEST_F(TitleTest, CloseIsRefusedForHalfASecondThenDestroysThePageOnce) {
  StepUntil(start + 0.4);
  title->Close();
  EXPECT_FALSE(title->ignore);
  EXPECT_FALSE(animator->GetBool("Close"));
  StepUntil(start + 0.55);
  fp::Ref<fp::GameObject> go = title->gameObject();
  title->Close();
  EXPECT_TRUE(title->ignore);
  EXPECT_EQ(page->closeAction(), CloseAction::Destroy);
  EXPECT_TRUE(animator->GetBool("Close"));  // the page plays its closing animation first
  title->Close();                           // a second one changes nothing
  StepUntil(start + 0.7);
  ASSERT_TRUE(go.get());
  StepUntil(start + 0.9);
  EXPECT_FALSE(go.get());
}

TEST_F(TitleTest, SwitchedOffBeforeItsCueNothingPlaysAndCloseWaitsAgain) {
  StepUntil(start + 1.0);
  title->gameObject()->SetActive(false);
  StepUntil(start + 2.5);
  EXPECT_FALSE(animator->GetBool("Play"));
  EXPECT_FALSE(SongPlaying());
  title->gameObject()->SetActive(true);
  const double again = now();
  title->Close();  // enabled afresh: refused for another half second
  EXPECT_FALSE(title->ignore);
  StepUntil(again + 2.05);
  EXPECT_TRUE(animator->GetBool("Play"));
}

}  // namespace
}  // namespace fp::game::test

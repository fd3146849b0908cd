// Music on the game's own "Music" asset and mixer: the first-time delay, the
// fade-out, the playlist over scene loads, each package's own track, rendered
// offline.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/audio/Ambience.h"
#include "game/audio/Music.h"
#include "game/Shell/BoolVariable.h"
#include "game/progress/PackageData.h"
#include "game/progress/PackageDataHelper.h"
#include "game/util/Random.h"
#include "tests/game/audio/GameAudio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

using namespace fp::game;
using namespace fp::game::test;
using fp::audio::AudioClip;
using fp::audio::AudioSource;
using fp::audio::AudioSystem;

namespace {

AudioSource* Current(Music* m) { return m->state ? m->pong.get() : m->ping.get(); }

// The ambience bed begins with the music: silenced where a test listens for the
// music alone.
void QuietBed() { Ambience::Instance()->volume = 0.0f; }

// Alternates between the fixture's two scenes, one single load per call.
void LoadNextScene(int i) { ASSERT_TRUE(fp::SceneManager::LoadScene(i % 2 ? "S" : "T")); }

}  // namespace

TEST(Music, BeginPlayWaitsTheFirstTimeDelayOnceThenPlaysTheFirstTrack) {
  GameAudio g;
  QuietBed();
  Music* m = Music::Instance();
  ASSERT_FLOAT_EQ(m->fristTimeDelay, 5) << "the content's delay";
  m->m_Tracks.clear();
  Music::BeginPlay();
  g.world->Step(2);
  EXPECT_FALSE(m->playing) << "an empty playlist starts nothing";

  AudioClip* a = Tone(1.0f, "A");
  m->m_Tracks = {a, Tone(1.0f, "B")};
  const double t0 = g.now();
  Music::BeginPlay();
  EXPECT_TRUE(m->playing);
  g.world->StepSeconds(4.9);
  EXPECT_FALSE(m->ping->isPlaying() || m->pong->isPlaying());
  g.world->StepSeconds(0.2);
  ASSERT_TRUE(m->pong->isPlaying());
  EXPECT_EQ(m->pong->clip.get(), a);
  EXPECT_TRUE(m->state);
  Music::BeginPlay();  // the next level start
  g.world->StepSeconds(3.0);
  EXPECT_EQ(m->trackIndex, 0);
  EXPECT_EQ(m->pong->clip.get(), a);
  EXPECT_FALSE(m->ping->isPlaying());
  EXPECT_NEAR(FirstSound(AudioSystem::Current().TakeCapture(), t0), t0 + 5.0, 0.1);
}

// Both branches: the current source is "Pong" after one track, "Ping" after two.
// The content holds the first track back while the title covers the first level.
TEST(Music, TheFirstTrackWaitsWhileTheHoldFlagIsSet) {
  GameAudio g;
  QuietBed();
  Music* m = Music::Instance();
  ASSERT_NE(m->m_HoldFirstTrackWhile.get(), nullptr) << "the content names the title's flag";
  fp::Ref<BoolVariable> hold = BoolVariable::CreateInstance<BoolVariable>();
  hold->SetValue(true);
  m->m_HoldFirstTrackWhile = hold;
  m->m_Tracks = {Tone(1.0f, "A")};
  Music::BeginPlay();
  g.world->StepSeconds(8);
  EXPECT_FALSE(m->ping->isPlaying() || m->pong->isPlaying()) << "held past the delay";
  hold->SetValue(false);
  g.world->StepSeconds(0.2);
  EXPECT_TRUE(m->ping->isPlaying() || m->pong->isPlaying());
}

TEST(Music, FadeoutMusicFadesTheCurrentTrackOverTheTransitionThenStopsIt) {
  for (int tracks : {1, 2}) {
    SCOPED_TRACE(tracks);
    GameAudio g;
    QuietBed();
    Music* m = Music::Instance();
    m->fristTimeDelay = 0;
    for (int i = 0; i < tracks; ++i) {
      Music::PlayTrack(Tone(1.0f));
      g.world->StepSeconds(2.5);
    }
    AudioSource* playing = Current(m);
    ASSERT_TRUE(playing->isPlaying());
    AudioSource* other = m->state ? m->ping.get() : m->pong.get();
    ASSERT_FALSE(other->isPlaying());
    const bool state = m->state;
    const double t1 = g.now();
    Music::FadeoutMusic();
    EXPECT_NE(m->state, state);
    g.world->StepSeconds(2.0);
    EXPECT_TRUE(playing->isPlaying()) << "kept for the transition + 0.1 s";
    g.world->StepSeconds(0.2);
    EXPECT_FALSE(playing->isPlaying());
    EXPECT_FALSE(other->isPlaying());
    Music::BeginPlay();  // `playing` stays true after a fade-out
    g.world->StepSeconds(1.0);
    EXPECT_FALSE(m->ping->isPlaying() || m->pong->isPlaying());

    auto pcm = AudioSystem::Current().TakeCapture();
    const double full = RmsDb(pcm, t1 - 0.5, t1);
    // The tone at full level, through the master mixer's "Music Bus" (-14 dB).
    EXPECT_NEAR(full, 20 * std::log10(0.5 / std::sqrt(2.0)) - 14.0, 0.2);
    EXPECT_NEAR(RmsDb(pcm, t1 + 0.95, t1 + 1.05), full - 6.02, 1.0) << "half way in gain after 1 of 2 s";
    EXPECT_LT(RmsDb(pcm, t1 + 2.3, t1 + 3.0), -100);
  }
}

TEST(Music, SceneLoadsPlayThePlaylistInOrderAndWrap) {
  GameAudio g;
  Music* m = Music::Instance();
  m->m_AutoChangeTracks = true;
  m->fristTimeDelay = 0;
  AudioClip* a = Tone(1.0f, "A");
  AudioClip* b = Tone(1.0f, "B");
  AudioClip* c = Tone(1.0f, "C");
  m->m_Tracks = {a, b, c};
  const AudioClip* expected[] = {a, b, c, a, b};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    LoadNextScene(i);
    g.world->StepSeconds(0.5);
    EXPECT_EQ(m->state, i % 2 == 0) << "the sources alternate, Pong first";
    EXPECT_EQ(Current(m)->clip.get(), expected[i]);
    EXPECT_TRUE(Current(m)->isPlaying());
  }
}

// The content's playlist is shuffled when the asset is acquired, and scene
// loads then follow the shuffled order.
TEST(Music, ContentPlaylistIsShuffledOnLoadAndFollowedInThatOrder) {
  const std::vector<std::string> tracks{"frost", "meadow", "ridge", "summit", "sunset"};  // sorted
  std::set<std::string> firsts;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    GameAudio g;
    Random::InitState(seed);
    Music* m = Music::Instance();
    std::vector<std::string> names;
    for (auto& t : m->m_Tracks) names.push_back(t ? t->name() : "");
    ASSERT_EQ(names.size(), tracks.size());
    firsts.insert(names.front());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, tracks);
    if (seed > 1) continue;
    m->m_AutoChangeTracks = true;
    m->fristTimeDelay = 0;
    const std::vector<fp::Ref<AudioClip>> order = m->m_Tracks;
    for (size_t i = 0; i <= order.size(); ++i) {
      SCOPED_TRACE(i);
      LoadNextScene(static_cast<int>(i));
      g.world->Step(2);
      EXPECT_EQ(Current(m)->clip.get(), order[i % order.size()].get());
    }
  }
  EXPECT_EQ(firsts.size(), tracks.size()) << "each track comes first for some seed";
}

// Mended: with m_AutoChangeTracks a scene load restarts only the track change;
// the camera follow and the old source's pending stop keep running.
TEST(Music, SceneLoadKeepsTheCameraFollowAndThePendingStop) {
  GameAudio g;
  fp::GameObject* camera = fp::GameObject::Create("Camera");
  camera->SetTag("MainCamera");
  fp::Object::DontDestroyOnLoad(camera);
  Music* m = Music::Instance();
  m->m_AutoChangeTracks = true;
  m->fristTimeDelay = 0;
  AudioClip* a = Tone(1.0f, "A");
  AudioClip* b = Tone(1.0f, "B");
  m->m_Tracks = {a, b, nullptr};
  Music::BeginPlay();
  g.world->StepSeconds(0.5);
  ASSERT_EQ(m->pong->clip.get(), a);
  LoadNextScene(0);  // B to Ping; Pong stops 2.1 s later
  g.world->Step(1);
  ASSERT_TRUE(m->ping->isPlaying());
  ASSERT_EQ(m->ping->clip.get(), b);
  g.world->StepSeconds(1.0);
  ASSERT_TRUE(m->pong->isPlaying());
  camera->transform()->SetPosition({7, 1, -3});
  LoadNextScene(1);  // the playlist's empty entry: no source changes
  g.world->StepSeconds(1.3);
  EXPECT_FALSE(m->pong->isPlaying()) << "the pending stop of the old track ran";
  EXPECT_TRUE(m->ping->isPlaying());
  EXPECT_EQ(m->transform()->position(), fp::Vector3(7, 1, -3)) << "the carrier still follows the camera";
}

// A level plays the track its package names: the content's packages each name
// their own, levels of one package keep it playing, the next package's first
// level cross-fades to its track, and a level of no package plays the playlist.
TEST(Music, LevelsPlayTheirPackagesOwnTrackAndKeepItAcrossThePackage) {
  GameAudio g;
  QuietBed();
  Music* m = Music::Instance();
  m->fristTimeDelay = 0;
  std::set<std::string> named;
  for (PackageData* pack : PackageDataHelper::ListPackages()) {
    if (pack->m_Music.empty()) continue;
    EXPECT_NE(m->FindTrack(pack->m_Music), nullptr) << pack->name() << " names " << pack->m_Music;
    EXPECT_TRUE(named.insert(pack->m_Music).second) << pack->name() << " shares " << pack->m_Music;
  }
  const std::pair<const char*, const char*> own[] = {{"L01", "meadow"}, {"L09", "summit"}, {"L19", "frost"}};
  for (const auto& [level, track] : own) {
    ASSERT_NE(PackageDataHelper::GetPackageDataByLevel(level), nullptr) << level;
    EXPECT_EQ(PackageDataHelper::GetPackageDataByLevel(level)->m_Music, track) << level;
  }

  Music::BeginLevel("L01");
  g.world->StepSeconds(0.5);
  AudioSource* first = Current(m);
  ASSERT_TRUE(first->isPlaying());
  EXPECT_EQ(first->clip->name(), "meadow");
  Music::BeginLevel("L02");
  g.world->StepSeconds(0.5);
  EXPECT_EQ(Current(m), first) << "the package's next level keeps the track on its source";
  EXPECT_EQ(first->clip->name(), "meadow");

  Music::BeginLevel("L09");
  g.world->StepSeconds(0.5);
  AudioSource* second = Current(m);
  ASSERT_NE(second, first);
  EXPECT_EQ(second->clip->name(), "summit");
  EXPECT_TRUE(first->isPlaying()) << "cross-faded out";
  g.world->StepSeconds(2.0);
  EXPECT_FALSE(first->isPlaying());
  EXPECT_TRUE(second->isPlaying());

  Music::BeginLevel("Nowhere");  // no package: the playlist's BeginPlay, which leaves a playing track be
  g.world->StepSeconds(0.5);
  EXPECT_EQ(Current(m), second);
  EXPECT_EQ(second->clip->name(), "summit");
}

// A package whose track the playlist lacks plays the playlist; a change of
// track during the first-time delay waits the delay again and plays only the
// newer track.
TEST(Music, LevelTrackFallsBackToThePlaylistAndReplacesAPendingTrack) {
  {
    GameAudio g;
    QuietBed();
    Music* m = Music::Instance();
    m->fristTimeDelay = 0;
    PackageData* quarry = PackageDataHelper::GetPackageDataByLevel("L09");
    ASSERT_NE(quarry, nullptr);
    const std::string own = quarry->m_Music;
    quarry->m_Music = "no such track";
    Music::BeginLevel("L09");
    g.world->StepSeconds(0.5);
    ASSERT_TRUE(Current(m)->isPlaying());
    EXPECT_EQ(Current(m)->clip.get(), m->m_Tracks.front().get()) << "the shuffled playlist's first track";
    quarry->m_Music = own;
  }
  GameAudio g;
  QuietBed();
  Music* m = Music::Instance();
  ASSERT_FLOAT_EQ(m->fristTimeDelay, 5);
  Music::BeginLevel("L01");
  g.world->StepSeconds(2.0);
  Music::BeginLevel("L01");  // a restart: the pending track's delay runs on
  g.world->StepSeconds(2.0);
  Music::BeginLevel("L19");
  g.world->StepSeconds(4.8);
  EXPECT_FALSE(m->ping->isPlaying() || m->pong->isPlaying());
  g.world->StepSeconds(0.4);
  ASSERT_TRUE(m->pong->isPlaying());
  EXPECT_EQ(m->pong->clip->name(), "frost");
  EXPECT_FALSE(m->ping->isPlaying()) << "the replaced track never started";
}

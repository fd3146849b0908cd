#include "game/flow/Intro.h"

#include "engine/assets/BinaryAsset.h"
#include "engine/assets/Reflect.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "game/GifDecoder/GifTexture.h"
#include "game/audio/Music.h"
#include "game/flow/GameCoverControl.h"
#include "game/flow/Transition.h"
#include "game/progress/GameSceneAsset.h"
#include "game/progress/LevelDataHelper.h"
#include "game/progress/PackageDataHelper.h"

#include <algorithm>

namespace fp::game {

Intro::Intro() = default;
Intro::~Intro() = default;

void Intro::Reflect(fp::TypeBuilder<Intro>& t) {
  t.Field("m_StraightToGame", &Intro::m_StraightToGame)
      .Field("NextScene", &Intro::NextScene)
      .Field("nextSceneAfter", &Intro::nextSceneAfter)
      .Field("skipiable", &Intro::skipiable)
      .Field("skipAfter", &Intro::skipAfter)
      .Field("introAnimation", &Intro::introAnimation)
      .Field("skipImage", &Intro::skipImage)
      .Field("image", &Intro::image)
      .Operation("Skip", &Intro::Skip);
}

void Intro::Start() {
  Music::FadeoutMusic();
  fp::Time::SetTargetFrameRate(fp::Application::isMobilePlatform() ? 60 : 144);
  skiped = true;
  if (fp::BinaryAsset* gif = introAnimation.get(); gif && gif->loaded()) {
    texture = std::make_unique<GifTexture>(gif->bytes(), gif->assetPath().empty() ? gif->name() : gif->assetPath());
    if (GifDecoder* decoder = texture->Decoder(); decoder && !decoder->Error()) {
      // The first frame shows at once; playback then starts from it again, so it
      // is up for its own delay.
      decoder->RenderNextFrame();
      decoder->Rewind();
    }
    if (fp::RawImage* target = image.get()) target->SetTexture(texture->Texture());
  } else {
    fp::Log::Warning("[WARN] [INTRO] {}: no intro animation to play, leaving at once", gameObject()->name());
  }
  StartCoroutine(Play());
}

fp::Routine Intro::Play() {
  if (texture) {
    if (GifDecoder* decoder = texture->Decoder()) {
      decoder->Loop = false;
      fp::Ref<Intro> self = this;
      decoder->OnEnd.Add([self] {
        if (Intro* intro = self.get()) intro->LoadNextScene();
      });
    }
    texture->Play(this);
  } else {
    BeginLeaving(false);  // nothing to watch: on to the game
  }
  if (auto* source = GetComponent<fp::audio::AudioSource>()) source->Play();
  co_await fp::WaitForSeconds{skipAfter};
  // An animation shorter than skipAfter has already started leaving: skipping
  // stays refused, or the scene would change twice.
  if (!leaving_) skiped = false;
}

void Intro::Skip() {
  if (!skipiable || skiped) return;
  if (texture) texture->Stop(this);
  BeginLeaving(false);
  if (GetComponent<fp::audio::AudioSource>()) StartCoroutine(FadeSound());
}

void Intro::LoadNextScene() { BeginLeaving(true); }

void Intro::BeginLeaving(bool afterEnd) {
  skiped = true;
  if (leaving_) return;
  leaving_ = true;
  StartCoroutine(Leave(afterEnd));
}

fp::Routine Intro::FadeSound() {
  auto* source = GetComponent<fp::audio::AudioSource>();
  const float from = source ? source->volume : 0.0f;
  float elapsed = 0;
  while (source && source->volume > 0) {
    co_await fp::NextFrame{};
    elapsed += fp::Time::deltaTime();
    source->volume = std::max(0.0f, from * (1.0f - elapsed / kSoundFade));
  }
}

void Intro::OnDestroy() {
  if (!texture) return;
  texture->Dispose();
  texture.reset();
}

fp::Routine Intro::Leave(bool afterEnd) {
  // The end of the animation is announced from inside its playback routine: let
  // that routine return before the texture that runs it goes.
  if (afterEnd) co_await fp::NextFrame{};
  // The skip picture is an ordinary texture, upright like the animation's, so the
  // image keeps its orientation.
  if (fp::RawImage* target = image.get()) target->SetTexture(skipImage.get());
  if (texture) {
    texture->Dispose();
    texture.reset();
  }
  co_await fp::WaitForSeconds{nextSceneAfter};
  if (Plataforms::Has(m_StraightToGame, Plataforms::Running())) {
    std::string level = LevelDataHelper::GetCheckpoint().value_or("");
    if (level.empty() || !fp::SceneManager::IsInBuildList(level)) {
      fp::Log::Warning("[WARN] [INTRO] Checkpoint is empty or invalid loading the frist level");
      const GameSceneAsset* first = PackageDataHelper::GetFristLevel();
      level = first ? first->name : std::string();
    }
    if (level.empty()) {
      fp::Log::Error("[ERROR] [INTRO] no level to start: the packages list none");
      co_return;
    }
    Transition::ChangeTo(level);
  } else if (NextScene.empty()) {
    fp::Log::Error("[ERROR] [INTRO] {}: NextScene names no scene to go to", gameObject()->name());
  } else {
    // The next scenes may put a cover over a level whose load moves the
    // checkpoint: the cover gives back the one the run started with.
    GameCoverControl::NoteCheckpointBeforeCover(LevelDataHelper::GetCheckpoint().value_or(""));
    Transition::ChangeTo(NextScene.front(), std::vector<std::string>(NextScene.begin() + 1, NextScene.end()));
  }
}

}  // namespace fp::game

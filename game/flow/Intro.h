#pragma once
// The first scene: the music fades out and the intro animation (a GIF file held
// by `introAnimation`) plays once into `image`, with the object's audio source,
// if any. Skip is refused for the first skipAfter seconds of game time; later it
// stops the animation and fades the sound out over a second. Skipped or played to
// its end, the intro leaves once: `skipImage` replaces the animation, and
// nextSceneAfter seconds of game time later it changes to the checkpoint level
// (or the first level, when the checkpoint is empty or no scene of the game) on
// the platform kinds of m_StraightToGame, and to NextScene elsewhere. A GIF
// that cannot be read ends at once (its fault logged by the decoder), and with no
// animation at all the intro leaves at once too.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/flow/Plataform.h"

#include <memory>
#include <string>
#include <vector>

namespace fp {
class BinaryAsset;
class RawImage;
class Texture;
template <class T>
class TypeBuilder;
}  // namespace fp

namespace fp::game {

class GifTexture;

class Intro : public fp::Behaviour {
  FP_OBJECT(Intro, fp::Behaviour)
public:
  static constexpr float kSoundFade = 1.0f;  // seconds of game time

  Intro();
  ~Intro() override;
  static void Reflect(fp::TypeBuilder<Intro>& t);

  void Skip();

  Plataform m_StraightToGame = Plataform(int(Plataform::Standalone) | int(Plataform::Mobile));
  // The first name is loaded alone, the others added to it.
  std::vector<std::string> NextScene;
  float nextSceneAfter = 0.3f;  // seconds of game time
  bool skipiable = true;
  float skipAfter = 1.0f;  // seconds of game time
  fp::Ref<fp::BinaryAsset> introAnimation;
  fp::Ref<fp::Texture> skipImage;
  fp::Ref<fp::RawImage> image;

  std::unique_ptr<GifTexture> texture;  // the playing animation; gone once leaving
  bool skiped = false;                  // leaving has begun, or skipping is not allowed yet

  // Leaving has begun (it happens once).
  bool leaving() const { return leaving_; }

protected:
  void Start() override;
  // A scene change or quit in mid-animation: the animation's texture and sprite
  // go with the intro, not at the end of the run.
  void OnDestroy() override;

private:
  fp::Routine Play();
  fp::Routine Leave(bool afterEnd);
  fp::Routine FadeSound();
  void LoadNextScene();
  void BeginLeaving(bool afterEnd);

  bool leaving_ = false;
};

}  // namespace fp::game

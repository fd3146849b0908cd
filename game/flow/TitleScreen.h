#pragma once
// The title page. Each time it is enabled, beginDelay seconds of real time
// later it fires beginTrigger on the animator of its object and plays introSong
// (a 2D sound at full volume); Close is refused for the first closeDelay
// seconds of real time, and after the first accepted one. Close makes the page
// destroy itself once its closing animation has played. Lives on an object with
// a PageBehaviour (found there when `page` is not set).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string>

namespace fp {
template <class T>
class TypeBuilder;
namespace audio {
class AudioClip;
class AudioSource;
}
}  // namespace fp

namespace fp::game {

class PageBehaviour;

class TitleScreen : public fp::Behaviour {
  FP_OBJECT(TitleScreen, fp::Behaviour)
public:
  static void Reflect(fp::TypeBuilder<TitleScreen>& t);

  void Close();

  fp::Ref<PageBehaviour> page;
  float beginDelay = 2.0f;  // seconds of real time
  std::string beginTrigger = "Play";
  float closeDelay = 0.5f;  // seconds of real time
  fp::Ref<fp::audio::AudioClip> introSong;

  // The title's song, while it plays: it fades out over kSongFade seconds (real
  // time) when the title goes, so it does not run on over the level's music.
  fp::Ref<fp::audio::AudioSource> song;
  static constexpr float kSongFade = 0.6f;
  bool wait = false;    // Close is not accepted yet
  bool ignore = false;  // Close has run

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  fp::Routine Begin();
  fp::Routine AcceptClose();

  fp::Coroutine begin_;
  fp::Coroutine acceptClose_;
};

}  // namespace fp::game

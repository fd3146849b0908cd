/*
 * Switches the master volume between two levels and keeps a button's picture and text in step. No
 * muted flag is stored: the state is worked out from the volume on enable and on each toggle.
 */
#include "game/flow/ActionMusicToggle.h"

#include "engine/assets/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/Sonorize2D.h"

#include <cmath>

namespace fp::game {

namespace {
// 20 dB is a factor of ten: 0 dB gives 1 and -20 dB gives 0.1.
float Gain(float db) { return std::pow(10.0f, db / 20.0f); }
}  // namespace

void ActionMusicToggle::Reflect(fp::TypeBuilder<ActionMusicToggle>& t) {
  t.Field("text", &ActionMusicToggle::text)
      .Field("textOn", &ActionMusicToggle::textOn)
      .Field("textOff", &ActionMusicToggle::textOff)
      .Field("image", &ActionMusicToggle::image)
      .Field("on", &ActionMusicToggle::on)
      .Field("off", &ActionMusicToggle::off)
      .Operation("ToggleMute", &ActionMusicToggle::ToggleMute);
}

bool ActionMusicToggle::IsMuted() {
  // Half the gain lies about 6 dB lower, so a default of -10 dB would count as muted below roughly
  // -16 dB.
  return Gain(Sonorize2D::masterVolume()) < 0.5f * Gain(Sonorize2D::defaultMasterVolume);
}

void ActionMusicToggle::Show(bool muted) {
  if (fp::ui::Image* i = image.get()) i->SetSprite(muted ? off.get() : on.get());
  if (fp::Text* t = text.get()) t->SetText(muted ? textOff.Value() : textOn.Value());
}

void ActionMusicToggle::OnEnable() { Show(IsMuted()); }

void ActionMusicToggle::ToggleMute() {
  const bool unmute = IsMuted();
  Sonorize2D::setMasterVolume(unmute ? Sonorize2D::defaultMasterVolume : Sonorize2D::mutedVolume);
  Show(!unmute);
}

}  // namespace fp::game

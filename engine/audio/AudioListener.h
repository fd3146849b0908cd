#pragma once
// The ears of 3D sounds, normally on the main camera. The most recently
// enabled listener is the one used; with none, the object tagged "MainCamera"
// stands in, and with neither the listener is at the origin facing +Z.

#include "engine/core/Component.h"

namespace fp::audio {

class AudioListener : public fp::Component {
  FP_OBJECT(AudioListener, fp::Component)
protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace fp::audio

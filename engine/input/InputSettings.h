#pragma once
// The named axes and buttons of the game ("Horizontal", "Vertical", "Submit",
// "Cancel", "J0".."J7", ...), loaded from content/Resources/"Input Settings".
//   {"type": "InputSettings", "fields": {"m_Axes": [ {InputAxis}, ... ]}}
// Entry format: InputAxis.h.

#include "engine/assets/Asset.h"
#include "engine/input/InputAxis.h"

#include <vector>

namespace fp {

class InputSettings : public Asset {
  FP_OBJECT(InputSettings, Asset)
public:
  std::vector<InputAxis> m_Axes;

  static void Reflect(TypeBuilder<InputSettings>& t);

protected:
  // Reports unusable entries (with the file); the input state skips them.
  void OnLoaded() override;
};

// Registers the input module's types with the loaders (idempotent).
void RegisterInputTypes();

}  // namespace fp

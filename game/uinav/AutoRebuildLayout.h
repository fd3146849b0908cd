#pragma once
// Rebuilds the layout of its own rect when enabled (after `m_Delay` frames): at
// once (`m_Immediate`) or at the frame's next layout pass. For layouts that are
// switched on after their contents were filled in, whose sizes would otherwise
// be read before any layout pass has run over them.

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace fp {
template <class T>
class TypeBuilder;
}

namespace fp::game {

class AutoRebuildLayout : public fp::Behaviour {
  FP_OBJECT(AutoRebuildLayout, fp::Behaviour)
public:
  bool m_Immediate = true;
  int m_Delay = 0;  // frames; below 0 counts as 0

  static void Reflect(fp::TypeBuilder<AutoRebuildLayout>& t);

protected:
  void OnEnable() override;

private:
  void Rebuild();
  fp::Routine RebuildLater(int frames);
};

}  // namespace fp::game

/*
 * Asks for a layout rebuild of its own rectangle each time the component is enabled, directly or
 * through a coroutine that first waits a number of frames.
 */
#include "game/uinav/AutoRebuildLayout.h"

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace fp::game {

void AutoRebuildLayout::Reflect(fp::TypeBuilder<AutoRebuildLayout>& t) {
  t.Field("m_Immediate", &AutoRebuildLayout::m_Immediate).Field("m_Delay", &AutoRebuildLayout::m_Delay);
}

void AutoRebuildLayout::OnEnable() {
  // With 0 or less the rebuild runs inside OnEnable itself and no coroutine is started.
  if (m_Delay <= 0)
    Rebuild();
  else
    StartCoroutine(RebuildLater(m_Delay));
}

fp::Routine AutoRebuildLayout::RebuildLater(int frames) {
  co_await fp::WaitFrames{frames};
  Rebuild();
}

void AutoRebuildLayout::Rebuild() {
  auto* rt = GetComponent<fp::RectTransform>();
  if (!rt) return;
  if (m_Immediate)
    fp::LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
  else
    fp::LayoutRebuilder::MarkLayoutForRebuild(rt);
}

}  // namespace fp::game

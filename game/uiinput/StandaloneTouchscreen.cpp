/*
 * Every entry point goes through FindInstance(), which logs one line and returns null on each
 * path, so calling one leaves nothing behind but the log.
 */
#include "game/uiinput/StandaloneTouchscreen.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace fp::game {

void StandaloneTouchscreen::Reflect(fp::TypeBuilder<StandaloneTouchscreen>&) {}

StandaloneTouchscreen* StandaloneTouchscreen::FindInstance() {
  // The editor is told apart first and gets a plain info line; other platforms fall through to the
  // warning.
  if (fp::Application::platform() == fp::RuntimePlatform::Editor) {
    fp::Log::Info("StandaloneTouchscreen only supported on player");
    return nullptr;
  }
  // No Windows player is built: every platform of this game lands here.
  fp::Log::Warning("StandaloneTouchscreen only supported on windows");
  return nullptr;
}

void StandaloneTouchscreen::Enable() { FindInstance(); }

void StandaloneTouchscreen::Disable() {
  if (StandaloneTouchscreen* s = FindInstance()) fp::Object::Destroy(s->gameObject());
}

// The flag is ignored: true and false both just log.
void StandaloneTouchscreen::SetHoldActionEnabled(bool) { FindInstance(); }

}  // namespace fp::game

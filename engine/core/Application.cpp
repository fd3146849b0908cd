/*
 * Static accessors over the ApplicationState held by the current Engine, so there is no state of
 * its own here. Focus and pause changes are stored first and then broadcast through the engine's
 * lifecycle; focus also goes to the focusChanged subscribers.
 */
#include "engine/core/Application.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace fp {
namespace {
ApplicationState& A() { return Engine::Current().app(); }
}  // namespace

const char* BuildProductName() { return FLAGPEAK_PRODUCT_NAME; }

const char* RuntimePlatformName(RuntimePlatform p) {
  switch (p) {
    case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
    case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
    case RuntimePlatform::OSXPlayer: return "OSXPlayer";
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
    case RuntimePlatform::WebGLPlayer: return "WebGLPlayer";
    case RuntimePlatform::Editor: return "Editor";
  }
  // Reached only by a value outside the enumerators; without a default case, compilers can warn
  // when a new one is not handled.
  return "?";
}

RuntimePlatform Application::platform() { return A().platform; }
bool Application::isMobilePlatform() {
  RuntimePlatform p = A().platform;
  return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}
const std::string& Application::productName() { return A().productName; }
const std::string& Application::persistentDataPath() { return A().persistentDataPath; }
const std::string& Application::contentPath() { return A().contentPath; }
const std::string& Application::systemLanguage() { return A().systemLanguage; }
// Unlike the other accessors, this one can be asked with no current engine, and then answers
// false.
bool Application::isPlaying() {
  Engine* e = Engine::CurrentOrNull();
  return e && e->app().isPlaying;
}
bool Application::isFocused() { return A().focused; }

// Only records the request and the code; nothing is torn down inside the call.
void Application::Quit(int exitCode) {
  ApplicationState& a = A();
  a.quitRequested = true;
  a.exitCode = exitCode;
}

void Application::NotifyFocus(bool focused) {
  Engine& e = Engine::Current();
  if (e.app().focused == focused) return;
  // Set before the broadcast, so handlers reading isFocused() see the new value and a nested
  // repeat returns early.
  e.app().focused = focused;
  e.lifecycle().BroadcastFocus(focused);
  try {
    e.app().focusChanged.Invoke(focused);
  } catch (const std::exception& ex) {
    // The throw has already ended that invocation, so subscribers after the failing one miss this
    // change.
    Log::Error("[ERROR] [ENGINE] Exception in a focus handler: {}", ex.what());
  }
}

void Application::NotifyPause(bool paused) {
  Engine& e = Engine::Current();
  if (e.app().paused == paused) return;
  e.app().paused = paused;
  e.lifecycle().BroadcastPause(paused);
}

Action<>& Application::quitting() { return A().quitting; }
Action<bool>& Application::focusChanged() { return A().focusChanged; }

}  // namespace fp

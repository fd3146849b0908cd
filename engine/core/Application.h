#pragma once
// The application facade: platform kind, product name, data folder, focus and
// pause state, quitting. The window layer reports focus and minimise changes here;
// headless runs and tests set them directly.

#include "engine/core/Action.h"

#include <string>

namespace fp {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer, WebGLPlayer, Editor };

const char* RuntimePlatformName(RuntimePlatform p);

struct ApplicationState {
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  std::string productName;
  std::string persistentDataPath;
  std::string contentPath;
  std::string systemLanguage = "English";
  bool isPlaying = false;
  bool focused = true;
  bool paused = false;
  bool quitRequested = false;
  int exitCode = 0;
  Action<> quitting;
  Action<bool> focusChanged;
};

class Application {
public:
  static RuntimePlatform platform();
  static bool isMobilePlatform();
  static const std::string& productName();
  static const std::string& persistentDataPath();
  static const std::string& contentPath();
  static const std::string& systemLanguage();
  // True while a context is running the game (false for tools inspecting content).
  static bool isPlaying();
  static bool isFocused();
  // Ends the main loop after the current frame; OnApplicationQuit runs then.
  static void Quit(int exitCode = 0);

  // Notifications from the platform layer (or tests). Each change is delivered to
  // every live behaviour once; repeating the current state does nothing.
  static void NotifyFocus(bool focused);
  static void NotifyPause(bool paused);

  static Action<>& quitting();
  static Action<bool>& focusChanged();
};

// The product name the build was configured with ("Flagpeak").
const char* BuildProductName();

}  // namespace fp

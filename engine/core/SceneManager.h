#pragma once
// The scene facade the game calls; every call goes to the current context's
// SceneSystem (see SceneSystem.h for the rules).

#include "engine/core/Action.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"

#include <string_view>

namespace fp {

class SceneManager {
public:
  static bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  static AsyncOperation LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  static AsyncOperation UnloadSceneAsync(Scene scene);
  static AsyncOperation UnloadSceneAsync(std::string_view name);
  static Scene GetActiveScene();
  static bool SetActiveScene(Scene scene);
  static Scene GetSceneByName(std::string_view name);
  // A load of the scene was asked for and has not happened yet (loads asked for
  // during a frame happen at its end).
  static bool IsLoadQueued(std::string_view name);
  static int sceneCount();
  static Scene GetSceneAt(int index);
  static int sceneCountInBuildSettings();
  // True when the name is a scene of the build list.
  static bool IsInBuildList(std::string_view name);

  static Action<Scene, LoadSceneMode>& sceneLoaded();
  static Action<Scene>& sceneUnloaded();
  static Action<Scene, Scene>& activeSceneChanged();
};

}  // namespace fp

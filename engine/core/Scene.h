#pragma once
// A value handle to a scene of the current context. Handles stay valid after the
// scene unloads (name and path still read; isLoaded() turns false).

#include <string>
#include <vector>

namespace fp {

class GameObject;

enum class LoadSceneMode { Single, Additive };

class Scene {
public:
  Scene() = default;
  explicit Scene(int handle) : handle_(handle) {}

  bool IsValid() const;
  int handle() const { return handle_; }
  const std::string& name() const;
  // The scene file inside the content folder ("Scenes/L01.json"); empty when built in code.
  const std::string& path() const;
  int buildIndex() const;  // -1 when not in the build list
  bool isLoaded() const;
  int rootCount() const;
  std::vector<GameObject*> GetRootGameObjects() const;

  friend bool operator==(Scene a, Scene b) { return a.handle_ == b.handle_; }

private:
  int handle_ = 0;
};

}  // namespace fp

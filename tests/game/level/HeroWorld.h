#pragma once
// A small level for the hero tests: floors that are both navigation sources and
// physics floors, a built mesh, a main camera, and a hero assembled as its
// template is (agent, kinematic body, capsule, Grounded, a sprite child with an
// animator and the events receiver, a question-mark emitter, a key prop).
//
// Layout (floor tops at y = 0): floor A over x in [-5, 5], island B over x in
// [8, 18] (both z in [-5, 5]); a 3 m gap between them. The navigation settings
// have "Doorway" as area 3, and the level settings say so.

#include "tests/support/TestWorld.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/render/Camera.h"
#include "game/level/GameConstants.h"
#include "game/level/Grounded.h"
#include "game/level/Hero.h"
#include "game/level/HeroAnimationsEvents.h"

#include <functional>
#include <string>

namespace fp::audio {
class AudioClip;
}

namespace fp::game::test {

inline constexpr int kDoorwayArea = 3;

class HeroWorld {
public:
  // `cameraHeading`: the camera's turn about the vertical axis, degrees.
  explicit HeroWorld(float cameraHeading = 0.0f);

  fp::test::TestWorld& world() { return world_; }
  fp::LogCapture& log() { return world_.log(); }

  // A box floor whose top is at `top`: a navigation source and a solid collider.
  fp::GameObject* Floor(const std::string& name, const fp::Vector3& center, const fp::Vector3& size,
                        float top = 0.0f);
  void FloorA() { Floor("Floor A", {0, 0, 0}, {10, 0.2f, 10}); }
  void IslandB() { Floor("Island B", {13, 0, 0}, {10, 0.2f, 10}); }
  // Builds (or rebuilds) the one mesh over the whole layout from the sources now.
  void Build();

  // The hero standing at `at` (on the floor), its agent disabled as the level
  // controller leaves it; `configure` runs before the object wakes.
  Hero* SpawnHero(const fp::Vector3& at, const std::function<void(Hero&)>& configure = {});

  // A static trigger box at `at` carrying component T.
  template <class T>
  T* Trigger(const std::string& name, const fp::Vector3& at, const fp::Vector3& size = {0.5f, 1.0f, 0.5f});

  // Steps until `done` holds or `seconds` of game time have gone; true when it held.
  bool StepUntil(const std::function<bool()>& done, double seconds = 10.0);
  void StepSeconds(double seconds) { world_.StepSeconds(seconds); }
  float dt() const { return 1.0f / 30.0f; }

  // The hero's animator controller: the parameters the hero drives, a Pick state
  // whose clip raises "PickEvent" at 0.2 s, a "Place Flag" state whose clip
  // raises "PlantEvent" at 0.3 s, and an "Effects" layer with "Fadein".
  static fp::AnimatorController* HeroController();

  // A quiet clip of `seconds`; the one-shot emitters playing a clip right now.
  static fp::audio::AudioClip* Clip(const std::string& name, float seconds = 10.0f);
  static int Emitters(const fp::audio::AudioClip* clip);

  GameConstants* constants = nullptr;
  fp::Camera* camera = nullptr;
  fp::NavMeshData* data = nullptr;

  Hero* hero = nullptr;
  fp::NavMeshAgent* agent = nullptr;
  fp::Animator* animator = nullptr;
  fp::Transform* sprite = nullptr;
  HeroAnimationsEvents* events = nullptr;
  fp::ParticleEmitter* questionMarks = nullptr;
  fp::GameObject* keyProp = nullptr;

private:
  fp::test::TestWorld world_;
};

void AddTriggerBox(fp::GameObject* go, const fp::Vector3& size);

template <class T>
T* HeroWorld::Trigger(const std::string& name, const fp::Vector3& at, const fp::Vector3& size) {
  fp::GameObject* go = fp::GameObject::Create(name);
  go->SetActive(false);
  go->transform()->SetPosition(at);
  AddTriggerBox(go, size);
  T* t = go->AddComponent<T>();
  go->SetActive(true);
  return t;
}

}  // namespace fp::game::test

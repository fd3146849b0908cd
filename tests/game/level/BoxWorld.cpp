/*
 * Builds boxes for the tests and counts the sounds and dust they produce. The constructor prepares
 * templates and clips, Spawn wires them into each new box, and the counters then look for what the
 * box made from them. A kit therefore needs a current engine before it is constructed.
 */
#include "tests/game/level/BoxWorld.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/Box.h"
#include "tests/game/level/HeroWorld.h"

namespace fp::game::box_test {

BoxKit::BoxKit() {
  fp::SceneSystem& scenes = fp::Engine::Current().scenes();
  // While this scope lives, new objects go into the dormant scene, which keeps the templates out
  // of the level being played.
  fp::SceneSystem::FillScope fill(scenes, scenes.CreateDormantScene("Box Templates"));
  shadowTemplate = fp::GameObject::Create("Box Shadow");
  dustTemplate = fp::GameObject::Create("Box Dust");
  holding = test::HeroWorld::Clip("Box Hold", 2.0f);
  releasing = test::HeroWorld::Clip("Box Release", 2.0f);
  drop = test::HeroWorld::Clip("Box Drop", 2.0f);
}

Box* BoxKit::Spawn(const std::string& name, const fp::Vector3& at, const std::function<void(Box&)>& configure) {
  fp::GameObject* go = fp::GameObject::Create(name);
  // Kept inactive until everything is assigned, so the box wakes with its body, collider,
  // templates and any changes from configure in place.
  go->SetActive(false);
  go->SetLayer(kBoxLayer);
  go->transform()->SetPosition(at);
  go->AddComponent<fp::Rigidbody>();
  go->AddComponent<fp::BoxCollider>()->SetSize(fp::Vector3(kBoxSize));
  Box* box = go->AddComponent<Box>();
  box->m_ShadowTemplate = shadowTemplate;
  box->m_DropParticles = dustTemplate;
  box->m_HoldingSounds = {holding};
  box->m_ReleasingSounds = {releasing};
  box->m_DropSounds = {drop};
  if (configure) configure(*box);
  go->SetActive(true);
  return box;
}

int BoxKit::Playing(const fp::audio::AudioClip* clip) { return test::HeroWorld::Emitters(clip); }

int BoxKit::DustCount() const {
  int n = 0;
  // Instances already marked for destruction remain until the frame ends, so they are skipped.
  for (fp::GameObject* go : fp::SceneManager::GetActiveScene().GetRootGameObjects())
    if (go->name() == "Box Dust(Clone)" && !go->isDestroyPending()) ++n;
  return n;
}

}  // namespace fp::game::box_test

#pragma once
// Builders and a recording behaviour for the physics tests.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestWorld.h"

#include <string>
#include <vector>

namespace fp::test {

// Appends "Enter <other object>", "Stay <other>", "Exit <other>" for each contact.
class TriggerRecorder : public Behaviour {
  FP_OBJECT(TriggerRecorder, Behaviour)
public:
  std::vector<std::string> calls;
  // Runs inside OnTriggerEnter (to test handlers that change the world).
  std::function<void(Collider*)> onEnter;

  int Count(const std::string& call) const;
  void Clear() { calls.clear(); }

protected:
  void OnTriggerEnter(Collider* other) override;
  void OnTriggerStay(Collider* other) override;
  void OnTriggerExit(Collider* other) override;
};

GameObject* MakeBox(const std::string& name, const Vector3& position, const Vector3& size = Vector3(1),
                    bool trigger = false, int layer = 0);
GameObject* MakeSphere(const std::string& name, const Vector3& position, float radius = 0.5f, bool trigger = false,
                       int layer = 0);
Rigidbody* AddBody(GameObject* go, bool kinematic = false);
TriggerRecorder* Record(GameObject* go);

// The test data folder (set by ctest, or FLAGPEAK_TEST_DATA).
std::string PhysicsDataDir();

}  // namespace fp::test

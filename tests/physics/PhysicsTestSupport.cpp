/*
 * Builds the objects that the physics tests share and records trigger callbacks as text. The
 * builders make an object, set its layer and position, then add and size the collider; AddBody and
 * Record work on an object made before. The recorder's handlers append to one list in call order,
 * which Count searches.
 */
#include "tests/physics/PhysicsTestSupport.h"

#include <algorithm>
#include <cstdlib>

namespace fp::test {

// Matches whole entries such as "Enter Crate", so "Enter" alone counts nothing.
int TriggerRecorder::Count(const std::string& call) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

void TriggerRecorder::OnTriggerEnter(Collider* other) {
  calls.push_back("Enter " + other->gameObject()->name());
  // Runs after the entry is stored, so a handler that destroys the other object can't spoil its
  // name.
  if (onEnter) onEnter(other);
}
void TriggerRecorder::OnTriggerStay(Collider* other) { calls.push_back("Stay " + other->gameObject()->name()); }
void TriggerRecorder::OnTriggerExit(Collider* other) { calls.push_back("Exit " + other->gameObject()->name()); }

GameObject* MakeBox(const std::string& name, const Vector3& position, const Vector3& size, bool trigger, int layer) {
  GameObject* go = GameObject::Create(name);
  go->SetLayer(layer);
  go->transform()->SetPosition(position);
  auto* box = go->AddComponent<BoxCollider>();
  box->SetSize(size);
  box->SetIsTrigger(trigger);
  return go;
}

GameObject* MakeSphere(const std::string& name, const Vector3& position, float radius, bool trigger, int layer) {
  GameObject* go = GameObject::Create(name);
  go->SetLayer(layer);
  go->transform()->SetPosition(position);
  auto* s = go->AddComponent<SphereCollider>();
  s->SetRadius(radius);
  s->SetIsTrigger(trigger);
  return go;
}

Rigidbody* AddBody(GameObject* go, bool kinematic) {
  auto* rb = go->AddComponent<Rigidbody>();
  rb->SetIsKinematic(kinematic);
  return rb;
}

TriggerRecorder* Record(GameObject* go) { return go->AddComponent<TriggerRecorder>(); }

std::string PhysicsDataDir() {
  const char* d = std::getenv("FLAGPEAK_TEST_DATA");
  // Without the variable the path is relative to the working directory.
  return std::string(d ? d : "tests/data") + "/physics";
}

}  // namespace fp::test

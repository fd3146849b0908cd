/*
 * Sample types whose fields cover the kinds of value the loader has to read: numbers, text, a
 * nested struct, references to assets, objects and components, a list and an action list. Plain
 * counters beside them record calls, so a test can tell how often something was loaded, opened or
 * awoken.
 */
#pragma once
// Types and a content folder for the loader tests.

#include "engine/assets/ActionList.h"
#include "engine/assets/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace fp::test {

// Where tests/data lives (set by ctest).
std::string TestDataDir();

struct Limits {
  float min = 0;
  float max = 1;
  static void Reflect(StructBuilder<Limits>& s);
};

class Settings : public Asset {
  FP_OBJECT(Settings, Asset)
public:
  // The defaults are not zero, so a field absent from the file (m_Speed stays 1.5) differs from
  // one read as 0.
  int m_Count = 3;
  float m_Speed = 1.5f;
  std::string m_Title = "untitled";
  Limits m_Limits;
  Ref<Settings> m_Next;
  int loadedCalls = 0;
  static void Reflect(TypeBuilder<Settings>& t);

protected:
  void OnLoaded() override { ++loadedCalls; }
};

class Door : public Behaviour {
  FP_OBJECT(Door, Behaviour)
public:
  bool m_Locked = true;
  float m_Delay = 0.5f;
  Vector3 m_Offset{0};
  Color m_Tint = Color::White();
  Bounds m_Area;
  Ref<Door> m_Other;
  Ref<Transform> m_Hinge;
  Ref<GameObject> m_Panel;
  Ref<Settings> m_Settings;
  std::vector<Ref<Door>> m_Chain;
  ActionList m_OnOpen;
  int opened = 0;
  float lastArg = 0;
  // Stays 0 on an inactive door and on a prefab template.
  int awakeCalls = 0;
  static void Reflect(TypeBuilder<Door>& t);

  void Open() { ++opened; }
  void OpenWith(float f) { lastArg = f; }

protected:
  void Awake() override { ++awakeCalls; }
};

void RegisterFixtureTypes();

}  // namespace fp::test

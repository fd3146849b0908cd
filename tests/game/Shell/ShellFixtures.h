#pragma once
// Types and a content folder (tests/data/shell) for the shared-framework tests.

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "game/Shell/BoolReference.h"
#include "game/Shell/FloatReference.h"
#include "game/Shell/KeyValuePair.h"
#include "game/Shell/LayerReference.h"
#include "game/Shell/RuntimeConfigurableSingleton.h"
#include "game/Shell/RuntimeConfigurableSingletonBehavior.h"
#include "game/Shell/RuntimeDictionary.h"
#include "game/Shell/RuntimeSetDefault.h"
#include "game/Shell/RuntimeSingleton.h"
#include "game/Shell/RuntimeSingletonBehaviour.h"
#include "game/Shell/Singleton.h"
#include "game/Shell/Vector3Reference.h"
#include "tests/support/TestWorld.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace fp::shelltest {

// tests/data/shell (FLAGPEAK_TEST_DATA is set by ctest).
std::string ShellContentDir();
// A world on that content folder with the asset database installed and every
// game and test type registered.
test::WorldOptions ShellWorldOptions();

// Records what authored calls do to it.
class Recorder : public Behaviour {
  FP_OBJECT(Recorder, Behaviour)
public:
  int count = 0;
  std::vector<std::string> notes;
  void Increment() { ++count; }
  void Fail() { throw std::runtime_error("recorder failed on purpose"); }
  void Note(std::string text) { notes.push_back(std::move(text)); }
  // Components are noted by their object's name.
  void NoteObject(Object* o);
  static void Reflect(TypeBuilder<Recorder>& t);
};

// Reference fields as a component embeds them.
class ReferenceHolder : public Behaviour {
  FP_OBJECT(ReferenceHolder, Behaviour)
public:
  game::FloatReference m_Speed;
  game::BoolReference m_Flag;
  game::Vector3Reference m_Offset;
  game::LayerReference m_Layer;
  static void Reflect(TypeBuilder<ReferenceHolder>& t);
};

// A settings asset in Resources ("Test Settings").
class TestSettings : public game::RuntimeConfigurableSingleton<TestSettings> {
  FP_OBJECT(TestSettings, game::RuntimeConfigurableSingleton<TestSettings>)
public:
  float m_Speed = 1;
  int loads = 0;
  static void Reflect(TypeBuilder<TestSettings>& t);

protected:
  void OnInstanceLoad() override { ++loads; }
};

// A settings type with no resource ("Absent Settings").
class AbsentSettings : public game::RuntimeConfigurableSingleton<AbsentSettings> {
  FP_OBJECT(AbsentSettings, game::RuntimeConfigurableSingleton<AbsentSettings>)
public:
  int loads = 0;

protected:
  void OnInstanceLoad() override { ++loads; }
};

// A settings asset that takes part in the frame ("Ticker Config").
class TickerConfig : public game::RuntimeConfigurableSingletonBehavior<TickerConfig> {
  FP_OBJECT(TickerConfig, game::RuntimeConfigurableSingletonBehavior<TickerConfig>)
public:
  int m_Step = 1;
  int loads = 0;
  int starts = 0;
  int updates = 0;
  int routineTicks = 0;
  std::vector<bool> pauses;
  // Survives the asset, which is freed at shutdown before the test can look.
  static inline int quits = 0;
  static void Reflect(TypeBuilder<TickerConfig>& t);

  Routine TickEveryFrame();

protected:
  void OnInstanceLoad() override { ++loads; }
  void OnStart() override { ++starts; }
  void OnUpdate() override { updates += m_Step; }
  void OnApplicationQuit() override { ++quits; }
  void OnApplicationPause(bool pause) override { pauses.push_back(pause); }
};

// Frame-taking settings with no resource.
class AbsentTicker : public game::RuntimeConfigurableSingletonBehavior<AbsentTicker> {
  FP_OBJECT(AbsentTicker, game::RuntimeConfigurableSingletonBehavior<AbsentTicker>)
protected:
  void OnInstanceLoad() override {}
  void OnStart() override {}
  void OnUpdate() override {}
  void OnApplicationQuit() override {}
  void OnApplicationPause(bool) override {}
};

// A scene service.
class SceneService : public game::RuntimeSingletonBehaviour<SceneService> {
  FP_OBJECT(SceneService, game::RuntimeSingletonBehaviour<SceneService>)
public:
  int awakes = 0;

protected:
  void Awake() override { ++awakes; }
};

class RuntimeShared : public game::RuntimeSingleton<RuntimeShared> {
  FP_OBJECT(RuntimeShared, game::RuntimeSingleton<RuntimeShared>)
};

class PlainShared : public game::Singleton<PlainShared> {
  FP_OBJECT(PlainShared, game::Singleton<PlainShared>)
};

// Collections.
class NameSet : public game::RuntimeSetDefault<NameSet, std::string> {
  FP_OBJECT(NameSet, RuntimeSetDefault)  // the base's own name: its arguments hold a comma
};

class RecorderSet : public game::RuntimeSet<Ref<Recorder>> {
  FP_OBJECT(RecorderSet, game::RuntimeSet<Ref<Recorder>>)
};

struct ScorePair : game::KeyValuePair<std::string, int> {};

class ScoreTable : public game::RuntimeDictionary<ScorePair, std::string, int> {
  FP_OBJECT(ScoreTable, RuntimeDictionary)
};

// Keys that cannot be printed (and so have no loader: used from code only).
struct Cell {
  int x = 0, y = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};
struct CellPair : game::KeyValuePair<Cell, float> {};
class CellTable : public game::RuntimeDictionary<CellPair, Cell, float> {
  FP_OBJECT(CellTable, RuntimeDictionary)
};

void RegisterShellTestTypes();

}  // namespace fp::shelltest

/*
 * Supplies the content folder, type registration and reflected names that the shell tests share.
 * ShellWorldOptions is the way in: it registers the game types, then the test types, and returns
 * options pointing at the folder, ready for building a world.
 */
#include "tests/game/Shell/ShellFixtures.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Reflect.h"
#include "game/GameTypes.h"
#include "game/Shell/RuntimeDictionaryReflect.h"
#include "game/Shell/RuntimeSetReflect.h"

#include <cstdlib>

namespace fp::shelltest {

std::string ShellContentDir() {
  // Without the variable the path is relative, so the tests must then run from the directory that
  // holds tests/data.
  const char* d = std::getenv("FLAGPEAK_TEST_DATA");
  return std::string(d ? d : "tests/data") + "/shell";
}

test::WorldOptions ShellWorldOptions() {
  game::RegisterGameTypes();
  RegisterShellTestTypes();
  test::WorldOptions o;
  o.contentDir = ShellContentDir();
  return o;
}

void Recorder::Reflect(TypeBuilder<Recorder>& t) {
  t.Operation("Increment", &Recorder::Increment)
      .Operation("Fail", &Recorder::Fail)
      .Operation("Note", &Recorder::Note)
      .Operation("NoteObject", &Recorder::NoteObject);
}

void Recorder::NoteObject(Object* o) {
  auto* c = dynamic_cast<Component*>(o);
  // Null is noted as "<null>", so a call that hands over nothing still leaves a trace.
  notes.push_back(c ? c->gameObject()->name() : o ? o->name() : "<null>");
}

void ReferenceHolder::Reflect(TypeBuilder<ReferenceHolder>& t) {
  t.Field("m_Speed", &ReferenceHolder::m_Speed)
      .Field("m_Flag", &ReferenceHolder::m_Flag)
      .Field("m_Offset", &ReferenceHolder::m_Offset)
      .Field("m_Layer", &ReferenceHolder::m_Layer);
}

void TestSettings::Reflect(TypeBuilder<TestSettings>& t) { t.Field("m_Speed", &TestSettings::m_Speed); }

void TickerConfig::Reflect(TypeBuilder<TickerConfig>& t) { t.Field("m_Step", &TickerConfig::m_Step); }

Routine TickerConfig::TickEveryFrame() {
  // Counts before it suspends, so the first tick needs no frame to pass. The loop has no exit of
  // its own and runs until the routine is stopped from outside.
  for (;;) {
    ++routineTicks;
    co_await NextFrame{};
  }
}

void RegisterShellTestTypes() {
  TypeRegistry& r = TypeRegistry::Get();
  r.Register<Recorder>();
  r.Register<ReferenceHolder>();
  r.Register<TestSettings>();
  r.Register<AbsentSettings>();
  r.Register<TickerConfig>();
  r.Register<AbsentTicker>();
  r.Register<SceneService>();
  r.Register<RuntimeShared>();
  r.Register<PlainShared>();
  r.Register<NameSet>();
  r.Register<RecorderSet>();
  r.Register<ScoreTable>();
}

}  // namespace fp::shelltest

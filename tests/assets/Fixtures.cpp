/*
 * Ties the field and operation names written in content files to members of the test types, so
 * that the loader can fill them and action lists can call them.
 */
#include "tests/assets/Fixtures.h"

#include "engine/assets/Reflect.h"

#include <cstdlib>

namespace fp::test {

std::string TestDataDir() {
  const char* d = std::getenv("FLAGPEAK_TEST_DATA");
  return d ? d : "tests/data";
}

void Limits::Reflect(StructBuilder<Limits>& s) { s.Field("min", &Limits::min).Field("max", &Limits::max); }

void Settings::Reflect(TypeBuilder<Settings>& t) {
  t.Field("m_Count", &Settings::m_Count)
      .Field("m_Speed", &Settings::m_Speed)
      .Field("m_Title", &Settings::m_Title)
      .Field("m_Limits", &Settings::m_Limits)
      .Field("m_Next", &Settings::m_Next);
}

// The counters opened, lastArg and awakeCalls are not listed here, so they change only through
// calls, not from a content file.
void Door::Reflect(TypeBuilder<Door>& t) {
  t.Field("m_Locked", &Door::m_Locked)
      .Field("m_Delay", &Door::m_Delay)
      .Field("m_Offset", &Door::m_Offset)
      .Field("m_Tint", &Door::m_Tint)
      .Field("m_Area", &Door::m_Area)
      .Field("m_Other", &Door::m_Other)
      .Field("m_Hinge", &Door::m_Hinge)
      .Field("m_Panel", &Door::m_Panel)
      .Field("m_Settings", &Door::m_Settings)
      .Field("m_Chain", &Door::m_Chain)
      .Field("m_OnOpen", &Door::m_OnOpen)
      .Operation("Open", &Door::Open)
      .Operation("OpenWith", &Door::OpenWith);
}

// Must run before content that names these types is loaded. Limits needs no entry: it is reached
// through the m_Limits field of Settings.
void RegisterFixtureTypes() {
  TypeRegistry::Get().Register<Settings>();
  TypeRegistry::Get().Register<Door>();
}

}  // namespace fp::test

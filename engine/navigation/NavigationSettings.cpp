/*
 * Holds the area table and the agent type list and repairs them each time they are replaced. Both
 * setters and the load hook store the raw data first and then run the same Normalise pass, which
 * logs what it finds and corrects the table size, the costs and a missing agent type 0. Duplicate
 * names and ids are reported but stay in the tables.
 */
#include "engine/navigation/NavigationSettings.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace fp {

void NavMeshArea::Reflect(StructBuilder<NavMeshArea>& s) {
  s.Field("name", &NavMeshArea::name).Field("cost", &NavMeshArea::cost);
}

void NavigationSettings::Reflect(TypeBuilder<NavigationSettings>& t) {
  t.Field("areas", &NavigationSettings::m_Areas).Field("agentTypes", &NavigationSettings::m_AgentTypes);
}

std::vector<NavMeshArea> NavigationSettings::DefaultAreas() {
  return {{"Walkable", 1.0f}, {"Not Walkable", 1.0f}, {"Jump", 2.0f}};
}

std::vector<NavMeshBuildSettings> NavigationSettings::DefaultAgentTypes() { return {NavMeshBuildSettings{}}; }

void NavigationSettings::SetAreas(std::vector<NavMeshArea> areas) {
  m_Areas = std::move(areas);
  Normalise("NavigationSettings");
}

void NavigationSettings::SetAgentTypes(std::vector<NavMeshBuildSettings> types) {
  m_AgentTypes = std::move(types);
  Normalise("NavigationSettings");
}

void NavigationSettings::OnLoaded() { Normalise(assetPath().empty() ? std::string("NavigationSettings") : assetPath()); }

void NavigationSettings::Normalise(const std::string& where) {
  // Cut before the defaults are filled in and the entries are checked, so the loops below see at
  // most kMaxAreas areas.
  if (static_cast<int>(m_Areas.size()) > kMaxAreas) {
    Log::Error("[ERROR] [NAV] {}: /areas: {} areas given, at most {} are supported; the rest are ignored", where,
               m_Areas.size(), kMaxAreas);
    m_Areas.resize(kMaxAreas);
  }
  std::vector<NavMeshArea> defaults = DefaultAreas();
  // Only missing indices are filled: a table with one area keeps it at 0 and gets "Not Walkable"
  // at 1 and "Jump" at 2.
  for (size_t i = m_Areas.size(); i < defaults.size(); ++i) m_Areas.push_back(defaults[i]);
  for (size_t i = 0; i < m_Areas.size(); ++i) {
    NavMeshArea& a = m_Areas[i];
    // Negated so that a NaN cost, which fails every comparison, is replaced as well.
    if (!(a.cost >= 1.0f)) {
      Log::Error("[ERROR] [NAV] {}: /areas/{}: cost {} of \"{}\" is below 1; 1 is used", where, i, a.cost, a.name);
      a.cost = 1.0f;
    }
    for (size_t j = 0; j < i; ++j)
      if (!a.name.empty() && m_Areas[j].name == a.name)
        Log::Error("[ERROR] [NAV] {}: /areas/{}: the name \"{}\" is already area {}; look-ups find area {}", where, i,
                   a.name, j, j);
  }
  for (size_t i = 0; i < m_AgentTypes.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      if (m_AgentTypes[j].agentTypeID == m_AgentTypes[i].agentTypeID)
        Log::Error("[ERROR] [NAV] {}: /agentTypes/{}: agent type {} is already defined at /agentTypes/{}", where, i,
                   m_AgentTypes[i].agentTypeID, j);
  // Runs after the duplicate check, because inserting at the front shifts the indices that the
  // messages quote.
  if (std::none_of(m_AgentTypes.begin(), m_AgentTypes.end(),
                   [](const NavMeshBuildSettings& s) { return s.agentTypeID == 0; }))
    m_AgentTypes.insert(m_AgentTypes.begin(), NavMeshBuildSettings{});
}

}  // namespace fp

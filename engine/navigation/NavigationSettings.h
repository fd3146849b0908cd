#pragma once
// The navigation settings asset: the area table (names and traversal costs, by
// index) and the build settings of each agent type. Loaded from the resources as
// "Navigation Settings" (content/Resources/Navigation Settings.json, format in
// docs/navigation.md); without that file the built-in table below is used.
//
// Areas are indices 0..15 (a Detour polygon has 16 flag bits; our area masks use
// one bit per area). The first three are built in and keep their meaning whatever
// the file calls them: 0 "Walkable" (cost 1), 1 "Not Walkable" (geometry of this
// area is an obstacle, never walkable), 2 "Jump" (cost 2). The game adds its own
// after them ("Doorway" for door links).

#include "engine/assets/Asset.h"
#include "engine/navigation/NavMeshBuildSettings.h"

#include <string>
#include <vector>

namespace fp {

struct NavMeshArea {
  std::string name;
  float cost = 1.0f;  // multiplies the length walked in the area; at least 1

  static void Reflect(StructBuilder<NavMeshArea>& s);
};

class NavigationSettings : public Asset {
  FP_OBJECT(NavigationSettings, Asset)
public:
  static constexpr const char* kResourcePath = "Navigation Settings";
  static constexpr int kMaxAreas = 16;
  static constexpr int kWalkableArea = 0;
  static constexpr int kNotWalkableArea = 1;
  static constexpr int kJumpArea = 2;

  // The table after loading: at most kMaxAreas entries, the three built-ins first,
  // costs at least 1. Agent types: type 0 always exists.
  const std::vector<NavMeshArea>& areas() const { return m_Areas; }
  const std::vector<NavMeshBuildSettings>& agentTypes() const { return m_AgentTypes; }

  void SetAreas(std::vector<NavMeshArea> areas);
  void SetAgentTypes(std::vector<NavMeshBuildSettings> types);

  static std::vector<NavMeshArea> DefaultAreas();
  static std::vector<NavMeshBuildSettings> DefaultAgentTypes();

  static void Reflect(TypeBuilder<NavigationSettings>& t);

protected:
  void OnLoaded() override;

private:
  // Makes the tables usable, logging each fault with `where` (the file) in front.
  void Normalise(const std::string& where);

  std::vector<NavMeshArea> m_Areas = DefaultAreas();
  std::vector<NavMeshBuildSettings> m_AgentTypes = DefaultAgentTypes();
};

}  // namespace fp

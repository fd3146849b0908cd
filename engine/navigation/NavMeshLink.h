#pragma once
// A navigation link: a connection from a start to an end point (local to the
// object) that paths may use where the floor does not join, such as a jump or a
// pair of doors. Links are baked into the meshes as Detour off-mesh connections:
// - when a mesh is built, every registered link is baked as it is then, at the
//   world end points of its object's current place (an end is snapped onto the floor within about two agent radii
//   sideways and one agent height up or down; a link with an end out of reach is
//   left out);
// - switching the component on and off (or its object) opens and closes the link
//   at once, without a rebuild;
// - UpdateLink() re-registers it with its current end points, width, area and
//   direction; the meshes bake it again before the next query or agent step (only
//   when something changed).
// A link registers on its first enable or UpdateLink() and stays registered, open
// or closed, until destroyed.
//   {"type": "NavMeshLink", "fields": {"m_StartPoint": [0, 0, -1], "m_EndPoint": [0, 1, 2],
//    "m_Width": 0.25, "m_Area": 3, "m_Bidirectional": true, "m_CustomData": {"ref": 4}}}

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavigationService.h"

#include <cstdint>

namespace fp {

namespace nav {
struct LinkInput;
}

class NavMeshLink : public Behaviour {
  FP_OBJECT(NavMeshLink, Behaviour)
public:
  Vector3 startPoint() const { return m_StartPoint; }
  Vector3 endPoint() const { return m_EndPoint; }
  float width() const { return m_Width; }
  int area() const { return m_Area; }
  bool bidirectional() const { return m_Bidirectional; }
  // Changes take effect at the next UpdateLink().
  void SetStartPoint(const Vector3& p) { m_StartPoint = p; }
  void SetEndPoint(const Vector3& p) { m_EndPoint = p; }
  void SetWidth(float w) { m_Width = w; }
  void SetArea(int area) { m_Area = area; }
  void SetBidirectional(bool b) { m_Bidirectional = b; }

  // A reference back to whatever owns the link (a door link sets itself), handed
  // to agents that stand on it through OffMeshLinkData.
  Object* customData() const { return m_CustomData.get(); }
  void SetCustomData(Object* owner) { m_CustomData = owner; }

  // Re-registers the link at its current end points (world positions now).
  void UpdateLink();

  Vector3 worldStartPoint() const;
  Vector3 worldEndPoint() const;
  // Open: enabled on an active object. Only open links can be crossed.
  bool isOpen() const { return isActiveAndEnabled(); }
  // Where the link's ends were snapped onto the floor in the first registered mesh
  // that holds it, as last baked (debug views). False when no registered mesh holds
  // it: none built yet, or an end was out of reach of the floor and it was left out.
  bool GetBakedEnds(Vector3& start, Vector3& end) const;

  static void Reflect(TypeBuilder<NavMeshLink>& t);

protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  friend class NavigationService;
  // What a bake needs, read now: world end points and settings.
  nav::LinkInput Geometry();

  Vector3 m_StartPoint{0, 0, -2.5f};
  Vector3 m_EndPoint{0, 0, 2.5f};
  float m_Width = 0;
  int m_Area = 0;
  bool m_Bidirectional = true;
  Ref<Object> m_CustomData;

  uint32_t slot_ = 0;        // registration with the navigation service
  uint32_t generation_ = 0;  // 0: not registered
};

}  // namespace fp

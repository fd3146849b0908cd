/*
 * Turns a link component into input for the navigation service and keeps its open state in step
 * with the component. Enabling and UpdateLink() both send the geometry and then the open state;
 * disabling only closes the link, and destruction unregisters it. The service is looked up again
 * on each call, and slot_ with generation_ identifies the link in baked meshes.
 */
#include "engine/navigation/NavMeshLink.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavigationServiceImpl.h"

namespace fp {

void NavMeshLink::Reflect(TypeBuilder<NavMeshLink>& t) {
  t.Field("m_StartPoint", &NavMeshLink::m_StartPoint)
      .Field("m_EndPoint", &NavMeshLink::m_EndPoint)
      .Field("m_Width", &NavMeshLink::m_Width)
      .Field("m_Area", &NavMeshLink::m_Area)
      .Field("m_Bidirectional", &NavMeshLink::m_Bidirectional)
      .Field("m_CustomData", &NavMeshLink::m_CustomData)
      .Operation("UpdateLink", &NavMeshLink::UpdateLink);
}

Vector3 NavMeshLink::worldStartPoint() const { return transform()->TransformPoint(m_StartPoint); }
Vector3 NavMeshLink::worldEndPoint() const { return transform()->TransformPoint(m_EndPoint); }

// Searches the instances in index order and returns the first match; start and end stay untouched
// when the result is false.
bool NavMeshLink::GetBakedEnds(Vector3& start, Vector3& end) const {
  NavigationService* svc = NavigationService::CurrentOrNull();
  if (!svc || generation_ == 0) return false;
  NavigationService::Impl& impl = svc->impl();
  for (uint32_t i = 0; i < impl.instances.size(); ++i) {
    std::shared_ptr<nav::BuiltNavMesh> m = impl.MeshOf(impl.HandleOf(i));
    if (!m) continue;
    for (const nav::BakedLink& b : m->links)
      if (b.link.slot == slot_ && b.link.generation == generation_) {
        start = b.snappedStart;
        end = b.snappedEnd;
        return true;
      }
  }
  return false;
}

nav::LinkInput NavMeshLink::Geometry() {
  if (m_Area < 0 || m_Area >= nav::kMaxAreas) {
    Log::Error("[ERROR] [NAV] Link on \"{}\" has area {}, outside 0..{}; area 0 is used", gameObject()->name(), m_Area,
               nav::kMaxAreas - 1);
    // Overwrites the field itself, so an area of -1 is logged once and later updates read 0.
    m_Area = 0;
  }
  nav::LinkInput g;
  g.start = worldStartPoint();
  g.end = worldEndPoint();
  g.width = m_Width;
  g.area = m_Area;
  g.bidirectional = m_Bidirectional;
  return g;
}

void NavMeshLink::UpdateLink() {
  NavigationService::Impl& svc = NavigationService::Current().impl();
  svc.SetLinkGeometry(this, Geometry());
  // Also correct when called on a disabled link: its geometry is updated but it stays closed.
  svc.SetLinkPassable(this, isActiveAndEnabled());
}

void NavMeshLink::OnEnable() { UpdateLink(); }

void NavMeshLink::OnDisable() {
  // Closing does not need a service to exist: with none current there is nothing to close.
  if (NavigationService* s = NavigationService::CurrentOrNull()) s->impl().SetLinkPassable(this, false);
}

void NavMeshLink::OnDestroy() {
  if (NavigationService* s = NavigationService::CurrentOrNull()) s->impl().UnregisterLink(this);
}

}  // namespace fp

/*
 * Turns a pointer position into a camera ray, collects the physics hits along it and appends them
 * to the caller's results from nearest to farthest. The hits stay in m_Hits, with HitCount telling
 * how many entries are valid, and GetRaycast() reads them back. The camera found by eventCamera()
 * also supplies the depth and the layer mask.
 */
#include "game/level/PhysicsRaycaster.h"

#include "engine/assets/Reflect.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEventData.h"

#include <algorithm>
#include <cmath>

namespace fp::game {

void PhysicsRaycaster::Reflect(fp::TypeBuilder<PhysicsRaycaster>& t) {
  t.Field("m_EventCamera", &PhysicsRaycaster::m_EventCamera)
      .Field("m_EventMask", &PhysicsRaycaster::m_EventMask)
      .Field("m_MaxRayIntersections", &PhysicsRaycaster::m_MaxRayIntersections);
}

fp::Camera* PhysicsRaycaster::eventCamera() const {
  // Looked up while the reference is empty, so an assigned camera takes precedence over the one on
  // this object.
  if (!m_EventCamera) m_EventCamera = GetComponent<fp::Camera>();
  return m_EventCamera.get();
}

int PhysicsRaycaster::depth() const {
  fp::Camera* cam = eventCamera();
  return cam ? static_cast<int>(cam->depth()) : kNoCameraDepth;
}

int PhysicsRaycaster::finalEventMask() const {
  fp::Camera* cam = eventCamera();
  // A layer must be both drawn by the camera and allowed by the mask: 0110 and 0011 leave 0010.
  // Without a camera, -1 has every bit set.
  return cam ? (cam->cullingMask() & m_EventMask) : -1;
}

// HitCount is checked as well as the array size, since a fixed buffer can hold unused entries past
// the last hit. A refused index, negative ones included, resets hit.
bool PhysicsRaycaster::GetRaycast(int index, fp::RaycastHit& hit) const {
  if (index >= 0 && index < HitCount && static_cast<size_t>(index) < m_Hits.size()) {
    hit = m_Hits[static_cast<size_t>(index)];
    return true;
  }
  hit = fp::RaycastHit{};
  return false;
}

void PhysicsRaycaster::Raycast(const fp::PointerEventData& eventData, std::vector<fp::RaycastResult>& results) {
  fp::Camera* cam = eventCamera();
  if (!cam || !cam->pixelRect().Contains(eventData.position)) return;

  const fp::Ray ray = cam->ScreenPointToRay(fp::Vector3(eventData.position, 0));
  // The view's depth measured along the ray; unbounded for a ray across the view.
  const float dirZ = ray.direction.z;
  const float length = std::fabs(dirZ) < fp::math::kEpsilon
                           ? fp::Physics::kInfinity
                           : std::fabs((cam->farClipPlane() - cam->nearClipPlane()) / dirZ);

  HitCount = 0;
  // Zero means no limit: the hits come in a fresh array of whatever length is needed.
  if (m_MaxRayIntersections == 0) {
    m_Hits = fp::Physics::RaycastAll(ray, length, finalEventMask());
    HitCount = static_cast<int>(m_Hits.size());
  } else {
    // The size is compared too, because an unlimited cast may have replaced the buffer with one of
    // another length.
    if (m_LastMaxRayIntersections != m_MaxRayIntersections || m_Hits.size() != size_t(m_MaxRayIntersections)) {
      m_Hits.assign(static_cast<size_t>(std::max(m_MaxRayIntersections, 0)), fp::RaycastHit{});
      m_LastMaxRayIntersections = m_MaxRayIntersections;
    }
    HitCount = fp::Physics::RaycastNonAlloc(ray, m_Hits, length, finalEventMask());
  }

  // Sorts only the filled part; unused entries behind it would otherwise mix with real hits.
  if (HitCount > 1)
    std::sort(m_Hits.begin(), m_Hits.begin() + HitCount,
              [](const fp::RaycastHit& a, const fp::RaycastHit& b) { return a.distance < b.distance; });

  for (int i = 0; i < HitCount; ++i) {
    const fp::RaycastHit& hit = m_Hits[static_cast<size_t>(i)];
    fp::RaycastResult r;
    r.gameObject = hit.gameObject();
    r.module = this;
    r.distance = hit.distance;
    r.worldPosition = hit.point;
    r.worldNormal = hit.normal;
    r.screenPosition = eventData.position;
    r.sortingPriority = sortingPriority();
    // Continues from what the list already holds: with 3 results present, the first hit here gets
    // index 3.
    r.index = static_cast<int>(results.size());
    results.push_back(r);
  }
}

}  // namespace fp::game

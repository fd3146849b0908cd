// The agent: placement on the registered meshes, planning (and planning again
// after swaps), the per-frame step (steering, velocity, motion along the surface,
// links) and the read-outs.

#include "engine/navigation/NavMeshAgent.h"

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMeshLink.h"
#include "engine/navigation/NavigationServiceImpl.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <cmath>

namespace fp {

namespace {

constexpr int kCorners = 4;

NavigationService::Impl& Svc() { return NavigationService::Current().impl(); }

float Distance2D(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Distance on the ground plane from `p` to the segment a-b.
float SegmentDistance2D(const Vector3& a, const Vector3& b, const Vector3& p) {
  Vector2 ab(b.x - a.x, b.z - a.z), ap(p.x - a.x, p.z - a.z);
  float len2 = glm::dot(ab, ab);
  // The clamp keeps the nearest point on the segment: from (0, 0) to (2, 0) with p at (3, 0), t is
  // 6 / 4, cut to 1, and the distance is 1.
  float t = len2 > 0 ? std::clamp(glm::dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(ap - ab * t);
}

}  // namespace

// What the agent holds between steps, replaced whole on enabling and disabling. The corridor's
// polygon refs mean something only on `mesh`, so the two have to change together. On a link
// `position` and the corridor part: the corridor already waits at the far end.
struct NavMeshAgent::State {
  State() { corridor.init(nav::kMaxPathPolys); }

  dtPathCorridor corridor;
  std::shared_ptr<nav::BuiltNavMesh> mesh;  // the mesh the agent stands on
  NavMeshDataInstance instance;
  bool onMesh = false;
  Vector3 position{0};       // on the mesh
  Vector3 lastTransform{0};  // the object's position when the agent last wrote or followed it

  // Can stay true while status is PathInvalid: the destination is then kept for another plan once
  // the agent has a mesh again.
  bool hasPath = false;
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  Vector3 destination{0};

  Vector3 velocity{0};
  Vector3 setVelocity{0};
  bool velocitySet = false;
  Vector3 desired{0};
  Vector3 steering{0};

  bool onLink = false;
  OffMeshLinkData link;
  Vector3 linkEnd{0};  // on the mesh, where the agent lands
  bool replanAfterLink = false;

  // Cached by remainingDistance; code that moves the position or changes the corridor has to clear
  // remainingValid.
  mutable float remaining = 0;
  mutable bool remainingValid = false;
};

NavMeshAgent::NavMeshAgent() : s_(std::make_unique<State>()) {}
NavMeshAgent::~NavMeshAgent() = default;

void NavMeshAgent::Reflect(TypeBuilder<NavMeshAgent>& t) {
  t.Field("m_Speed", &NavMeshAgent::m_Speed)
      .Field("m_Acceleration", &NavMeshAgent::m_Acceleration)
      .Field("m_AngularSpeed", &NavMeshAgent::m_AngularSpeed)
      .Field("m_StoppingDistance", &NavMeshAgent::m_StoppingDistance)
      .Field("m_AutoBraking", &NavMeshAgent::m_AutoBraking)
      .Field("m_AutoTraverseOffMeshLink", &NavMeshAgent::m_AutoTraverseOffMeshLink)
      .Field("m_IsStopped", &NavMeshAgent::m_IsStopped)
      .Field("m_BaseOffset", &NavMeshAgent::m_BaseOffset)
      .Field("m_Radius", &NavMeshAgent::m_Radius)
      .Field("m_Height", &NavMeshAgent::m_Height)
      .Field("m_AreaMask", &NavMeshAgent::m_AreaMask)
      .Field("m_AgentTypeID", &NavMeshAgent::m_AgentTypeID)
      .Field("m_UpdatePosition", &NavMeshAgent::m_UpdatePosition)
      .Field("m_UpdateRotation", &NavMeshAgent::m_UpdateRotation)
      .Operation("ResetPath", &NavMeshAgent::ResetPath)
      .Operation("CompleteOffMeshLink", &NavMeshAgent::CompleteOffMeshLink);
}

// ---- Placement and planning ------------------------------------------------------

Vector3 NavMeshAgent::PlaceExtents() const {
  float r = std::max(m_Radius * 2.0f, 0.25f);
  return {r, std::max(m_Height, 1.0f), r};
}

// Snaps the agent to the nearest mesh point around p. A failed search changes nothing; a
// successful one cuts the corridor down to one polygon, so a caller with a path to keep has to
// plan again. Const because the read-outs reach it through Sync; it writes through s_.
bool NavMeshAgent::Place(const Vector3& p) const {
  NavigationService::Impl::Placement pl;
  Vector3 ext = PlaceExtents();
  if (!Svc().FindNearest(p, m_AreaMask, &ext, pl)) return false;
  State& s = *s_;
  s.mesh = pl.mesh;
  s.instance = pl.instance;
  s.onMesh = true;
  s.position = pl.nearest.point;
  s.corridor.reset(pl.nearest.ref, &s.position.x);
  s.remainingValid = false;
  return true;
}

// The mesh changed under the agent: stand on the new one and plan again.
void NavMeshAgent::Remap(const Vector3& p) const {
  State& s = *s_;
  s.onMesh = false;
  s.mesh.reset();
  s.remainingValid = false;
  if (!Place(p)) {
    // hasPath is left set, so Step plans again to the same destination once a placement succeeds.
    if (s.hasPath) s.status = NavMeshPathStatus::PathInvalid;
    return;
  }
  if (s.hasPath) {
    // On a link the plan waits for CompleteOffMeshLink, which makes it from the landing point.
    if (s.onLink)
      s.replanAfterLink = true;
    else
      Replan();
  }
}

// Plans from the agent's polygon to the stored destination and loads the result into the corridor.
// Needs a mesh, so callers place the agent first. On failure the status is PathInvalid, and
// hasPath is left for the caller to settle.
void NavMeshAgent::Replan() const {
  State& s = *s_;
  s.remainingValid = false;
  dtQueryFilter f;
  nav::FillFilter(f, m_AreaMask, Svc().Costs());
  dtNavMeshQuery* q = s.mesh->query.get();
  dtPolyRef start = s.corridor.getFirstPoly();
  // The polygon under the agent can have left the filter, for instance after a mask change; the
  // nearest one that passes takes its place.
  if (!start || !q->isValidPolyRef(start, &f)) {
    nav::Nearest n;
    if (!nav::FindNearest(*s.mesh, s.position, PlaceExtents(), f, n)) {
      s.status = NavMeshPathStatus::PathInvalid;
      s.corridor.reset(0, &s.position.x);
      return;
    }
    start = n.ref;
    s.position = n.point;
  }
  nav::PathResult r = nav::FindPath(*s.mesh, start, s.position, s.destination, f);
  // setCorridor sets the polygons and target but not the position, so reset has to come first. The
  // target is r.end, which on a partial path falls short of the destination.
  s.corridor.reset(start, &s.position.x);
  s.status = r.status;
  if (r.status != NavMeshPathStatus::PathInvalid)
    s.corridor.setCorridor(&r.end.x, r.polys.data(), static_cast<int>(r.polys.size()));
}

// Link changes are flushed first since they can replace the mesh; then the pointers are compared,
// and a difference remaps the agent. The read-outs that use the corridor call this before touching
// its refs.
void NavMeshAgent::Sync() const {
  if (!registered_) return;
  NavigationService::Impl& svc = Svc();
  svc.FlushLinkChanges();
  State& s = *s_;
  if (!s.onMesh) return;
  if (svc.MeshOf(s.instance) != s.mesh) Remap(s.position);
}

// ---- Lifecycle -------------------------------------------------------------------

void NavMeshAgent::OnEnable() {
  s_ = std::make_unique<State>();
  registered_ = true;
  NavigationService::Impl& svc = Svc();
  svc.AddAgent(this);
  Vector3 p = transform()->position() - Vector3(0, m_BaseOffset, 0);
  if (Place(p)) {
    WriteTransform();
  } else {
    s_->lastTransform = transform()->position();
    bool anyMesh = false;
    // Warns when some registered data has a mesh but none is in reach; with no mesh yet, waiting
    // is normal and Step keeps trying.
    for (const auto& slot : svc.instances)
      if (slot.used && slot.data && !slot.data->isEmpty()) anyMesh = true;
    if (anyMesh)
      Log::Warning("[WARN] [NAV] The agent of \"{}\" is not close enough to a navigation mesh; it is placed when one "
                   "is under it",
                   gameObject()->name());
  }
}

void NavMeshAgent::OnDisable() {
  registered_ = false;
  if (NavigationService* svc = NavigationService::CurrentOrNull()) svc->impl().RemoveAgent(this);
  s_ = std::make_unique<State>();
}

// ---- The step ----------------------------------------------------------------------

void NavMeshAgent::WriteTransform() {
  State& s = *s_;
  if (m_UpdatePosition) transform()->SetPosition(s.position + Vector3(0, m_BaseOffset, 0));
  // Read back even when the agent does not write the position, so the next Step can tell its own
  // write from a move made elsewhere.
  s.lastTransform = transform()->position();
}

// Runs one frame in a fixed order: catch up with mesh swaps, place the agent if it is off the
// mesh, follow outside moves, handle a link, repair the path, then steer, update the velocity and
// slide along the surface. Later stages use the mesh unchecked and rely on the early returns
// before them.
void NavMeshAgent::Step(float dt) {
  State& s = *s_;
  Sync();
  Transform* tr = transform();
  if (!s.onMesh) {
    s.velocity = s.desired = Vector3(0);
    s.velocitySet = false;
    if (!Place(tr->position() - Vector3(0, m_BaseOffset, 0))) return;
    s.lastTransform = tr->position();
    if (s.hasPath && !s.onLink) Replan();
  }

  // Another writer moved the object (a script, physics): follow it along the mesh,
  // or place the agent again after a jump.
  if (m_UpdatePosition && !s.onLink && glm::length(tr->position() - s.lastTransform) > 1e-4f) {
    Vector3 target = tr->position() - Vector3(0, m_BaseOffset, 0);
    // The limit is four radii but at least 1: radius 0.5 allows 2 units before the move counts as
    // a jump.
    if (glm::length(target - s.position) > std::max(m_Radius * 4.0f, 1.0f)) {
      s.velocity = Vector3(0);  // a jump, not a walk: nothing carries on
      Remap(target);
      if (!s.onMesh) return;
    } else {
      dtQueryFilter f;
      nav::FillFilter(f, m_AreaMask, Svc().Costs());
      // The corridor slides along the surface towards the target and stops at edges, so the
      // position is read back from it.
      s.corridor.movePosition(&target.x, s.mesh->query.get(), &f);
      s.position = Vector3(s.corridor.getPos()[0], s.corridor.getPos()[1], s.corridor.getPos()[2]);
    }
    s.lastTransform = tr->position();
    s.remainingValid = false;
  }

  if (s.onLink) {
    s.desired = Vector3(0);
    s.velocitySet = false;
    if (m_AutoTraverseOffMeshLink && !m_IsStopped) TraverseLink(dt);
    return;
  }

  dtQueryFilter f;
  nav::FillFilter(f, m_AreaMask, Svc().Costs());
  dtNavMeshQuery* q = s.mesh->query.get();
  bool following = s.hasPath && s.status != NavMeshPathStatus::PathInvalid;
  // A polygon of the path left the filter (a link closed, the mask changed).
  if (following && !s.corridor.isValid(s.corridor.getPathCount(), q, &f)) {
    Replan();
    following = s.status != NavMeshPathStatus::PathInvalid;
  }

  float cv[kCorners * 3];
  unsigned char cf[kCorners];
  dtPolyRef cp[kCorners];
  int nc = following ? s.corridor.findCorners(cv, cf, cp, kCorners, q, &f) : 0;
  const Vector3 corner = nc > 0 ? Vector3(cv[0], cv[1], cv[2]) : s.position;
  const bool cornerIsLink = nc > 0 && (cf[0] & DT_STRAIGHTPATH_OFFMESH_CONNECTION);
  const bool cornerIsEnd = nc > 0 && (cf[0] & DT_STRAIGHTPATH_END);
  // Arrival distance for corners: radius 0.5 gives 0.125, and a radius below 0.2 uses 0.05.
  const float trigger = std::max(0.05f, m_Radius * 0.25f);
  s.steering = corner;
  s.desired = Vector3(0);

  if (cornerIsLink && Distance2D(s.position, corner) <= trigger) {
    s.corridor.movePosition(&corner.x, q, &f);
    s.position = corner;
    EnterLink(cp[0]);
    return;
  }
  if (following && nc > 0 && !m_IsStopped) {
    float remaining = remainingDistance();
    if (remaining > m_StoppingDistance) {
      Vector3 d = corner - s.position;
      d.y = 0;
      float len = glm::length(d);
      if (len > 1e-5f) {
        // Stopping within distance d from speed v takes v * v = 2 * a * d: with acceleration 8 and
        // 1 unit left the speed is capped at 4. The 0.01 floor keeps that cap above zero.
        float want = m_Speed;
        // Brake so that the speed reaches zero at the end of the path.
        if (m_AutoBraking) want = std::min(want, std::sqrt(2.0f * std::max(m_Acceleration, 0.01f) * remaining));
        s.desired = d / len * want;
      }
    }
  }

  // A stop is immediate and overrides a set velocity; a set velocity skips the acceleration limit;
  // otherwise the change is bounded, so acceleration 8 over 0.05 seconds alters the velocity by at
  // most 0.4.
  if (m_IsStopped) {
    s.velocity = Vector3(0);
  } else if (s.velocitySet) {
    s.velocity = s.setVelocity;
  } else {
    Vector3 dv = s.desired - s.velocity;
    float maxDv = std::max(m_Acceleration, 0.0f) * dt;
    float len = glm::length(dv);
    if (len > maxDv) dv *= maxDv / len;
    s.velocity += dv;
  }
  s.velocitySet = false;
  if (dt <= 0 || glm::dot(s.velocity, s.velocity) == 0) return;

  Vector3 from = s.position;
  Vector3 to = from + s.velocity * dt;
  // Land on a link's start or on the end of the path rather than step past it.
  bool landed = false;
  // Testing the whole segment catches a corner that one step would jump over: a move from 0 to 0.3
  // passes a corner at 0.2 at distance 0, though it ends 0.1 beyond.
  if ((cornerIsLink || cornerIsEnd) && SegmentDistance2D(from, to, corner) <= trigger) {
    to = corner;
    landed = true;
  }
  s.corridor.movePosition(&to.x, q, &f);
  const float* p = s.corridor.getPos();
  s.position = Vector3(p[0], p[1], p[2]);
  s.remainingValid = false;
  // The corridor may have stopped short of the corner, so the distance is checked again. EnterLink
  // does not write the transform, hence the write before it.
  if (landed && cornerIsLink && Distance2D(s.position, corner) <= trigger) {
    WriteTransform();
    EnterLink(cp[0]);
    return;
  }
  WriteTransform();
}

// ---- Links -------------------------------------------------------------------------

void NavMeshAgent::EnterLink(uint32_t polyRef) {
  // moveOverOffmeshConnection drops the path up to and including the connection and moves the
  // corridor to the far end, while s.position stays at the near one. It fails when the connection
  // is not in the corridor, and a new plan replaces it.
  State& s = *s_;
  dtPolyRef refs[2];
  Vector3 a(0), b(0);
  if (!s.corridor.moveOverOffmeshConnection(polyRef, refs, &a.x, &b.x, s.mesh->query.get())) {
    Replan();
    return;
  }
  OffMeshLinkData d;
  d.valid = true;
  d.startPos = a;
  d.endPos = b;
  if (const nav::BakedLink* bl = s.mesh->FindLink(polyRef)) {
    // Detour hands the ends in the direction of travel; report the link's own.
    bool forward = glm::length(a - bl->snappedStart) <= glm::length(a - bl->snappedEnd);
    // Travelling a link backwards, a lies at snappedEnd, so the authored end is reported as the
    // start.
    d.startPos = forward ? bl->link.start : bl->link.end;
    d.endPos = forward ? bl->link.end : bl->link.start;
    d.area = bl->link.area;
    NavMeshLink* owner = Svc().LinkOwner(bl->link.slot, bl->link.generation);
    d.owner = owner;
    d.customData = owner ? owner->customData() : nullptr;
  }
  s.onLink = true;
  s.link = d;
  s.linkEnd = b;
  s.velocity = s.desired = Vector3(0);
  s.remainingValid = false;
}

// Moves in a straight line through space to the link's end without the corridor, which is already
// there. The length test also keeps the division below off zero.
void NavMeshAgent::TraverseLink(float dt) {
  State& s = *s_;
  Vector3 d = s.linkEnd - s.position;
  float len = glm::length(d);
  float step = std::max(m_Speed, 0.0f) * dt;
  if (len <= step || len < 1e-4f) {
    CompleteOffMeshLink();
    return;
  }
  s.velocity = d / len * m_Speed;
  s.position += d / len * step;
  s.remainingValid = false;
  WriteTransform();
}

void NavMeshAgent::CompleteOffMeshLink() {
  State& s = *s_;
  if (!registered_ || !s.onLink) return;
  // Synced while onLink is still set, so a swap found here marks replanAfterLink instead of
  // planning from mid-link; linkEnd is assigned afterwards because a remap overwrites the
  // position.
  Sync();
  s.onLink = false;
  s.link = OffMeshLinkData{};
  s.position = s.linkEnd;
  s.velocity = Vector3(0);
  s.remainingValid = false;
  // Otherwise the corridor already waits at the link's end and continues from there. Clearing
  // onMesh first means a failed placement leaves the agent for Step to place again.
  if (s.replanAfterLink || !s.onMesh) {
    s.replanAfterLink = false;
    s.onMesh = false;
    if (Place(s.position) && s.hasPath) Replan();
  }
  WriteTransform();
}

bool NavMeshAgent::isOnOffMeshLink() const {
  Sync();
  return registered_ && s_->onLink;
}

OffMeshLinkData NavMeshAgent::currentOffMeshLinkData() const {
  Sync();
  return registered_ && s_->onLink ? s_->link : OffMeshLinkData{};
}

// ---- Requests ----------------------------------------------------------------------

bool NavMeshAgent::isOnNavMesh() const {
  Sync();
  return registered_ && s_->onMesh;
}

Vector3 NavMeshAgent::nextPosition() const {
  return s_->onMesh ? s_->position : transform()->position() - Vector3(0, m_BaseOffset, 0);
}

bool NavMeshAgent::Warp(const Vector3& position) {
  if (!registered_) {
    Log::Error("[ERROR] [NAV] \"Warp\" needs an enabled agent on an active object (\"{}\")", gameObject()->name());
    return false;
  }
  Sync();
  NavigationService::Impl::Placement pl;
  Vector3 ext = PlaceExtents();
  // Searched before the path or link is changed, so a failed warp keeps both; Place then repeats
  // the search.
  if (!Svc().FindNearest(position, m_AreaMask, &ext, pl)) return false;
  State& s = *s_;
  s.onLink = false;
  s.link = OffMeshLinkData{};
  s.replanAfterLink = false;
  Place(position);
  s.hasPath = false;
  s.status = NavMeshPathStatus::PathInvalid;
  s.velocity = s.desired = Vector3(0);
  WriteTransform();
  return true;
}

// Returns true for a partial path too, and on a link before any plan has been made.
bool NavMeshAgent::SetDestination(const Vector3& target) {
  Sync();
  State& s = *s_;
  if (!registered_ || !s.onMesh) {
    Log::Error("[ERROR] [NAV] \"SetDestination\" can only be called on an active agent that has been placed on a "
               "navigation mesh (\"{}\")",
               gameObject()->name());
    return false;
  }
  s.destination = target;
  s.hasPath = true;
  if (s.onLink) {  // planned from the link's end when it is completed
    s.replanAfterLink = true;
    return true;
  }
  Replan();
  if (s.status == NavMeshPathStatus::PathInvalid) {
    // Cleared so that a refused destination is not tried again after the next swap.
    s.hasPath = false;
    return false;
  }
  return true;
}

bool NavMeshAgent::SetPath(const NavMeshPath& path) {
  Sync();
  State& s = *s_;
  if (!registered_ || !s.onMesh) {
    Log::Error("[ERROR] [NAV] \"SetPath\" can only be called on an active agent that has been placed on a "
               "navigation mesh (\"{}\")",
               gameObject()->name());
    return false;
  }
  if (path.status_ == NavMeshPathStatus::PathInvalid || path.polys_.empty()) {
    ResetPath();
    return false;
  }
  s.destination = path.requestedEnd_;
  s.hasPath = true;
  s.remainingValid = false;
  if (s.onLink) {
    s.replanAfterLink = true;
    return true;
  }
  // Polygon refs belong to one mesh, so on another serial the stored list is ignored and the path
  // planned anew.
  if (path.meshSerial_ != s.mesh->serial) {  // computed on a mesh since replaced
    Replan();
    if (s.status == NavMeshPathStatus::PathInvalid) {
      s.hasPath = false;
      return false;
    }
    return true;
  }
  dtQueryFilter f;
  nav::FillFilter(f, m_AreaMask, Svc().Costs());
  s.corridor.reset(path.polys_[0], &path.start_.x);
  s.corridor.setCorridor(&path.end_.x, path.polys_.data(), static_cast<int>(path.polys_.size()));
  // The agent may have moved since the path was computed: join it from here.
  s.corridor.movePosition(&s.position.x, s.mesh->query.get(), &f);
  const float* p = s.corridor.getPos();
  s.position = Vector3(p[0], p[1], p[2]);
  s.status = path.status_;
  return true;
}

// Leaves the velocity alone, so the agent slows at its acceleration instead of halting, and keeps
// the first polygon so it still has a place on the mesh. A link in progress goes on.
void NavMeshAgent::ResetPath() {
  State& s = *s_;
  s.hasPath = false;
  s.status = NavMeshPathStatus::PathInvalid;
  s.desired = Vector3(0);
  s.remainingValid = false;
  s.replanAfterLink = false;
  if (s.onMesh) s.corridor.reset(s.corridor.getFirstPoly(), &s.position.x);
}

bool NavMeshAgent::hasPath() const {
  Sync();
  return registered_ && s_->hasPath;
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
  Sync();
  return registered_ && s_->hasPath ? s_->status : NavMeshPathStatus::PathInvalid;
}

Vector3 NavMeshAgent::destination() const { return s_->hasPath ? s_->destination : nextPosition(); }

// Adds up the corners from the corridor's position to its target: (0, 0, 0), (3, 0, 0), (3, 0, 4)
// gives 7. A partial path is measured to its reachable end. 0 also means no usable path, which
// pathStatus tells apart from arrival.
float NavMeshAgent::remainingDistance() const {
  Sync();
  State& s = *s_;
  if (!registered_ || !s.hasPath || !s.onMesh || s.status == NavMeshPathStatus::PathInvalid) return 0;
  if (s.remainingValid) return s.remaining;
  const float* pos = s.corridor.getPos();
  const float* target = s.corridor.getTarget();
  std::vector<Vector3> corners;
  nav::StraightPath(*s.mesh, Vector3(pos[0], pos[1], pos[2]), Vector3(target[0], target[1], target[2]),
                    s.corridor.getPath(), s.corridor.getPathCount(), corners);
  // On a link the corridor starts at the landing point, so the stretch still to cross is added.
  float d = s.onLink ? glm::length(s.linkEnd - s.position) : 0.0f;
  for (size_t i = 1; i < corners.size(); ++i) d += glm::length(corners[i] - corners[i - 1]);
  s.remaining = d;
  s.remainingValid = true;
  return d;
}

NavMeshPath NavMeshAgent::path() const {
  Sync();
  NavMeshPath out;
  const State& s = *s_;
  if (!registered_ || !s.hasPath || !s.onMesh || s.status == NavMeshPathStatus::PathInvalid) return out;
  const float* pos = s.corridor.getPos();
  const float* target = s.corridor.getTarget();
  out.status_ = s.status;
  out.polys_.assign(s.corridor.getPath(), s.corridor.getPath() + s.corridor.getPathCount());
  out.meshSerial_ = s.mesh->serial;
  out.start_ = Vector3(pos[0], pos[1], pos[2]);
  out.end_ = Vector3(target[0], target[1], target[2]);
  out.requestedEnd_ = s.destination;
  nav::StraightPath(*s.mesh, out.start_, out.end_, out.polys_.data(), static_cast<int>(out.polys_.size()),
                    out.corners_);
  // The corners begin where the link ends, so the agent's own position goes in front.
  if (s.onLink) out.corners_.insert(out.corners_.begin(), s.position);
  return out;
}

Vector3 NavMeshAgent::steeringTarget() const { return s_->onLink ? s_->linkEnd : s_->steering; }
Vector3 NavMeshAgent::desiredVelocity() const { return s_->desired; }
Vector3 NavMeshAgent::velocity() const { return s_->velocitySet ? s_->setVelocity : s_->velocity; }

// Holds for the next Step, which applies it without the acceleration limit and then clears the
// flag; a caller steering this way sets it again before each step.
void NavMeshAgent::SetVelocity(const Vector3& v) {
  s_->setVelocity = v;
  s_->velocitySet = true;
}

}  // namespace fp

#pragma once
// An agent that walks its object along paths on the navigation mesh, on Detour's
// query and path corridor. The navigation service moves every enabled agent once
// per frame, after Update and the routines (the async-completions step), by
// Time::deltaTime(): steering towards the next corner at `speed`, changing velocity
// by at most `acceleration` per second, braking for the end, or, when code set
// `velocity` since the last step, moving by that velocity instead. Motion is kept on
// the mesh (Detour's moveAlongSurface); the object is put `baseOffset` above the
// agent's point on the mesh, and is never rotated.
//
// On a link the agent stops at the link's start (isOnOffMeshLink); with
// autoTraverseOffMeshLink it crosses by itself at `speed`, otherwise the game
// moves the object and calls CompleteOffMeshLink(), which puts the agent at the
// link's end and resumes the path.
//
// When the mesh under an agent is swapped (a rebuild, links baked again) or a link
// on its path is closed, it plans again from where it stands to its destination:
// the path then reports partial or invalid instead of leading across floor that is
// gone. The object may also be moved by other code: the agent follows it along the
// mesh (or places itself again after a jump of more than a few radii).
//   {"type": "NavMeshAgent", "fields": {"m_Speed": 3.5, "m_Acceleration": 8, "m_StoppingDistance": 0.1,
//    "m_BaseOffset": 0.5, "m_AreaMask": -1, "m_AutoTraverseOffMeshLink": false}}

#include "engine/core/Behaviour.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/navigation/NavigationService.h"
#include "engine/navigation/OffMeshLinkData.h"

#include <memory>

namespace fp {

class NavMeshAgent : public Behaviour {
  FP_OBJECT(NavMeshAgent, Behaviour)
public:
  NavMeshAgent();
  ~NavMeshAgent() override;

  // ---- Placement
  bool isOnNavMesh() const;
  // Puts the agent on the mesh point nearest `position` (its object above it) and
  // clears its path. False, with nothing changed, when no mesh is near.
  bool Warp(const Vector3& position);
  Vector3 nextPosition() const;  // the agent's point on the mesh

  // ---- Paths. Requests need an agent on the mesh (else logged, false).
  // Plans from where the agent is; false when no path exists (not even partial).
  bool SetDestination(const Vector3& target);
  // Follows a path from NavMesh::CalculatePath; false for an invalid path.
  bool SetPath(const NavMeshPath& path);
  void ResetPath();
  // Set by an accepted request, cleared by ResetPath, Warp and disabling: a path
  // that became invalid after a rebuild still counts (its status says so).
  bool hasPath() const;
  NavMeshPathStatus pathStatus() const;
  Vector3 destination() const;
  NavMeshPath path() const;          // the rest of the current path
  float remainingDistance() const;   // along the path, links included; 0 without a usable path
  Vector3 steeringTarget() const;    // the next corner

  // ---- Motion
  bool isStopped() const { return m_IsStopped; }
  void SetIsStopped(bool stopped) { m_IsStopped = stopped; }
  float speed() const { return m_Speed; }
  void SetSpeed(float v) { m_Speed = v; }
  float acceleration() const { return m_Acceleration; }
  void SetAcceleration(float v) { m_Acceleration = v; }
  float angularSpeed() const { return m_AngularSpeed; }  // kept for the content; the agent never turns
  void SetAngularSpeed(float v) { m_AngularSpeed = v; }
  float stoppingDistance() const { return m_StoppingDistance; }
  void SetStoppingDistance(float v) { m_StoppingDistance = v; }
  bool autoBraking() const { return m_AutoBraking; }
  void SetAutoBraking(bool b) { m_AutoBraking = b; }
  float baseOffset() const { return m_BaseOffset; }
  void SetBaseOffset(float v) { m_BaseOffset = v; }
  float radius() const { return m_Radius; }
  void SetRadius(float v) { m_Radius = v; }
  float height() const { return m_Height; }
  void SetHeight(float v) { m_Height = v; }
  int areaMask() const { return m_AreaMask; }
  void SetAreaMask(int mask) { m_AreaMask = mask; }
  int agentTypeID() const { return m_AgentTypeID; }
  void SetAgentTypeID(int id) { m_AgentTypeID = id; }
  bool updatePosition() const { return m_UpdatePosition; }
  void SetUpdatePosition(bool b) { m_UpdatePosition = b; }
  bool updateRotation() const { return m_UpdateRotation; }
  void SetUpdateRotation(bool b) { m_UpdateRotation = b; }

  // Where steering wants to go this frame (zero when stopped, arrived, on a link or
  // without a path).
  Vector3 desiredVelocity() const;
  Vector3 velocity() const;
  // Overrides steering at the next step: the agent moves by `v` along the mesh
  // (not while stopped). Reads back as `v` until that step.
  void SetVelocity(const Vector3& v);

  // ---- Links
  bool autoTraverseOffMeshLink() const { return m_AutoTraverseOffMeshLink; }
  void SetAutoTraverseOffMeshLink(bool b) { m_AutoTraverseOffMeshLink = b; }
  bool isOnOffMeshLink() const;
  OffMeshLinkData currentOffMeshLinkData() const;
  // Puts the agent at the end of the link it stands on and resumes its path.
  void CompleteOffMeshLink();

  static void Reflect(TypeBuilder<NavMeshAgent>& t);

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  friend class NavigationService;
  struct State;

  void Step(float dt);
  void Sync() const;
  bool Place(const Vector3& p) const;
  void Remap(const Vector3& p) const;
  void Replan() const;
  void EnterLink(uint32_t polyRef);
  void TraverseLink(float dt);
  void WriteTransform();
  Vector3 PlaceExtents() const;

  std::unique_ptr<State> s_;
  bool registered_ = false;

  float m_Speed = 3.5f;
  float m_Acceleration = 8.0f;
  float m_AngularSpeed = 120.0f;
  float m_StoppingDistance = 0.0f;
  bool m_AutoBraking = true;
  bool m_AutoTraverseOffMeshLink = true;
  bool m_IsStopped = false;
  float m_BaseOffset = 0.0f;
  float m_Radius = 0.5f;
  float m_Height = 2.0f;
  int m_AreaMask = -1;
  int m_AgentTypeID = 0;
  bool m_UpdatePosition = true;
  bool m_UpdateRotation = false;
};

}  // namespace fp

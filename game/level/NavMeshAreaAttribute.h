#pragma once
// A marker for an integer settings field that holds a navigation-area index (the
// content tools offer the area names for it). It has no run-time effect:
//
//   FP_NAVMESH_AREA int NavMeshDoorAreaId = 0;
//
// expands to nothing and only documents the field.

#define FP_NAVMESH_AREA

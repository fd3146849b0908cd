#pragma once
// How a navigation mesh is built for one agent type. Sizes are given in world units
// (what a designer measures) and converted here to the cells Recast works in:
// cellSize() wide and cellHeight() tall.
//
//   radius 0.5, height 2, climb 0.4, voxel size 0 (a third of the radius: 1/6 m)
//   -> radius 3 cells, height 24 cells, climb 4 cells, 2 m^2 min region = 72 cells

#include "engine/core/Bounds.h"
#include "engine/core/TypeInfo.h"

#include <string>
#include <vector>

namespace fp {

struct NavMeshBuildSettings {
  int agentTypeID = 0;
  float agentRadius = 0.5f;    // world units; walkable area keeps this far from walls and edges
  float agentHeight = 2.0f;    // world units of free space needed above the floor
  float agentSlope = 45.0f;    // degrees from horizontal; steeper triangles are obstacles
  float agentClimb = 0.4f;     // step height in world units: ledges up to this are walkable
  float voxelSize = 0.0f;      // cell width in world units; 0 means a third of agentRadius
  float minRegionArea = 2.0f;  // square world units; smaller islands are dropped

  // Resolved sizes and the conversions to cells. Radius and height round up (the
  // agent must fit), climb rounds down (it must not climb more than asked).
  float cellSize() const;
  float cellHeight() const;  // half the cell size: steps are measured twice as finely
  int walkableRadiusCells() const;
  int walkableHeightCells() const;
  int walkableClimbCells() const;
  int minRegionAreaCells() const;

  // Faults that make a build over `region` impossible, each a sentence naming the
  // value; empty when the settings can be built.
  std::vector<std::string> Validate(const Bounds& region) const;

  static void Reflect(StructBuilder<NavMeshBuildSettings>& s);
};

}  // namespace fp

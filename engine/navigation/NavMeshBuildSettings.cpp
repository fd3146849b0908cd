#include "engine/navigation/NavMeshBuildSettings.h"

#include "engine/assets/Reflect.h"

#include <fmt/format.h>

#include <cmath>

namespace fp {

namespace {

// Divisions that should land on a whole number (0.5 / (0.5 / 3)) come out a hair
// above or below it in floats; the slack keeps them from rounding the wrong way.
constexpr float kSlack = 1e-4f;

int CeilCells(float value, float cell) { return static_cast<int>(std::ceil(value / cell - kSlack)); }
int FloorCells(float value, float cell) { return static_cast<int>(std::floor(value / cell + kSlack)); }

// Recast's limits: the heightfield keeps span heights in 13 bits, and a grid larger
// than this needs hundreds of megabytes (one span pointer per cell and more).
constexpr int kMaxSpanHeight = (1 << 13) - 1;
constexpr long long kMaxGridCells = 2048LL * 2048LL;
// Far above anything a walking agent needs; they keep every product of these in
// range (cells, extents, areas) and every Detour query box small.
constexpr float kMaxAgentSize = 100.0f;    // m: radius, height, climb, voxel size
constexpr float kMaxRegionArea = 1.0e6f;  // m2

}  // namespace

float NavMeshBuildSettings::cellSize() const { return voxelSize > 0 ? voxelSize : agentRadius / 3.0f; }
float NavMeshBuildSettings::cellHeight() const { return cellSize() * 0.5f; }

int NavMeshBuildSettings::walkableRadiusCells() const { return std::max(0, CeilCells(agentRadius, cellSize())); }
// Recast needs at least three cells of clearance.
int NavMeshBuildSettings::walkableHeightCells() const { return std::max(3, CeilCells(agentHeight, cellHeight())); }
int NavMeshBuildSettings::walkableClimbCells() const { return std::max(0, FloorCells(agentClimb, cellHeight())); }
int NavMeshBuildSettings::minRegionAreaCells() const {
  float cs = cellSize();
  return std::max(0, static_cast<int>(std::lround(minRegionArea / (cs * cs))));
}

std::vector<std::string> NavMeshBuildSettings::Validate(const Bounds& region) const {
  std::vector<std::string> faults;
  // Written as !(in range) so that NaN fails too.
  if (!(agentRadius >= 0 && agentRadius <= kMaxAgentSize))
    faults.push_back(fmt::format("agent radius {} must be from 0 to {} m", agentRadius, kMaxAgentSize));
  if (!(agentHeight > 0 && agentHeight <= kMaxAgentSize))
    faults.push_back(fmt::format("agent height {} must be above 0 and at most {} m", agentHeight, kMaxAgentSize));
  if (!(agentSlope >= 0 && agentSlope < 90))
    faults.push_back(fmt::format("agent slope {} must be at least 0 and below 90 degrees", agentSlope));
  if (!(agentClimb >= 0 && agentClimb <= kMaxAgentSize))
    faults.push_back(fmt::format("agent climb {} must be from 0 to {} m", agentClimb, kMaxAgentSize));
  if (agentClimb >= agentHeight)
    faults.push_back(fmt::format("agent climb {} must be below the agent height {}", agentClimb, agentHeight));
  if (!(minRegionArea >= 0 && minRegionArea <= kMaxRegionArea))
    faults.push_back(fmt::format("minimum region area {} must be from 0 to {} m2", minRegionArea, kMaxRegionArea));
  if (!(voxelSize >= 0 && voxelSize <= kMaxAgentSize))
    faults.push_back(fmt::format("voxel size {} must be from 0 (a third of the radius) to {} m", voxelSize,
                                 kMaxAgentSize));
  if (!faults.empty()) return faults;
  float cs = cellSize();
  if (!(cs >= 0.001f)) {
    faults.push_back(fmt::format("voxel size {} is too small (a radius of 0 needs an explicit voxel size)", cs));
    return faults;
  }
  Vector3 size = region.size();
  Vector3 centre = region.center;
  if (!std::isfinite(size.x) || !std::isfinite(size.y) || !std::isfinite(size.z) || !std::isfinite(centre.x) ||
      !std::isfinite(centre.y) || !std::isfinite(centre.z)) {
    faults.push_back(fmt::format("region ({}, {}, {}) of size ({}, {}, {}) is not a finite box", centre.x, centre.y,
                                 centre.z, size.x, size.y, size.z));
    return faults;
  }
  if (!(size.x > 0 && size.z > 0 && size.y >= 0)) {
    faults.push_back(fmt::format("region size ({}, {}, {}) is empty", size.x, size.y, size.z));
    return faults;
  }
  // In doubles: a region of 3e9 m at 0.1 m cells is 3e10 cells a side, whose
  // product overflows 64 bits.
  double w = std::ceil(static_cast<double>(size.x / cs));
  double h = std::ceil(static_cast<double>(size.z / cs));
  if (w * h > double(kMaxGridCells))
    faults.push_back(fmt::format("region of {} x {} cells (voxel size {}) is larger than 2048 x 2048 cells: "
                                 "raise the voxel size or build a smaller region",
                                 w, h, cs));
  if (size.y / cellHeight() > kMaxSpanHeight)
    faults.push_back(fmt::format("region height {} is more than {} cells of {}: raise the voxel size", size.y,
                                 kMaxSpanHeight, cellHeight()));
  return faults;
}

void NavMeshBuildSettings::Reflect(StructBuilder<NavMeshBuildSettings>& s) {
  s.Field("agentTypeID", &NavMeshBuildSettings::agentTypeID)
      .Field("agentRadius", &NavMeshBuildSettings::agentRadius)
      .Field("agentHeight", &NavMeshBuildSettings::agentHeight)
      .Field("agentSlope", &NavMeshBuildSettings::agentSlope)
      .Field("agentClimb", &NavMeshBuildSettings::agentClimb)
      .Field("voxelSize", &NavMeshBuildSettings::voxelSize)
      .Field("minRegionArea", &NavMeshBuildSettings::minRegionArea);
}

}  // namespace fp

#pragma once
// Registration of a NavMeshData with the navigation system (NavMesh::AddNavMeshData):
// only registered data is searched by queries and walked on by agents. A slot
// index plus a generation: once removed, the handle (and any copy of it) reads as
// invalid, and a handle from another context never matches.

#include <cstdint>

namespace fp {

class NavMeshData;

class NavMeshDataInstance {
public:
  NavMeshDataInstance() = default;

  bool valid() const;
  NavMeshData* data() const;  // null when not valid
  // Removes the registration; nothing happens when it is no longer valid.
  void Remove();

  friend bool operator==(const NavMeshDataInstance&, const NavMeshDataInstance&) = default;

private:
  friend class NavigationService;
  NavMeshDataInstance(uint32_t service, uint32_t index, uint32_t generation)
      : service_(service), index_(index), generation_(generation) {}
  uint32_t service_ = 0;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;  // 0: null
};

}  // namespace fp

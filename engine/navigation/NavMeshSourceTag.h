#pragma once
// Marks an object whose geometry takes part in navigation builds: every
// INavGeometrySource component on the same object (a NavBox, a NavQuad, a mesh
// filter) becomes one build source with the object's world matrix and this tag's
// area. Only enabled tags on active objects count.
//   {"type": "NavMeshSourceTag", "fields": {"m_Area": 0}}

#include "engine/core/Behaviour.h"
#include "engine/navigation/NavMeshBuildSource.h"

#include <vector>

namespace fp {

class NavMeshSourceTag : public Behaviour {
  FP_OBJECT(NavMeshSourceTag, Behaviour)
public:
  int area() const { return m_Area; }
  void SetArea(int area) { m_Area = area; }

  // Clears `sources` and fills it with the sources of every enabled tag on an
  // active object of the loaded scenes, in scene and hierarchy order. Main thread.
  static void Collect(std::vector<NavMeshBuildSource>& sources);

  static void Reflect(TypeBuilder<NavMeshSourceTag>& t);

private:
  int m_Area = 0;
};

}  // namespace fp

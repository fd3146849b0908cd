/*
 * Turns enabled tags into build sources, pairing the geometry components of an object with its
 * tag's matrix and area.
 */
#include "engine/navigation/NavMeshSourceTag.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Objects.h"

namespace fp {

void NavMeshSourceTag::Reflect(TypeBuilder<NavMeshSourceTag>& t) { t.Field("m_Area", &NavMeshSourceTag::m_Area); }

void NavMeshSourceTag::Collect(std::vector<NavMeshBuildSource>& sources) {
  sources.clear();
  for (NavMeshSourceTag* tag : FindObjectsOfType<NavMeshSourceTag>()) {
    if (!tag->enabled()) continue;
    const Matrix4x4& world = tag->transform()->localToWorldMatrix();
    // An object with two geometry components yields two sources; one with none adds nothing.
    for (INavGeometrySource* geometry : tag->GetComponents<INavGeometrySource>()) {
      NavMeshBuildSource s;
      s.geometry = geometry;
      s.transform = world;
      s.area = tag->m_Area;
      sources.push_back(std::move(s));
    }
  }
}

}  // namespace fp

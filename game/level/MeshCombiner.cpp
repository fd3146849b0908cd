/*
 * Groups the candidate renderers by material and sorting slot, then builds one child object with a
 * combined mesh for each group. Start() runs it once; the source renderers are disabled as their
 * meshes are gathered, while their objects stay. One array of combine entries, sized for the
 * largest group, is reused for all groups.
 */
#include "game/level/MeshCombiner.h"

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/CombineInstance.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SortingGroup.h"

#include <algorithm>

namespace fp::game {

void MeshCombiner::Reflect(fp::TypeBuilder<MeshCombiner>& t) {
  t.Field("Tag", &MeshCombiner::Tag)
      .Field("explicitRenderers", &MeshCombiner::explicitRenderers)
      .Field("renderers", &MeshCombiner::renderers);
}

// All three must match, because a merged mesh is drawn by one renderer with a single material,
// layer and order.
bool operator==(const MeshCombiner::MatchProps& a, const MeshCombiner::MatchProps& b) {
  return a.mat == b.mat && a.sortLayer == b.sortLayer && a.sortOrder == b.sortOrder;
}

void MeshCombiner::Start() { Combine(); }

void MeshCombiner::Combine() {
  std::vector<fp::MeshRenderer*> candidates;
  // The explicit list is taken as given, without the tag test, and null references in it are
  // skipped.
  if (explicitRenderers) {
    for (const auto& r : renderers)
      if (fp::MeshRenderer* m = r.get()) candidates.push_back(m);
  } else {
    for (fp::MeshRenderer* m : gameObject()->GetComponentsInChildren<fp::MeshRenderer>())
      if (!m->gameObject()->CompareTag(Tag)) candidates.push_back(m);
  }

  struct Group {
    MatchProps key;
    std::vector<fp::MeshFilter*> filters;
  };
  std::vector<Group> groups;  // in first-seen order
  size_t largest = 0;
  for (fp::MeshRenderer* r : candidates) {
    fp::MeshFilter* filter = r->GetComponent<fp::MeshFilter>();
    // Without a filter there is no mesh to merge, so this renderer is left enabled as it was.
    if (!filter) continue;
    MatchProps key;
    key.mat = r->sharedMaterial();
    // The sorting group on the object or its nearest ancestor sorts it as a unit.
    if (fp::SortingGroup* g = r->GetComponentInParent<fp::SortingGroup>()) {
      key.sortLayer = g->sortingLayerID();
      key.sortOrder = g->sortingOrder();
    } else {
      key.sortLayer = r->sortingLayerID();
      key.sortOrder = r->sortingOrder();
    }
    // A linear search keeps groups in first-seen order and needs only equality on the key, not a
    // hash or an ordering.
    auto it = std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.key == key; });
    if (it == groups.end()) it = groups.insert(groups.end(), Group{key, {}});
    it->filters.push_back(filter);
    largest = std::max(largest, it->filters.size());
  }

  std::vector<fp::CombineInstance> combine(largest);
  for (const Group& group : groups) {
    fp::Material* mat = group.key.mat.get();
    const std::string name = "Batched(" + (mat ? mat->name() : std::string()) + ")";
    fp::GameObject* batched = fp::GameObject::Create(name);
    batched->SetTag(Tag);
    batched->transform()->SetParent(transform(), false);
    // Set in world space after parenting, so the parent's position and rotation are cancelled. The
    // local scale of 1 still leaves the parent's scale in effect.
    batched->transform()->SetPositionAndRotation(fp::Vector3(0), fp::math::Identity());
    batched->transform()->SetLocalScale(fp::Vector3(1));
    // The merged vertices are placed relative to the batched object, so the result
    // stands where the originals stood even under a scaled combiner.
    const fp::Matrix4x4 toBatched = glm::inverse(batched->transform()->localToWorldMatrix());

    size_t n = 0;
    for (fp::MeshFilter* f : group.filters) {
      fp::MeshRenderer* r = f->GetComponent<fp::MeshRenderer>();
      if (!r) continue;
      // Turned off because the merged mesh now draws the same surface, which would otherwise be
      // drawn twice.
      r->SetEnabled(false);
      combine[n].mesh = f->sharedMesh();
      // Local to world, then world to batched. Under a combiner scaled by 2, a vertex at world x =
      // 6 is stored as 3 and drawn at 6 again.
      combine[n].transform = toBatched * f->transform()->localToWorldMatrix();
      ++n;
    }
    // Clears entries left by a larger earlier group. After a group of 5, a group of 2 resets
    // entries 2 to 4, or those old meshes would be merged again here.
    for (size_t i = n; i < combine.size(); ++i) combine[i] = fp::CombineInstance{};

    auto* filter = batched->AddComponent<fp::MeshFilter>();
    fp::Mesh* mesh = filter->mesh();  // the filter's own: freed with the merged object
    mesh->SetName(name);
    mesh->CombineMeshes(combine);
    auto* renderer = batched->AddComponent<fp::MeshRenderer>();
    renderer->SetSharedMaterial(mat);
    renderer->SetSortingLayerID(group.key.sortLayer);
    renderer->SetSortingOrder(group.key.sortOrder);
  }
}

}  // namespace fp::game

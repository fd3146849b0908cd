/*
 * Connects one sprite to the shared sorter. Awake finds the target that receives the order,
 * enabling adds this tag to the sorter's list and disabling takes it out, so only enabled tags are
 * ranked. Awake has to run before OnEnable, which relies on the flag it sets.
 */
#include "game/level/SpritesBruteSortingTag.h"

#include "engine/render/Renderer.h"
#include "engine/render/SortingGroup.h"
#include "game/level/SpritesBruteSorting.h"

#include <algorithm>

namespace fp::game {

int SpritesBruteSortingTag::sortingOrder() const {
  if (fp::SortingGroup* g = sortingGroup.get()) return g->sortingOrder();
  if (fp::Renderer* r = renderer.get()) return r->sortingOrder();
  return 0;
}

void SpritesBruteSortingTag::SetSortingOrder(int order) {
  if (fp::SortingGroup* g = sortingGroup.get())
    g->SetSortingOrder(order);
  else if (fp::Renderer* r = renderer.get())
    r->SetSortingOrder(order);
}

void SpritesBruteSortingTag::Awake() {
  sortingGroup = GetComponent<fp::SortingGroup>();
  renderer = GetComponent<fp::Renderer>();
  if (!sortingGroup && !renderer) {
    // Destruction may take effect only later, so the flag keeps OnEnable from registering this tag
    // in the meantime.
    removing_ = true;
    fp::Object::Destroy(this);
  }
}

void SpritesBruteSortingTag::OnEnable() {
  if (removing_) return;
  auto& tags = SpritesBruteSorting::Instance()->Tags;
  fp::Ref<SpritesBruteSortingTag> self(this);
  // The search keeps a tag from being listed twice, which would use up two ranks.
  if (std::find(tags.begin(), tags.end(), self) == tags.end()) tags.push_back(self);
}

void SpritesBruteSortingTag::OnDisable() {
  // Never makes a sorter while the scene or the context is being torn down.
  SpritesBruteSorting* sorter = SpritesBruteSorting::Existing();
  if (!sorter) return;
  // Entries whose tag is already gone are left for the sorter's own clean-up.
  std::erase_if(sorter->Tags, [this](const fp::Ref<SpritesBruteSortingTag>& t) { return t.get() == this; });
}

}  // namespace fp::game

/*
 * Sorts the registered tags by distance from one camera and turns their rank into a sorting order.
 * Tags add and remove themselves in the shared list; each Update drops dead entries, computes a
 * key per tag, sorts and writes the orders back. Without a camera the frame is skipped and the old
 * orders stay.
 */
#include "game/level/SpritesBruteSorting.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/level/SpritesBruteSortingTag.h"

#include <algorithm>

namespace fp::game {

void SpritesBruteSorting::Reflect(fp::TypeBuilder<SpritesBruteSorting>& t) {
  t.Field("Tags", &SpritesBruteSorting::Tags).Field("camera", &SpritesBruteSorting::camera);
}

void SpritesBruteSorting::ResetStatics() { existing_.Reset(); }

void SpritesBruteSorting::Awake() {
  // A function-local static initialises once, so the reset is registered a single time however
  // many sorters awake.
  static const bool tracked = (fp::StaticResets::Add(&ResetStatics), true);
  (void)tracked;
  existing_ = this;
}

void SpritesBruteSorting::Update() {
  if (!camera) camera = fp::FindObjectOfType<fp::Camera>();
  fp::Camera* cam = camera.get();
  if (!cam) return;
  // Must come before the loops below, which dereference every entry without a null check.
  std::erase_if(Tags, [](const fp::Ref<SpritesBruteSortingTag>& t) { return !t; });

  const fp::Vector3 c = cam->transform()->position();
  fp::Vector3 d = cam->transform()->forward();
  d.y = 0;
  const float len = glm::length(d);
  const bool ortho = cam->orthographic();
  // Looking straight down, no horizontal axis is nearer than another.
  if (len > 0) d /= len;
  for (const auto& ref : Tags) {
    SpritesBruteSortingTag* tag = ref.get();
    const fp::Vector3 p = tag->transform()->position();
    const fp::Vector3 flat(p.x - c.x, 0, p.z - c.z);
    // Height is ignored. With the camera at the origin facing +z, a tag at (3, 5, 4) gets depth 4
    // when orthographic and squared distance 25 in perspective; the square orders the same as the
    // distance.
    tag->distance = ortho ? glm::dot(d, flat) : glm::dot(flat, flat);
  }
  std::sort(Tags.begin(), Tags.end(), [](const auto& a, const auto& b) { return a->distance < b->distance; });
  for (size_t i = 0; i < Tags.size(); ++i) Tags[i]->SetSortingOrder(-static_cast<int>(i));
}

}  // namespace fp::game

/*
 * Sets the layer on the given object first, then on its descendants by working through a queue.
 */
#include "game/util/GameObjectLayer.h"

#include <deque>

namespace fp::game {

void GameObjectLayer::SetLayer(fp::GameObject* object, int layerIndex, bool recursive) {
  if (!object) return;
  object->SetLayer(layerIndex);
  // Reading the layer back reveals a refused index, so the walk does not repeat the refusal for
  // each descendant.
  if (object->layer() != layerIndex || !recursive) return;  // refused, or just this one
  std::deque<fp::Transform*> queue(object->transform()->children().begin(), object->transform()->children().end());
  while (!queue.empty()) {
    fp::Transform* t = queue.front();
    queue.pop_front();
    t->gameObject()->SetLayer(layerIndex);
    for (fp::Transform* c : t->children()) queue.push_back(c);
  }
}

}  // namespace fp::game

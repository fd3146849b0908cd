#include "game/GifDecoder/GifEvent.h"

#include <algorithm>

namespace fp::game {

uint64_t GifEvent::Add(Handler handler) {
  uint64_t key = nextKey_.fetch_add(1);
  std::shared_ptr<const List> seen = list_.load();
  for (;;) {
    auto next = std::make_shared<List>(seen ? *seen : List{});
    next->push_back({key, handler});
    if (list_.compare_exchange_weak(seen, std::shared_ptr<const List>(std::move(next)))) return key;
  }
}

bool GifEvent::Remove(uint64_t key) {
  std::shared_ptr<const List> seen = list_.load();
  for (;;) {
    if (!seen) return false;
    auto it = std::find_if(seen->begin(), seen->end(), [key](const Entry& e) { return e.key == key; });
    if (it == seen->end()) return false;
    auto next = std::make_shared<List>(*seen);
    next->erase(next->begin() + (it - seen->begin()));
    std::shared_ptr<const List> swapIn = next->empty() ? nullptr : std::shared_ptr<const List>(std::move(next));
    if (list_.compare_exchange_weak(seen, swapIn)) return true;
  }
}

void GifEvent::Clear() { list_.store(nullptr); }

void GifEvent::Raise() const {
  std::shared_ptr<const List> snapshot = list_.load();
  if (!snapshot) return;
  for (const Entry& e : *snapshot)
    if (e.handler) e.handler();
}

bool GifEvent::empty() const {
  std::shared_ptr<const List> l = list_.load();
  return !l || l->empty();
}

}  // namespace fp::game

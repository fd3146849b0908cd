/*
 * Keeps subscribers in a shared list that is replaced rather than edited, so raising can walk a
 * snapshot after the mutex is released.
 */
#include "game/GifDecoder/GifEvent.h"

#include <algorithm>

namespace fp::game {

std::shared_ptr<const GifEvent::List> GifEvent::Snapshot() const {
  std::lock_guard lock(swap_);
  return list_;
}

uint64_t GifEvent::Add(Handler handler) {
  std::lock_guard lock(swap_);
  auto next = std::make_shared<List>(list_ ? *list_ : List{});
  uint64_t key = nextKey_++;
  next->push_back({key, std::move(handler)});
  list_ = std::move(next);
  return key;
}

bool GifEvent::Remove(uint64_t key) {
  std::lock_guard lock(swap_);
  if (!list_) return false;
  auto it = std::find_if(list_->begin(), list_->end(), [key](const Entry& e) { return e.key == key; });
  if (it == list_->end()) return false;
  auto next = std::make_shared<List>(*list_);
  // The iterator belongs to the old list, so its offset is applied to the copy.
  next->erase(next->begin() + (it - list_->begin()));
  if (next->empty())
    list_.reset();
  else
    list_ = std::move(next);
  return true;
}

void GifEvent::Clear() {
  std::lock_guard lock(swap_);
  list_.reset();
}

void GifEvent::Raise() const {
  // The shared pointer keeps these handlers alive even if one of them clears the event during the
  // loop.
  std::shared_ptr<const List> snapshot = Snapshot();
  if (!snapshot) return;
  for (const Entry& e : *snapshot)
    if (e.handler) e.handler();
}

bool GifEvent::empty() const {
  std::shared_ptr<const List> l = Snapshot();
  return !l || l->empty();
}

}  // namespace fp::game

#pragma once
// An event without arguments that may be raised on a reading thread while the main
// thread subscribes. The handler list is never changed in place: Add and Remove
// build a new list and swap it in as one atomic step, and Raise calls the list it
// took, so a handler added or removed during a raise counts from the next one, and
// a handler may subscribe or unsubscribe from inside a raise.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace fp::game {

class GifEvent {
public:
  using Handler = std::function<void()>;

  // Returns a key for Remove (never 0).
  uint64_t Add(Handler handler);
  // False when no handler has that key.
  bool Remove(uint64_t key);
  void Clear();
  void Raise() const;
  bool empty() const;

private:
  struct Entry {
    uint64_t key;
    Handler handler;
  };
  using List = std::vector<Entry>;
  std::shared_ptr<const List> Snapshot() const;

  // Guards only the exchange of the list pointer, never a handler call. (The
  // standard library's atomic shared_ptr does the same with a spin lock.)
  mutable std::mutex swap_;
  std::shared_ptr<const List> list_;
  uint64_t nextKey_ = 1;
};

}  // namespace fp::game

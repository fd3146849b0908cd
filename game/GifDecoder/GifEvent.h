#pragma once
// An event without arguments that may be raised on a reading thread while the main
// thread subscribes. The handler list is never changed in place: Add and Remove
// swap in a new list with a compare-and-swap, and Raise calls the list it loaded,
// so a handler added or removed during a raise counts from the next one.

#include <atomic>
#include <functional>
#include <memory>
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
  std::atomic<std::shared_ptr<const List>> list_;
  std::atomic<uint64_t> nextKey_{1};
};

}  // namespace fp::game

#pragma once
// A small map held in an asset, stored as a list of pairs in insertion order and
// searched linearly with the key's own equality (first match wins).
//
// TKeyValuePair is a KeyValuePair<TKey, TValue> type (or one derived from it)
// that can be made without arguments.
//
// Reading a missing key throws NullReferenceError naming the key when it can be
// printed; test with ContainsKey first. Writing is Set(key, value): there is no
// reading indexer that inserts, so a read never changes the map.

#include "engine/assets/Asset.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/Shell/GenericObject.h"
#include "game/Shell/KeyValuePair.h"

#include <fmt/format.h>

#include <string>
#include <type_traits>
#include <vector>

namespace fp::game {

template <class TKeyValuePair, class TKey, class TValue>
class RuntimeDictionary : public fp::Asset {
  FP_GENERIC_OBJECT(RuntimeDictionary, fp::Asset)
  static_assert(std::is_base_of_v<KeyValuePair<TKey, TValue>, TKeyValuePair>,
                "the pair type is a KeyValuePair<TKey, TValue>");
  static_assert(std::is_default_constructible_v<TKeyValuePair>, "the pair type can be made without arguments");

public:
  using PairType = TKeyValuePair;

  // Saved with the asset; changes at run time are not written back.
  std::vector<TKeyValuePair> items;

  // The value of the first pair with this key.
  const TValue& operator[](const TKey& key) const {
    if (const TKeyValuePair* p = Find(key)) return p->Value;
    throw fp::NullReferenceError(MissingKeyMessage(key));
  }
  // Replaces the value of the first pair with this key, else appends a pair.
  void Set(const TKey& key, const TValue& value) {
    if (TKeyValuePair* p = Find(key)) {
      p->Value = value;
      return;
    }
    Append(key, value);
  }
  bool ContainsKey(const TKey& key) const { return Find(key) != nullptr; }
  // Appends unless the key is present (then the existing value stays).
  void Add(const TKey& key, const TValue& thing) {
    if (!Find(key)) Append(key, thing);
  }
  // Removes the first pair with this key, if any.
  void Remove(const TKey& key) {
    for (auto it = items.begin(); it != items.end(); ++it)
      if (key == it->Key) {
        items.erase(it);
        return;
      }
  }
  int Count() const { return static_cast<int>(items.size()); }

  auto begin() { return items.begin(); }
  auto end() { return items.end(); }
  auto begin() const { return items.begin(); }
  auto end() const { return items.end(); }

  // Defined in RuntimeDictionaryReflect.h (include it where a concrete map is registered).
  static void Reflect(fp::TypeBuilder<RuntimeDictionary>& t);

protected:
  RuntimeDictionary() = default;

private:
  TKeyValuePair* Find(const TKey& key) {
    for (TKeyValuePair& p : items)
      if (key == p.Key) return &p;
    return nullptr;
  }
  const TKeyValuePair* Find(const TKey& key) const {
    for (const TKeyValuePair& p : items)
      if (key == p.Key) return &p;
    return nullptr;
  }
  void Append(const TKey& key, const TValue& value) {
    TKeyValuePair p;
    p.Key = key;
    p.Value = value;
    items.push_back(std::move(p));
  }
  std::string MissingKeyMessage(const TKey& key) const {
    std::string where = "\"" + name() + "\" (" + std::string(GetType().name) + ")";
    if constexpr (fmt::is_formattable<TKey>::value)
      return fmt::format("Key \"{}\" is not in the dictionary {}", key, where);
    else if constexpr (requires { key.get()->name(); }) {
      const auto* o = key.get();
      return o ? fmt::format("Key object \"{}\" is not in the dictionary {}", o->name(), where)
               : "A missing (null) key object is not in the dictionary " + where;
    } else
      return "Key is not in the dictionary " + where;
  }
};

}  // namespace fp::game

#pragma once
// Operations on arrays: anything with random access (std::vector, std::array,
// std::span, C arrays, Array2D in its linear order), and two-dimensional C arrays
// T[L][M], which GetAt, SetAt and Shuffle walk by linear index: index n is the
// element [n mod L][n div L], L being the first dimension.
//
// Random choices come from the game's Random, so a seeded run shuffles the same.

#include "game/util/Random.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace fp::game {

struct ArrayExtensions {
  template <class R>
  using Element = std::ranges::range_value_t<R>;
  template <class R>
  using Predicate = std::function<bool(const Element<R>&)>;

  // A uniformly chosen element, or none for an empty array.
  template <class R>
    requires std::ranges::random_access_range<const R> && std::ranges::sized_range<const R>
  static std::optional<Element<R>> RandomElement(const R& array) {
    int index = RandomIndex(array);
    if (index < 0) return std::nullopt;
    return std::ranges::begin(array)[index];
  }

  // A uniformly chosen index, or -1 for an empty array.
  template <class R>
    requires std::ranges::random_access_range<const R> && std::ranges::sized_range<const R>
  static int RandomIndex(const R& array) {
    int n = static_cast<int>(std::ranges::size(array));
    return n == 0 ? -1 : Random::Range(0, n);
  }

  // Index of the first element equal to `element`, or -1.
  template <class R, class V>
    requires std::ranges::random_access_range<const R>
  static int FindIndexOf(const R& array, const V& element) {
    int i = 0;
    for (const auto& e : array) {
      if (e == element) return i;
      ++i;
    }
    return -1;
  }

  // Index of the first item the predicate accepts, or -1. An empty predicate is
  // refused with std::invalid_argument naming "predicate".
  template <class R>
    requires std::ranges::random_access_range<const R>
  static int FindIndex(const R& items, const std::type_identity_t<Predicate<R>>& predicate) {
    if (!predicate) throw std::invalid_argument(MissingArgument("FindIndex", "predicate"));
    int i = 0;
    for (const auto& e : items) {
      if (predicate(e)) return i;
      ++i;
    }
    return -1;
  }
  // The same through a pointer; a null one is refused naming "items".
  template <class R>
    requires std::ranges::random_access_range<const R>
  static int FindIndex(const R* items, const std::type_identity_t<Predicate<R>>& predicate) {
    if (!items) throw std::invalid_argument(MissingArgument("FindIndex", "items"));
    return FindIndex(*items, predicate);
  }

  // FindIndex with the elements' own equality.
  template <class R, class V>
    requires std::ranges::random_access_range<const R>
  static int IndexOf(const R& items, const V& item) {
    return FindIndex(items, Predicate<R>([&item](const Element<R>& e) { return e == item; }));
  }
  template <class R, class V>
    requires std::ranges::random_access_range<const R>
  static int IndexOf(const R* items, const V& item) {
    if (!items) throw std::invalid_argument(MissingArgument("IndexOf", "items"));
    return IndexOf(*items, item);
  }

  // Fisher-Yates in place: for i from the last index down to 1, swap entry i with
  // one chosen uniformly from 0..i (i included, so an entry may stay put).
  template <class R>
    requires std::ranges::random_access_range<R> && std::ranges::sized_range<R>
  static void Shuffle(R&& array) {
    auto first = std::ranges::begin(array);
    for (int i = static_cast<int>(std::ranges::size(array)) - 1; i >= 1; --i) {
      int j = Random::Range(0, i + 1);
      std::ranges::iter_swap(first + i, first + j);
    }
  }
  // The same over the linear indices of a two-dimensional array.
  template <class T, size_t L, size_t M>
  static void Shuffle(T (&array)[L][M]) {
    for (int i = static_cast<int>(L * M) - 1; i >= 1; --i) {
      int j = Random::Range(0, i + 1);
      using std::swap;
      swap(GetAt(array, i), GetAt(array, j));
    }
  }

  // Read and write by linear index; out of range throws std::out_of_range.
  template <class R>
    requires std::ranges::random_access_range<R> && std::ranges::sized_range<R>
  static decltype(auto) GetAt(R& array, int index) {
    CheckIndex(index, std::ranges::size(array));
    return std::ranges::begin(array)[index];
  }
  template <class T, size_t L, size_t M>
  static T& GetAt(T (&array)[L][M], int index) {
    CheckIndex(index, L * M);
    return array[static_cast<size_t>(index) % L][static_cast<size_t>(index) / L];
  }
  template <class T, size_t L, size_t M>
  static const T& GetAt(const T (&array)[L][M], int index) {
    CheckIndex(index, L * M);
    return array[static_cast<size_t>(index) % L][static_cast<size_t>(index) / L];
  }
  template <class A, class V>
  static void SetAt(A& array, V&& value, int index) {
    GetAt(array, index) = std::forward<V>(value);
  }

  // Calls the action for each element in order.
  template <class R, class F>
    requires std::ranges::input_range<R>
  static void ForEach(R&& array, F&& action) {
    for (auto&& e : array) std::invoke(action, e);
  }

  ArrayExtensions() = delete;

private:
  static std::string MissingArgument(const char* operation, const char* argument) {
    return std::string(operation) + ": argument \"" + argument + "\" is missing";
  }
  static void CheckIndex(int index, size_t length) {
    if (index < 0 || static_cast<size_t>(index) >= length)
      throw std::out_of_range("Linear index " + std::to_string(index) + " outside an array of " +
                              std::to_string(length) + " elements");
  }
};

}  // namespace fp::game

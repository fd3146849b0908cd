#pragma once
// Operations on lists (std::vector and other random-access ranges).

#include "game/util/ArrayExtensions.h"

#include <iterator>
#include <ranges>

namespace fp::game {

struct ListExtensions {
  // Fisher-Yates in place, as ArrayExtensions::Shuffle.
  template <class R>
    requires std::ranges::random_access_range<R> && std::ranges::sized_range<R>
  static void Shuffle(R&& list) {
    ArrayExtensions::Shuffle(list);
  }

  // Repeated passes over adjacent pairs, swapping a pair when comparison(a, b) > 0,
  // each pass one shorter than the one before. Equal elements are never swapped, so
  // the sort is stable; n^2 / 2 comparisons, meant for short lists.
  template <class R, class C>
    requires std::ranges::random_access_range<R> && std::ranges::sized_range<R>
  static void BubbleSort(R&& list, C&& comparison) {
    auto first = std::ranges::begin(list);
    for (auto end = static_cast<std::ptrdiff_t>(std::ranges::size(list)); end > 1; --end)
      for (std::ptrdiff_t i = 0; i + 1 < end; ++i)
        if (std::invoke(comparison, first[i], first[i + 1]) > 0) std::ranges::iter_swap(first + i, first + i + 1);
  }

  ListExtensions() = delete;
};

}  // namespace fp::game

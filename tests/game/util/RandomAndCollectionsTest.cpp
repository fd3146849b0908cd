/*
 * Exercises the random source and the collection helpers: lookups, shuffles, a bubble sort, linear
 * access to two-dimensional arrays and the Array2D container. Random keeps its state statically,
 * so tests seed it with InitState before they draw, except the one that picks random elements,
 * whose checks hold for practically any sequence. Distribution checks count many draws and allow a
 * margin wide enough for chance but too narrow for a biased pick.
 */
#include "game/util/Array2D.h"
#include "game/util/ArrayExtensions.h"
#include "game/util/ListExtensions.h"
#include "game/util/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <map>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

using namespace fp::game;

TEST(RandomTest, IntegerRangeExcludesItsEndAndAnEmptyRangeGivesItsStart) {
  Random::InitState(7);
  EXPECT_EQ(Random::Range(5, 5), 5);
  // An end below the start counts as empty too, so the start comes back instead of an error.
  EXPECT_EQ(Random::Range(5, 2), 5);
  EXPECT_EQ(Random::Range(-3, -2), -3);
  std::array<int, 3> seen{};
  for (int i = 0; i < 3000; ++i) {
    int v = Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    ++seen[static_cast<size_t>(v)];
  }
  // 3000 draws over three values give about 1000 each with a standard deviation near 26, so 800
  // fails only when the pick is clearly uneven.
  for (int n : seen) EXPECT_GT(n, 800);
  // The widest range does not overflow.
  for (int i = 0; i < 100; ++i) EXPECT_LT(Random::Range(INT_MIN, INT_MAX), INT_MAX);
}

TEST(RandomTest, FloatRangeReachesBothEndsAndASeedRepeatsTheSequence) {
  Random::InitState(1234);
  // The two start at the opposite ends of the range or beyond, so the first draw replaces both.
  float lo = 3, hi = 1;
  for (int i = 0; i < 200000; ++i) {
    float v = Random::Range(1.0f, 2.0f);
    ASSERT_GE(v, 1.0f);
    ASSERT_LE(v, 2.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  // Exact equality, because both ends must really be drawn. With 10001 evenly likely steps, each
  // end is expected about 20 times in 200000 draws.
  EXPECT_EQ(lo, 1.0f);
  EXPECT_EQ(hi, 2.0f);
  // Steps of a ten-thousandth of the span.
  float v = Random::Range(0.0f, 1.0f);
  // A draw such as 0.1234 scales to 1234; the tolerance absorbs only float rounding.
  EXPECT_NEAR(v * 10000, std::round(v * 10000), 1e-3);

  // Seeding again with the same value must restart the sequence, whatever was drawn in between.
  Random::InitState(99);
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 1000));
  Random::InitState(99);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 1000), first[static_cast<size_t>(i)]);
}

TEST(ArrayExtensionsTest, RandomPicksOfEmptyAndFilledArrays) {
  std::vector<int> empty;
  EXPECT_EQ(ArrayExtensions::RandomElement(empty), std::nullopt);
  EXPECT_EQ(ArrayExtensions::RandomIndex(empty), -1);
  int one[] = {42};
  EXPECT_EQ(ArrayExtensions::RandomElement(one), 42);
  EXPECT_EQ(ArrayExtensions::RandomIndex(one), 0);
  std::vector<std::string> words{"a", "b", "c"};
  std::map<std::string, int> picks;
  // The result is an optional, and dereferencing it is valid only because words is not empty.
  // Missing one of three words in 600 even draws is practically impossible.
  for (int i = 0; i < 600; ++i) ++picks[*ArrayExtensions::RandomElement(words)];
  EXPECT_EQ(picks.size(), 3u);
}

TEST(ArrayExtensionsTest, LookupsAndTheirArgumentErrors) {
  std::vector<int> v{4, 8, 15, 16, 23, 42, 15};
  // 15 stands at 2 and at 6; the lowest index wins.
  EXPECT_EQ(ArrayExtensions::FindIndexOf(v, 15), 2);
  EXPECT_EQ(ArrayExtensions::FindIndexOf(v, 7), -1);
  EXPECT_EQ(ArrayExtensions::IndexOf(v, 42), 5);
  EXPECT_EQ(ArrayExtensions::IndexOf(&v, 16), 3);
  // 4, 8 and 15 fail the strict comparison, so 16 at index 3 is the first match.
  EXPECT_EQ(ArrayExtensions::FindIndex(v, [](int x) { return x > 15; }), 3);
  EXPECT_EQ(ArrayExtensions::FindIndex(&v, [](int x) { return x > 100; }), -1);

  const std::vector<int>* missing = nullptr;
  // Turns the outcome of a call into text. Only invalid_argument is caught, so another exception
  // type escapes and fails the test, and "no error" contains neither quoted argument name, so a
  // call that does not throw fails the check as well.
  auto message = [](auto&& call) {
    try {
      call();
    } catch (const std::invalid_argument& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  EXPECT_NE(message([&] { ArrayExtensions::FindIndex(missing, [](int) { return true; }); }).find("\"items\""),
            std::string::npos);
  EXPECT_NE(message([&] { ArrayExtensions::FindIndex(v, nullptr); }).find("\"predicate\""), std::string::npos);
  EXPECT_NE(message([&] { ArrayExtensions::IndexOf(missing, 4); }).find("\"items\""), std::string::npos);
}

TEST(ArrayExtensionsTest, ShuffleIsAPermutationAndEveryOrderComesOut) {
  Random::InitState(5);
  std::vector<int> v(50);
  std::iota(v.begin(), v.end(), 0);
  std::vector<int> shuffled = v;
  ArrayExtensions::Shuffle(shuffled);
  // Fifty elements have so many orders that drawing the original one is practically impossible.
  EXPECT_NE(shuffled, v);
  EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), v.begin()));

  // Fisher-Yates picks from 0..i inclusive: all six orders of three, evenly.
  std::map<std::vector<int>, int> orders;
  // Each order is expected 60000 / 6 = 10000 times, with a standard deviation near 91. Picking
  // from all three slots at each step would spread 27 equal paths over six orders, 4 or 5 each,
  // giving about 8889 or 11111, which the margin of 600 rejects.
  for (int i = 0; i < 60000; ++i) {
    std::vector<int> three{0, 1, 2};
    ListExtensions::Shuffle(three);
    ++orders[three];
  }
  ASSERT_EQ(orders.size(), 6u);
  for (const auto& [order, n] : orders) EXPECT_NEAR(n, 10000, 600);

  std::vector<int> none;
  ArrayExtensions::Shuffle(none);
  EXPECT_TRUE(none.empty());
}

TEST(ArrayExtensionsTest, TwoDimensionalArraysUseColumnFirstLinearIndices) {
  int grid[2][3] = {{0, 1, 2}, {3, 4, 5}};  // first dimension L = 2
  // n -> [n mod 2][n div 2]
  const int expected[] = {0, 3, 1, 4, 2, 5};
  for (int n = 0; n < 6; ++n) EXPECT_EQ(ArrayExtensions::GetAt(grid, n), expected[n]) << n;
  // The value comes before the index. Index 3 is [3 mod 2][3 div 2] = [1][1], so the 9 replaces
  // the 4, and the list compared after the shuffle holds 9 in its place.
  ArrayExtensions::SetAt(grid, 9, 3);
  EXPECT_EQ(grid[1][1], 9);
  EXPECT_THROW(ArrayExtensions::GetAt(grid, 6), std::out_of_range);
  EXPECT_THROW(ArrayExtensions::GetAt(grid, -1), std::out_of_range);

  Random::InitState(11);
  ArrayExtensions::Shuffle(grid);
  std::vector<int> all;
  for (int n = 0; n < 6; ++n) all.push_back(ArrayExtensions::GetAt(grid, n));
  std::vector<int> original{0, 1, 2, 3, 9, 5};
  EXPECT_TRUE(std::is_permutation(all.begin(), all.end(), original.begin()));

  std::vector<int> flat{1, 2, 3};
  ArrayExtensions::SetAt(flat, 7, 2);
  EXPECT_EQ(ArrayExtensions::GetAt(flat, 2), 7);
  EXPECT_THROW(ArrayExtensions::GetAt(flat, 3), std::out_of_range);
  std::string visited;
  ArrayExtensions::ForEach(flat, [&](int x) { visited += std::to_string(x); });
  // The 7 comes from the SetAt above; the string also fixes the visiting order.
  EXPECT_EQ(visited, "127");
}

TEST(ListExtensionsTest, BubbleSortSortsAndKeepsEqualElementsInOrder) {
  // The letters record the starting order among equal numbers. Without them an unstable sort would
  // pass, since the comparison looks at the numbers alone.
  std::vector<std::pair<int, char>> items{{3, 'a'}, {1, 'b'}, {3, 'c'}, {2, 'd'}, {1, 'e'}, {3, 'f'}};
  ListExtensions::BubbleSort(items, [](const auto& x, const auto& y) { return x.first - y.first; });
  std::vector<std::pair<int, char>> expected{{1, 'b'}, {1, 'e'}, {2, 'd'}, {3, 'a'}, {3, 'c'}, {3, 'f'}};
  EXPECT_EQ(items, expected);

  std::vector<int> numbers{5, -2, 9, 0, 9, 1};
  // A positive result puts y before x, so swapping the operands reverses the order.
  ListExtensions::BubbleSort(numbers, [](int x, int y) { return y - x; });  // descending
  EXPECT_EQ(numbers, (std::vector<int>{9, 9, 5, 1, 0, -2}));
  std::vector<int> single{1};
  ListExtensions::BubbleSort(single, [](int x, int y) { return x - y; });
  EXPECT_EQ(single, std::vector<int>{1});
}

TEST(Array2DTest, CellsAreRowsOfWidthInOneFlatArray) {
  Array2D<int> a(3, 2);
  EXPECT_EQ(a.Width(), 3);
  EXPECT_EQ(a.Height(), 2);
  EXPECT_EQ(a.Length(), 6);
  for (int i = 0; i < a.Length(); ++i) a[i] = i;
  // The linear index is y * width + x: (2, 1) gives 1 * 3 + 2 = 5 and (0, 1) gives 3.
  EXPECT_EQ(a(2, 1), 5);
  EXPECT_EQ(a(0, 1), 3);
  EXPECT_EQ(a[glm::ivec2(1, 1)], 4);
  a(1, 0) = 40;
  EXPECT_EQ(a[1], 40);
  EXPECT_THROW(a[6], std::out_of_range);
  // Height is 2, so the rows are 0 and 1.
  EXPECT_THROW(a(0, 2), std::out_of_range);
  EXPECT_THROW(Array2D<int>(-1, 2), std::invalid_argument);

  // Cells of bool must be assignable like the others; (1, 1) is index 1 * 2 + 1 = 3.
  Array2D<bool> flags(2, 2);
  flags(1, 1) = true;
  EXPECT_TRUE(flags[3]);

  // The array operations walk it in linear order.
  Random::InitState(3);
  ArrayExtensions::Shuffle(a);
  std::vector<int> cells(a.begin(), a.end());
  std::vector<int> original{0, 40, 2, 3, 4, 5};
  EXPECT_TRUE(std::is_permutation(cells.begin(), cells.end(), original.begin()));
  // The copy was taken in iteration order, so equal positions show that IndexOf counts the same
  // way.
  EXPECT_EQ(ArrayExtensions::IndexOf(a, 40), ArrayExtensions::FindIndexOf(cells, 40));
}

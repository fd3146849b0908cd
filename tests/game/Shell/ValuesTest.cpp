// Layers, sorting slots, corners, change-detecting assignment and volume in dB.

#include "tests/game/Shell/ShellFixtures.h"

#include "engine/assets/AssetDatabase.h"
#include "game/Shell/BoundsGetCorners.h"
#include "game/Shell/EditorSchedule.h"
#include "game/Shell/LayerReference.h"
#include "game/Shell/LayerVariable.h"
#include "game/Shell/PersistentAsset.h"
#include "game/Shell/SetPropertyUtility.h"
#include "game/Shell/SingleLayer.h"
#include "game/Shell/SortingLayerVariable.h"
#include "game/Shell/SortingLayers.h"
#include "game/Shell/VolumeToDecibels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace fp;
using namespace fp::game;
using namespace fp::shelltest;

namespace {

// Records the slot it is given. Both members start at -1, so an untouched target is easy to tell
// from one that was written.
struct FakeRenderer : ISortingTarget {
  int layer = -1, order = -1;
  void SetSortingLayerID(int id) override { layer = id; }
  void SetSortingOrder(int o) override { order = o; }
};

}  // namespace

TEST(SingleLayer, ConstructorKeepsAnyIndexWhileSetKeepsOnlyValidOnes) {
  SingleLayer wide(40);
  EXPECT_EQ(wide.LayerIndex(), 40);
  EXPECT_FALSE(wide.IsValid());
  // The shift wraps at 32 bits: 40 lands on bit 8 (40 - 32), and -1 lands on bit 31.
  EXPECT_EQ(wide.Mask(), 1u << 8);
  EXPECT_EQ(SingleLayer(-1).Mask(), 1u << 31);
  EXPECT_EQ(SingleLayer(31).Mask(), 0x80000000u);

  struct Case {
    int in, stored;
  };
  // Set accepts 0 to 31 and stores -1 for anything else, so a rejected index replaces the old one
  // instead of leaving it.
  for (Case c : {Case{0, 0}, Case{31, 31}, Case{32, -1}, Case{-3, -1}, Case{-1, -1}}) {
    SingleLayer l;
    l.Set(c.in);
    EXPECT_EQ(l.LayerIndex(), c.stored) << c.in;
    // For input -1 the stored value equals the input although it was rejected, so the sign test is
    // needed to expect false there.
    EXPECT_EQ(SingleLayer::Valid(c.in), c.stored == c.in && c.in >= 0) << c.in;
  }
}

TEST(LayerReference, ReadsConstantOrVariableAndMinusOneForNone) {
  test::TestWorld world(ShellWorldOptions());
  AssetDatabase::Install(world.engine());
  auto* v = CreatePersistentAsset<LayerVariable>();
  struct Case {
    int in, stored;
  };
  for (Case c : {Case{32, -1}, Case{-3, -1}, Case{31, 31}, Case{4, 4}}) {
    v->SetValue(c.in);
    EXPECT_EQ(v->Value.LayerIndex(), c.stored) << c.in;
  }
  // A SingleLayer built with 40 keeps that index, but the variable checks it again on assignment
  // and stores -1.
  v->SetValue(SingleLayer(40));
  EXPECT_EQ(v->Value.LayerIndex(), -1);

  EXPECT_EQ(LayerReference().Value(), -1);
  EXPECT_EQ(LayerReference(5).Value(), 5);
  EXPECT_EQ(LayerReference(50).Value(), -1);
  LayerReference r(5);
  r.UseConstant = false;
  // The constant 5 is still held, but it is not used as a fallback once the reference is switched
  // to its variable.
  EXPECT_EQ(static_cast<int>(r), -1);  // no variable
  v->SetValue(9);
  r.Variable = v;
  EXPECT_EQ(static_cast<int>(r), 9);
}

TEST(SortingLayers, ProjectListNamesLayersAndVariablesApplyTheirSlot) {
  test::TestWorld world(ShellWorldOptions());
  AssetDatabase::Install(world.engine());
  const SortingLayers* project = SortingLayers::Project();
  ASSERT_TRUE(project);
  EXPECT_EQ(SortingLayers::Project(), project);
  EXPECT_EQ(project->IdOf("Heroes"), 12);
  // The lookups report a miss differently: no value from IdOf, an empty string from NameOf and -1
  // from IndexOf.
  EXPECT_EQ(project->IdOf("Nowhere"), std::nullopt);
  EXPECT_EQ(project->NameOf(7), "Background");
  EXPECT_EQ(project->NameOf(99), "");
  // Id 0 sits at position 1, so ids and list positions must not be used for one another.
  EXPECT_EQ(project->IndexOf(0), 1);
  EXPECT_EQ(project->IndexOf(99), -1);

  auto* slot = CreatePersistentAsset<SortingLayerVariable>();
  slot->sortingLayer = 12;
  slot->sortingOrder = 3;
  EXPECT_EQ(slot->sortingLayerName(), "Heroes");
  FakeRenderer a, b;
  slot->Apply(a);
  EXPECT_EQ(a.layer, 12);
  EXPECT_EQ(a.order, 3);
  slot->sortingOrder = 4;
  // The list form skips null entries and goes on, so b behind the null still gets its slot.
  slot->Apply({&a, nullptr, &b});
  EXPECT_EQ(a.order, 4);
  EXPECT_EQ(b.layer, 12);
  EXPECT_EQ(b.order, 4);
}

TEST(SortingLayers, MissingProjectListWarnsOnceAndNamesNothing) {
  test::TestWorld world;  // no content folder
  AssetDatabase::Install(world.engine());
  EXPECT_EQ(SortingLayers::Project(), nullptr);
  auto* slot = CreatePersistentAsset<SortingLayerVariable>();
  EXPECT_EQ(slot->sortingLayerName(), "");
  // The failed lookup and the query for the slot's name together leave a single warning.
  EXPECT_EQ(world.log().Count("no SortingLayers asset"), 1);
}

TEST(BoundsGetCorners, ListsTheCornersInTheFixedOrder) {
  Bounds b;
  b.SetMinMax({1, 2, 3}, {4, 5, 6});
  auto c = BoundsGetCorners::GetCorners(b);
  // The order is min, max, then the corners that take one coordinate from max (z, y, x), then
  // those that take two (yz, xz, xy). Code that picks corners by index depends on it.
  const std::array<Vector3, 8> expected = {Vector3{1, 2, 3}, Vector3{4, 5, 6}, Vector3{1, 2, 6}, Vector3{1, 5, 3},
                                           Vector3{4, 2, 3}, Vector3{1, 5, 6}, Vector3{4, 2, 6}, Vector3{4, 5, 3}};
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(c[i], expected[i]) << i;
}

TEST(SetPropertyUtility, ChangesAndReportsOnlyWhenTheValueDiffers) {
  int n = 3;
  EXPECT_FALSE(SetPropertyUtility::SetStruct(n, 3));
  EXPECT_TRUE(SetPropertyUtility::SetStruct(n, 4));
  EXPECT_EQ(n, 4);
  SingleLayer l(2);
  // The comparison is by value, so an equal but separate SingleLayer counts as no change.
  EXPECT_FALSE(SetPropertyUtility::SetStruct(l, SingleLayer(2)));
  EXPECT_TRUE(SetPropertyUtility::SetStruct(l, SingleLayer(5)));
  EXPECT_EQ(l.LayerIndex(), 5);

  Color c{0.5f, 0.25f, 1, 1};
  EXPECT_FALSE(SetPropertyUtility::SetColor(c, Color{0.5f, 0.25f, 1, 1}));
  EXPECT_TRUE(SetPropertyUtility::SetColor(c, Color{0.5f, 0.25f, 1, 0.999f}));  // alpha alone counts
  EXPECT_FLOAT_EQ(c.a, 0.999f);
}

TEST(VolumeToDecibels, IsTwentyLog10AboveZeroAndSilenceOtherwise) {
  // The struct serves both directions. Backwards, -79.99 dB gives 10^(-79.99 / 20), about 0.0001,
  // while -80 and below give 0, so the scale ends in a small jump.
  struct Case {
    float volume, dB;
  };
  // 20 * log10(0.5) is about -6.02, and a volume of 2 is not capped but gives about +6.02. Zero,
  // negative and NaN volumes have no usable logarithm and take the -80 floor.
  for (Case c : {Case{1, 0}, Case{0.5f, -6.0206f}, Case{0.1f, -20}, Case{2, 6.0206f}, Case{0, -80}, Case{-0.5f, -80},
                 Case{std::numeric_limits<float>::quiet_NaN(), -80}})
    EXPECT_NEAR(VolumeToDecibels(c.volume), c.dB, 1e-3) << c.volume;
  // And back: silence, and anything quieter, is an empty control.
  for (Case c : {Case{1, 0}, Case{0.5f, -6.0206f}, Case{2, 6.0206f}, Case{1e-4f, -79.99f}, Case{0, -80}, Case{0, -144}})
    EXPECT_NEAR(DecibelsToVolume(c.dB), c.volume, 1e-5) << c.dB;
}

TEST(EditorSchedule, NeverRunsTheActionInTheGame) {
  bool ran = false;
  EditorSchedule::Schedule([&] { ran = true; }, "rebuild previews");
  // The lambda captures ran by reference, so an action called inside Schedule would show here.
  EXPECT_FALSE(ran);
}

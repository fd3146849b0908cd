/*
 * Exercises the asset-backed sets and dictionaries: what they keep, in which order, whom they
 * notify, and how a default set is found or made. A test needs a world on the shell content folder
 * and the asset database installed on its engine before it creates or loads an asset. Changes then
 * go through the collection and come out at Recorder components, whose notes show which items the
 * authored calls handed over and how often.
 */
#include "tests/game/Shell/ShellFixtures.h"

#include "engine/assets/AssetDatabase.h"
#include "game/Shell/PersistentAsset.h"

#include <gtest/gtest.h>

#include <memory>

using namespace fp;
using namespace fp::game;
using namespace fp::shelltest;

namespace {

class RuntimeCollectionsTest : public ::testing::Test {
protected:
  // Building the options also registers the types, so registration is done before the world exists
  // and before the database can load anything.
  RuntimeCollectionsTest() : world(ShellWorldOptions()) { AssetDatabase::Install(world.engine()); }
  // An authored call that hands the item to `op` of `target`.
  static ActionList::Entry HandTo(Recorder* target, const char* op) { return {Ref<Object>(target), op, {}, true}; }

  test::TestWorld world;
};

template <class Set>
std::vector<typename Set::ItemType> Items(const Set& s) {
  return {s.begin(), s.end()};
}

}  // namespace

TEST_F(RuntimeCollectionsTest, SetKeepsOneOfEachInOrderAndAnnouncesRealChanges) {
  auto* set = CreatePersistentAsset<NameSet>();
  auto* adds = world.Spawn<Recorder>("Adds");
  auto* removes = world.Spawn<Recorder>("Removes");
  set->onAdd.Add(HandTo(adds, "Note"));
  set->onRemove.Add(HandTo(removes, "Note"));
  int codeAdds = 0;
  set->added.Add(Callback<const std::string&>::Lambda([&](const std::string&) { ++codeAdds; }));

  // The second "a" is dropped without a notification, so five calls leave four items and four
  // reports, for the authored listener and the code listener alike.
  for (const char* name : {"a", "b", "a", "c", "d"}) set->Add(name);
  EXPECT_EQ(Items(*set), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(adds->notes, (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(codeAdds, 4);

  set->Remove("missing");
  EXPECT_TRUE(removes->notes.empty());
  set->Remove("b");
  EXPECT_EQ(removes->notes, (std::vector<std::string>{"b"}));
  EXPECT_EQ(Items(*set), (std::vector<std::string>{"a", "c", "d"}));
  EXPECT_EQ(set->Count(), 3);
  EXPECT_FALSE(set->Contains("b"));

  // The indexer writes without notifying and without a duplicate check; Remove
  // then takes the first of the two.
  (*set)[2] = "a";
  // Index 2 held "d", so the list is now a, c, a. The note count staying at 4 shows that the write
  // was silent.
  EXPECT_EQ(adds->notes.size(), 4u);
  set->Remove("a");
  EXPECT_EQ(Items(*set), (std::vector<std::string>{"c", "a"}));
  // Two items are left, so index 5 throws instead of growing the set.
  EXPECT_THROW((*set)[5], std::out_of_range);
}

TEST_F(RuntimeCollectionsTest, SetOfObjectsHandsTheMemberToAuthoredCalls) {
  auto* set = CreatePersistentAsset<RecorderSet>();
  auto* log = world.Spawn<Recorder>("Log");
  set->onAdd.Add(HandTo(log, "NoteObject"));
  set->onRemove.Add(HandTo(log, "NoteObject"));
  auto* hero = world.Spawn<Recorder>("Hero");
  set->Add(hero);
  set->Add(hero);
  set->Remove(hero);
  // The repeated Add is ignored, so one note comes from the first Add and the other from Remove.
  EXPECT_EQ(log->notes, (std::vector<std::string>{"Hero", "Hero"}));
}

TEST(RuntimeSetDefault, DefaultSetIsMadeOnceAndFreedWithTheContext) {
  LogCapture outer;  // outlives the world, to see its shutdown report
  {
    test::TestWorld w(ShellWorldOptions());
    AssetDatabase::Install(w.engine());
    NameSet* first = NameSet::Default();
    first->Add("kept");
    EXPECT_EQ(NameSet::Default(), first);
    EXPECT_TRUE(NameSet::Default()->Contains("kept"));
    EXPECT_EQ(first->hideFlags(), HideFlags::DontSave);
  }
  // The inner scope has destroyed the world by now, so a leak report would already be in the outer
  // capture.
  EXPECT_EQ(outer.Count("leaked at shutdown"), 0);
}

TEST_F(RuntimeCollectionsTest, DefaultSetIsTheOneAlreadyLoaded) {
  // Loaded before the first Default() call, so that call finds this asset and has no need to make
  // an empty set.
  auto* loaded = dynamic_cast<NameSet*>(AssetDatabase::Current().LoadAsset("Collections/Names.json"));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(NameSet::Default(), loaded);
  EXPECT_EQ(Items(*loaded), (std::vector<std::string>{"north", "south"}));
}

TEST_F(RuntimeCollectionsTest, DictionaryAddKeepsSetReplacesAndMissingKeysFail) {
  auto* scores = dynamic_cast<ScoreTable*>(AssetDatabase::Current().LoadAsset("Collections/Scores.json"));
  ASSERT_TRUE(scores);
  EXPECT_EQ((*scores)["gold"], 3);
  scores->Add("gold", 10);
  EXPECT_EQ((*scores)["gold"], 3);
  scores->Set("gold", 10);
  EXPECT_EQ((*scores)["gold"], 10);
  // Set inserts when the key is new. Bronze therefore lands behind gold, which keeps its place
  // although its value was replaced.
  scores->Set("bronze", 1);
  scores->Add("iron", 0);
  scores->Remove("silver");
  // Removing an absent key is a quiet no-op, unlike reading one, which throws.
  scores->Remove("never there");
  std::vector<std::string> keys;
  for (const ScorePair& p : *scores) keys.push_back(p.Key);
  EXPECT_EQ(keys, (std::vector<std::string>{"gold", "bronze", "iron"}));
  EXPECT_TRUE(scores->ContainsKey("iron"));
  EXPECT_FALSE(scores->ContainsKey("silver"));

  try {
    (void)(*scores)["copper"];
    ADD_FAILURE() << "a missing key was read";
  } catch (const NullReferenceError& e) {
    EXPECT_NE(std::string(e.what()).find("Key \"copper\" is not in the dictionary \"Scores\""), std::string::npos)
        << e.what();
  }
  EXPECT_EQ(scores->Count(), 3);  // reading did not insert

  auto* cells = CreatePersistentAsset<CellTable>();
  cells->Set({1, 2}, 0.5f);
  // The parentheses around Cell keep the preprocessor from splitting the macro argument at the
  // comma inside the braces.
  EXPECT_FLOAT_EQ((*cells)[(Cell{1, 2})], 0.5f);
  // Both members count in the key comparison, so {2, 1} does not match the stored {1, 2}.
  EXPECT_THROW((*cells)[(Cell{2, 1})], NullReferenceError);
}

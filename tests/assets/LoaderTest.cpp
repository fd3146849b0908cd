/*
 * Loads scenes, prefabs and assets from JSON content and compares the objects built, or the errors
 * logged, with what the files say. Most tests run in the fixture's world on the content folder of
 * the test data; two write their own files to a temporary folder and open a world on that. In each
 * world the types are registered and the asset database installed before anything is loaded,
 * because the loader looks up type names and paths there.
 */
#include "tests/assets/Fixtures.h"
#include "tests/support/TestWorld.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace fp;
using namespace fp::test;

namespace {

class LoaderTest : public ::testing::Test {
protected:
  // Options is static because it runs while the fixture is still being constructed, before world
  // exists.
  LoaderTest() : world(Options()) {
    RegisterFixtureTypes();
    AssetDatabase::Install(world.engine());
  }
  static WorldOptions Options() {
    WorldOptions o;
    o.contentDir = TestDataDir() + "/content";
    return o;
  }
  // Returns the first match, or null. The true includes inactive objects, without which "Target"
  // would not be found.
  Door* DoorNamed(const std::string& name) {
    for (Door* d : FindObjectsOfType<Door>(true))
      if (d->gameObject()->name() == name) return d;
    return nullptr;
  }
  TestWorld world;
};

}  // namespace

TEST_F(LoaderTest, SceneFileBuildsObjectsFieldsAndReferences) {
  ASSERT_TRUE(world.Start("Hall"));
  EXPECT_EQ(world.log().ErrorCount(), 0);
  Door* left = DoorNamed("Left door");
  Door* target = DoorNamed("Target");
  ASSERT_TRUE(left && target);
  GameObject* go = left->gameObject();
  EXPECT_EQ(go->tag(), "Door");
  EXPECT_EQ(go->layer(), 4);
  EXPECT_NEAR(go->transform()->eulerAngles().y, 90, 1e-3);
  EXPECT_FALSE(left->m_Locked);
  EXPECT_FLOAT_EQ(left->m_Delay, 2);
  EXPECT_EQ(left->m_Offset, Vector3(0, 1, 0));
  EXPECT_EQ(left->m_Tint, (Color{1, 0, 0, 1}));
  EXPECT_EQ(left->m_Area.extents, Vector3(1));
  EXPECT_TRUE(left->m_Locked == false);
  EXPECT_EQ(left->m_Other.get(), target);
  EXPECT_EQ(left->m_Hinge->gameObject()->name(), "Hinge");  // an object id read as its Transform
  // The same object is reached both ways: m_Panel holds the GameObject, m_Hinge its Transform.
  EXPECT_EQ(left->m_Panel.get(), left->m_Hinge->gameObject());
  ASSERT_TRUE(left->m_Settings);
  EXPECT_EQ(left->m_Settings->m_Count, 7);
  EXPECT_FLOAT_EQ(left->m_Settings->m_Speed, 1.5f);  // absent: the default
  EXPECT_FLOAT_EQ(left->m_Settings->m_Limits.max, 4);
  // Pointers are compared, so following m_Next twice has to lead back to the very same object and
  // not to a second load of the file.
  EXPECT_EQ(left->m_Settings->m_Next->m_Next.get(), left->m_Settings.get());  // a cycle between assets
  ASSERT_EQ(left->m_Chain.size(), 3u);
  EXPECT_EQ(left->m_Chain[0].get(), left);
  EXPECT_EQ(left->m_Chain[1]->gameObject()->name(), "Right door");  // into a prefab instance
  // An empty reference keeps its place in the list: the size is still 3.
  EXPECT_FALSE(left->m_Chain[2]);

  // Inactive and disabled as authored; awoken only when active.
  EXPECT_FALSE(target->gameObject()->activeSelf());
  EXPECT_FALSE(target->enabled());
  EXPECT_EQ(target->awakeCalls, 0);
  EXPECT_EQ(left->awakeCalls, 1);

  // Action lists call the named operations.
  left->m_OnOpen.Invoke();
  // One Invoke made both calls, Open and OpenWith(0.25), although the target is inactive and was
  // never awoken.
  EXPECT_EQ(target->opened, 1);
  EXPECT_FLOAT_EQ(target->lastArg, 0.25f);
}

TEST_F(LoaderTest, PrefabInstancesKeepInternalReferencesInsideAndApplyOverrides) {
  ASSERT_TRUE(world.Start("Hall"));
  Door* right = DoorNamed("Right door");
  ASSERT_TRUE(right);
  EXPECT_FLOAT_EQ(right->m_Delay, 9);  // override
  // The door inside the prefab refers to itself. Were the reference copied as it stands, every
  // instance would point at the template's door.
  EXPECT_EQ(right->m_Other.get(), right);  // internal reference re-pointed into the instance
  EXPECT_EQ(right->m_Hinge->parent(), right->transform());
  EXPECT_EQ(right->m_Hinge->gameObject()->name(), "Right panel");
  EXPECT_EQ(right->gameObject()->transform()->position(), Vector3(5, 0, 0));
  // The template itself is dormant: never awoken, never found.
  GameObject* templ = AssetDatabase::Current().LoadPrefab("Prefabs/Door.json");
  ASSERT_TRUE(templ);
  EXPECT_TRUE(templ->isTemplate());
  EXPECT_EQ(templ->GetComponent<Door>()->awakeCalls, 0);
  EXPECT_FLOAT_EQ(templ->GetComponent<Door>()->m_Delay, 0.5f);
  // Left door, Right door and Target. The template loaded above has a Door too and would make it
  // four if searches saw it.
  EXPECT_EQ(FindObjectsOfType<Door>(true).size(), 3u);
}

TEST_F(LoaderTest, InstantiateRemapsInternalReferencesAndKeepsExternalOnes) {
  ASSERT_TRUE(world.Start("Hall"));
  Door* left = DoorNamed("Left door");
  Door* target = DoorNamed("Target");
  // Given a component, Instantiate copies the whole object it sits on, children included, and
  // returns the matching component of the copy.
  Door* copy = Instantiate(left);
  ASSERT_TRUE(copy && copy != left);
  EXPECT_EQ(copy->gameObject()->name(), "Left door(Clone)");
  EXPECT_EQ(copy->awakeCalls, 1);  // woken before Instantiate returned
  EXPECT_EQ(copy->m_Hinge->parent(), copy->transform());  // inside: the copy's own child
  // The original's first entry is the original itself, so in the copy it has to become the copy.
  EXPECT_EQ(copy->m_Chain[0].get(), copy);
  EXPECT_EQ(copy->m_Other.get(), target);  // outside: kept
  EXPECT_EQ(copy->m_Settings.get(), left->m_Settings.get());
  EXPECT_EQ(copy->transform()->position(), left->transform()->position());
  copy->m_OnOpen.Invoke();
  // The action list was copied with its outside target, so the copy opens the same door. The
  // original's list was not invoked here, hence exactly 1.
  EXPECT_EQ(target->opened, 1);

  // Under a parent, with local values kept.
  GameObject* holder = GameObject::Create("Holder");
  holder->transform()->SetPosition({0, 10, 0});
  Door* child = Instantiate(left, holder->transform(), false);
  // With false the copy takes over the local numbers and is placed relative to the holder at
  // height 10, instead of keeping its place in the world.
  EXPECT_EQ(child->transform()->localPosition(), left->transform()->localPosition());

  Settings* s = Instantiate(left->m_Settings.get());
  EXPECT_EQ(s->m_Count, 7);
  EXPECT_NE(s, left->m_Settings.get());
  Object::DestroyImmediate(s);
}

// The static flag: authored on objects and prefab insides, overridden on an
// instance, kept by copies, off unless written; a value that is not a boolean
// refuses the scene with the file and the place.
TEST(StaticFlag, ReadFromScenesAndPrefabsAndKeptByCopies) {
  namespace fs = std::filesystem;
  // The process id keeps test processes that run at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("fp_static_" + std::to_string(::getpid()));
  fs::create_directories(dir / "Scenes");
  fs::create_directories(dir / "Prefabs");
  std::ofstream(dir / "BuildSettings.json") << R"({ "scenes": ["Yard", "Bad"] })";
  std::ofstream(dir / "Prefabs" / "Rock.json") << R"({ "root": { "id": 1, "name": "Rock", "static": true,
      "children": [ { "id": 2, "name": "Moss" }, { "id": 3, "name": "Stone", "static": true } ] } })";
  // Brick shows that a child does not inherit the flag. Rock A takes the prefab's values as they
  // are. Rock B reverses all three: its root through its own "static", the insides through
  // overrides keyed by the ids in Rock.json (2 is Moss, 3 is Stone).
  std::ofstream(dir / "Scenes" / "Yard.json") << R"({ "objects": [
      { "name": "Wall", "static": true, "children": [ { "name": "Brick" } ] },
      { "name": "Cart", "static": false },
      { "name": "Crate" },
      { "prefab": "Prefabs/Rock.json", "name": "Rock A" },
      { "id": 5, "prefab": "Prefabs/Rock.json", "name": "Rock B", "static": false,
        "overrides": { "2": { "static": true }, "3": { "static": false } } } ] })";
  std::ofstream(dir / "Scenes" / "Bad.json") << R"({ "objects": [ { "name": "Wall", "static": 1 } ] })";
  {
    // The inner block ends the world before its content folder is removed.
    WorldOptions o;
    o.contentDir = dir.string();
    TestWorld w(o);
    RegisterFixtureTypes();
    AssetDatabase::Install(w.engine());
    ASSERT_TRUE(w.Start("Yard"));
    EXPECT_EQ(w.log().ErrorCount(), 0);
    // Splits the path at its first slash: "Rock A/Moss" finds the root "Rock A", then "Moss" below
    // it. Without a slash, find gives npos and substr takes the whole string. A missing object
    // fails the test with its path and counts as not static, so no null is followed.
    auto flag = [](const char* path) {
      std::string_view p(path);
      GameObject* root = GameObject::Find(p.substr(0, p.find('/')));
      Transform* t = root ? root->transform() : nullptr;
      if (t && p.find('/') != std::string_view::npos) t = t->Find(p.substr(p.find('/') + 1));
      EXPECT_TRUE(t) << path;
      return t && t->gameObject()->isStatic();
    };
    struct Case {
      const char* object;
      bool isStatic;
    };
    for (Case c : {Case{"Wall", true}, {"Wall/Brick", false}, {"Cart", false}, {"Crate", false}, {"Rock A", true},
                   {"Rock A/Moss", false}, {"Rock A/Stone", true}, {"Rock B", false}, {"Rock B/Moss", true},
                   {"Rock B/Stone", false}})
      EXPECT_EQ(flag(c.object), c.isStatic) << c.object;

    GameObject* copy = Instantiate(GameObject::Find("Rock A"));
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->isStatic());
    EXPECT_TRUE(copy->transform()->Find("Stone")->gameObject()->isStatic());
    EXPECT_FALSE(copy->transform()->Find("Moss")->gameObject()->isStatic());

    // LoadScene returns true even for a scene that is then refused; the fault shows in the log. A
    // 1 is not taken for true.
    ASSERT_TRUE(SceneManager::LoadScene("Bad"));
    EXPECT_TRUE(w.log().Contains("Scenes/Bad.json: /objects/0/static: expected true or false", LogSeverity::Error));
  }
  fs::remove_all(dir);
}

TEST_F(LoaderTest, ResourcesLoadByPathCacheAndLoadAll) {
  ASSERT_TRUE(world.Start("Empty"));
  Settings* main = Resources::Load<Settings>("Settings/Main");
  ASSERT_TRUE(main);
  EXPECT_EQ(main->name(), "Main");
  EXPECT_EQ(main->loadedCalls, 1);
  EXPECT_EQ(Resources::Load<Settings>("Settings/Main"), main);  // cached
  EXPECT_EQ(Resources::Load<Settings>("Settings/Missing"), nullptr);
  // The asset is already cached here, as Settings: a cached object of another type gives null too.
  EXPECT_EQ(Resources::Load<Door>("Settings/Main"), nullptr);  // wrong type
  // Scenes/Hall does exist in the content folder, but a resource path may not climb out of
  // Resources.
  EXPECT_EQ(Resources::Load<Settings>("../Scenes/Hall"), nullptr);
  auto all = Resources::LoadAll<Settings>("Settings");
  ASSERT_EQ(all.size(), 2u);
  // The order of the results is checked as well: Main before Other.
  EXPECT_EQ(all[0]->name(), "Main");
  EXPECT_EQ(all[1]->name(), "Other");
  EXPECT_EQ(FindFirstLoadedObject<Settings>(), main);
}

TEST_F(LoaderTest, AMistypedSceneIsRejectedNamingTheFileAndThePath) {
  ASSERT_TRUE(world.Start("Empty"));
  // The request itself succeeds, as for any scene that is found; the rejection is read from the
  // log below.
  ASSERT_TRUE(SceneManager::LoadScene("Broken"));
  EXPECT_TRUE(world.log().Contains("Scenes/Broken.json: /objects/0/components/0/fields/m_Delay: expected a number",
                                   LogSeverity::Error));
  EXPECT_TRUE(FindObjectsOfType<Door>(true).empty());  // nothing of it stays
}

TEST_F(LoaderTest, FaultsInHandWrittenFiles) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("fp_assets_" + std::to_string(::getpid()));
  fs::create_directories(dir / "Resources");
  struct Case {
    const char* text;
    const char* message;
  };
  // Most messages start with the place inside the file. Door is a registered type but a Behaviour,
  // so it is no asset type. 3000000000 is above 2147483647, the largest 32-bit int. 1e400 is above
  // the largest double, about 1.8e308, and is reported as out of range although Settings has no
  // m_Delay: the number is refused before the field name is looked up.
  const Case cases[] = {
      {R"({"type": "Settings", "fields": {"m_Cont": 1}})", "/fields/m_Cont: no field \"m_Cont\" on Settings"},
      {R"({"type": "Nope"})", "/type: \"Nope\" is not an asset type"},
      {R"({"type": "Door"})", "/type: \"Door\" is not an asset type"},
      {R"({"type": "Settings", "fields": {"m_Count": 1.5}})", "/fields/m_Count: expected a whole number"},
      {R"({"type": "Settings", "fields": {"m_Count": 3000000000}})", "/fields/m_Count: number out of range"},
      {R"({"type": "Settings", "fields": {"m_Limits": {"mid": 1}}})", "/fields/m_Limits/mid: no such field"},
      {R"({"type": "Settings", "fields": {"m_Next": {"asset": 5}}})", "/fields/m_Next: an \"asset\" is a path"},
      {R"({"type": "Settings", "extra": 1})", "/extra: unknown member of an asset file"},
      {R"({"type": "Settings", )", "not valid JSON"},
      {R"({"type": "Settings", "fields": {"m_Delay": 1e400}})", "/fields/m_Delay: number out of range"},
  };
  // A second world beside the fixture's, with the temporary folder as its content. Its files are
  // loaded through db, the database installed for this world.
  WorldOptions o;
  o.contentDir = dir.string();
  TestWorld w(o);
  RegisterFixtureTypes();
  AssetDatabase& db = AssetDatabase::Install(w.engine());
  int n = 0;
  for (const Case& c : cases) {
    // Each case gets its own file, Bad0 to Bad9, so no result kept from an earlier case can answer
    // for it.
    std::string name = "Resources/Bad" + std::to_string(n++) + ".json";
    std::ofstream(dir / name) << c.text;
    // Cleared each time, so that a message found below was logged by this case.
    w.log().Clear();
    EXPECT_EQ(db.LoadAsset(name), nullptr) << c.text;
    EXPECT_TRUE(w.log().Contains(name)) << c.text;
    EXPECT_TRUE(w.log().Contains(c.message, LogSeverity::Error)) << c.text << "\n got: "
                                                                 << (w.log().records().empty() ? "" : w.log().records()[0].text);
  }
  // A folder where a file is named, and hostile nesting: refused with the file
  // and the place, never a crash of the reader or of the walk over the tree.
  fs::create_directories(dir / "Resources" / "Folder.json");
  // The root and 10000 children, one inside the other, with no bracket ever closed. The error
  // expected is the depth and not invalid JSON, so reading has to stop at the limit, long before
  // the text breaks off.
  std::string deep = R"({"root": {"name": "a", "children": [)";
  for (int i = 0; i < 10000; ++i) deep += R"({"name": "a", "children": [)";
  std::ofstream(dir / "Resources" / "Deep.json") << deep;
  // Here the text member holds the name of the file to load, not its content. The long path in the
  // second message is cut short with dots, so a deep file cannot flood the log.
  const Case hostile[] = {
      {"Resources/Folder.json", "Resources/Folder.json: is a folder, not a content file"},
      {"Resources/Deep.json", "Deep.json: /root/children/0/children/0/children/0/children/0/children/0/children/... (256 levels): "
                              "nested deeper than 256 levels"},
  };
  for (const Case& c : hostile) {
    w.log().Clear();
    EXPECT_EQ(db.LoadAsset(c.text), nullptr) << c.text;
    EXPECT_TRUE(w.log().Contains(c.message, LogSeverity::Error)) << c.text << "\n got: "
                                                                 << (w.log().records().empty() ? "" : w.log().records()[0].text);
  }
  fs::remove_all(dir);
}

#include "game/GameTypes.h"
#include "game/Locate/LocalizedText.h"
#include "game/Locate/Localized.h"
#include "tests/game/Locate/LocateTestSupport.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace fp;
using namespace fp::test;
using fp::game::Locate::LocalizedText;
using fp::game::Locate::Localized;

namespace {

class LocalizedTextTest : public ::testing::Test {
protected:
  LocalizedTextTest() {
    folder.WriteLanguage("en-US", ":HELLO\nHello\n:YES\nYes\n");
    folder.WriteLanguage("pt-BR", ":HELLO\nOl\xC3\xA1\n:YES\nSim\n");
  }

  // A started world with an object carrying a text widget and a LocalizedText
  // for `key`, activated once its fields are set.
  struct Labelled {
    // Null when Spawn was asked for no widget.
    FakeText* text;
    LocalizedText* localized;
  };
  Labelled Spawn(const std::string& key, bool executeOnEnable, bool withWidget = true) {
    GameObject* go = GameObject::Create("Label " + key);
    // On an active object the component could be enabled as soon as it was added, before its key
    // and flag were set.
    go->SetActive(false);
    FakeText* text = withWidget ? go->AddComponent<FakeText>() : nullptr;
    LocalizedText* localized = go->AddComponent<LocalizedText>();
    localized->m_Text = key;
    localized->m_ExecuteOnEnable = executeOnEnable;
    go->SetActive(true);
    return {text, localized};
  }

  LocateFolder folder;
};

}  // namespace

TEST_F(LocalizedTextTest, FollowsLanguageChangesWhileEnabledAndCatchesUpOnEnableWhenAsked) {
  auto world = MakeLocateWorld(folder, "English");
  world->AddScene("Menu");
  ASSERT_TRUE(world->Start());

  Labelled once = Spawn("HELLO", false);
  Labelled onEnable = Spawn("YES", true);
  EXPECT_EQ(once.text->text, "Hello");
  EXPECT_EQ(onEnable.text->text, "Yes");
  // One write each: the refresh on enable does not come on top of the first one at activation.
  EXPECT_EQ(once.text->sets, 1);
  EXPECT_EQ(onEnable.text->sets, 1);

  Localized::Load("pt-BR");
  EXPECT_EQ(once.text->text, "Ol\xC3\xA1");
  EXPECT_EQ(onEnable.text->text, "Sim");

  // Disabled during a change: only the one that refreshes on enable catches up.
  once.localized->SetEnabled(false);
  // Both miss the switch to English. Once enabled again, the first keeps its Portuguese text until
  // the next change, while the second looks its key up anew and shows "Yes".
  onEnable.localized->SetEnabled(false);
  Localized::Load("en-US");
  EXPECT_EQ(once.text->text, "Ol\xC3\xA1");
  EXPECT_EQ(onEnable.text->text, "Sim");
  once.localized->SetEnabled(true);
  onEnable.localized->SetEnabled(true);
  EXPECT_EQ(once.text->text, "Ol\xC3\xA1");
  EXPECT_EQ(onEnable.text->text, "Yes");

  // Re-enabled, both follow again; one subscription each, however often enabled.
  Localized::Load("pt-BR");
  EXPECT_EQ(once.text->text, "Ol\xC3\xA1");
  EXPECT_EQ(onEnable.text->text, "Sim");
  // One entry per component after two enables each; a subscription left behind by a disable would
  // make this larger.
  EXPECT_EQ(Localized::onLanguageChanged().size(), 2u);

  // Destroying the objects must take their subscriptions with them, or the next language change
  // would call into components that no longer exist.
  Object::DestroyImmediate(once.localized->gameObject());
  Object::DestroyImmediate(onEnable.localized->gameObject());
  EXPECT_TRUE(Localized::onLanguageChanged().empty());
}

TEST_F(LocalizedTextTest, WithoutATextWidgetNothingIsSet) {
  auto world = MakeLocateWorld(folder, "English");
  world->AddScene("Menu");
  ASSERT_TRUE(world->Start());
  Labelled bare = Spawn("HELLO", false, /*withWidget=*/false);
  // The return value says whether a text was set, which is impossible without a widget.
  EXPECT_FALSE(bare.localized->LoadLocalizedString());
  Localized::Load("pt-BR");  // the change reaches it without harm
  EXPECT_EQ(world->log().ErrorCount(), 0);
}

TEST_F(LocalizedTextTest, TheEngineTextWidgetReceivesTheText) {
  auto world = MakeLocateWorld(folder, "English");
  world->AddScene("Menu");
  ASSERT_TRUE(world->Start());
  GameObject* go = GameObject::Create("UI Label");
  go->SetActive(false);
  auto* text = go->AddComponent<fp::Text>();
  go->AddComponent<LocalizedText>()->m_Text = "HELLO";
  go->SetActive(true);
  EXPECT_EQ(text->text(), "Hello");
  Localized::Load("pt-BR");
  EXPECT_EQ(text->text(), "Ol\xC3\xA1");
}

TEST_F(LocalizedTextTest, AnAuthoredSceneShowsTheKeysText) {
  namespace fs = std::filesystem;
  fs::create_directories(folder.contentDir() + "/Scenes");
  // The world below is given this content folder through its options, which calls for a scene
  // list; Menu has to be in it to be started by name.
  LocateFolder::Write(folder.contentDir() + "/BuildSettings.json", R"({ "scenes": ["Menu"] })");
  LocateFolder::Write(folder.contentDir() + "/Scenes/Menu.json", R"({
    "objects": [
      { "id": 1, "name": "Yes label",
        "components": [
          { "id": 2, "type": "FakeText" },
          { "id": 3, "type": "LocalizedText", "fields": { "m_Text": { "Key": "YES" }, "m_ExecuteOnEnable": true } }
        ] }
    ]
  })");
  // The scene names its components by type, so the types must be registered before it loads.
  // FakeText belongs to the tests and needs its own registration.
  game::RegisterGameTypes();
  TypeRegistry::Get().Register<FakeText>();

  WorldOptions options;
  options.contentDir = folder.contentDir();
  options.dataDir = folder.dataDir();
  TestWorld world(options);
  // Set before Start, because the label looks up its text while the scene comes up. No preference
  // is stored, so the device decides and "Sim" is expected.
  world.engine().app().systemLanguage = "Portuguese";
  AssetDatabase::Install(world.engine());
  ASSERT_TRUE(world.Start("Menu"));
  EXPECT_EQ(world.log().ErrorCount(), 0);

  std::vector<FakeText*> texts = FindObjectsOfType<FakeText>();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text, "Sim");
  LocalizedText* localized = texts[0]->GetComponent<LocalizedText>();
  ASSERT_NE(localized, nullptr);
  EXPECT_EQ(localized->m_Text.Key, "YES");
}

#pragma once
// A world on the game's own content for tests of its menus: a fresh data folder
// of its own, the assets, input, animation and UI event services, the progress
// and flow start-up hooks, and touches the test writes for the event system.
// Helpers find objects under the menus' canvas ("Menus") and their boxes on the
// screen.

#include "engine/animation/AnimationService.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputService.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/GameTypes.h"
#include "game/Locate/Localized.h"
#include "game/flow/CompleteListLevelSelector.h"
#include "game/flow/FlowTypes.h"
#include "game/progress/ProgressTypes.h"
#include "tests/game/flow/ScriptedTouches.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace fp::game::test {

class ShippedMenusWorld {
protected:
  // `shippedInput`: the content's input settings (the HUD's Start shortcut reads
  // its named button); otherwise none, and only the pointer is read.
  explicit ShippedMenusWorld(bool shippedInput) : dataDir(MakeDataDir()), world(Options(dataDir)) {
    fp::AssetDatabase::Install(world.engine());
    if (shippedInput)
      fp::InputService::Install(world.engine());
    else
      fp::InputService::Install(world.engine(), {.settingsResource = ""});
    fp::AnimationService::Install(world.engine());
    touches.Attach(fp::EventSystem::Install(world.engine()));
    RegisterProgressStartupHooks(world.engine());
    RegisterFlowStartupHooks(world.engine());
  }
  ~ShippedMenusWorld() {
    fp::Time::SetTimeScale(1);
    Locate::Localized::Load(Locate::Localized::DefaultLanguage());
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }

  std::string Problems() const {
    std::string out;
    for (const fp::LogRecord& r : world.log().records())
      if (r.severity >= fp::LogSeverity::Warning) out += r.text + "\n";
    return out;
  }
  static fp::GameObject* At(const char* path) {
    fp::GameObject* root = fp::GameObject::Find("Menus");
    fp::Transform* t = root ? root->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
  }
  static fp::Vector4 Box(const fp::GameObject* o) {
    auto k = o->GetComponent<fp::RectTransform>()->GetWorldCorners();
    return {k[0].x, k[0].y, k[2].x, k[2].y};
  }
  static fp::Vector2 Centre(const fp::GameObject* o) {
    const fp::Vector4 b = Box(o);
    return {(b.x + b.z) / 2, (b.y + b.w) / 2};
  }
  static CompleteListLevelSelector* Selector() { return fp::FindObjectOfType<CompleteListLevelSelector>(true); }

  std::string dataDir;
  mutable fp::test::TestWorld world;
  ScriptedTouches touches;

private:
  static std::string MakeDataDir() {
    std::string dir = (std::filesystem::temp_directory_path() / "flagpeak-menus-test-XXXXXX").string();
    if (!mkdtemp(dir.data())) ADD_FAILURE() << "cannot make a data folder";
    return dir;
  }
  static fp::test::WorldOptions Options(const std::string& data) {
    RegisterGameTypes();
    fp::test::WorldOptions o;
    o.contentDir = FLAGPEAK_CONTENT_DIR;
    o.dataDir = data;
    return o;
  }
};

}  // namespace fp::game::test

// The shipped packages' thumbnail atlases (tools/art/make_thumbnails.sh): every
// level of every package has its "Thumb_<scene>" picture, as the menus look it up.

#include "engine/assets/AssetDatabase.h"
#include "engine/render/Texture2D.h"  // Sprite.h needs it complete
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "game/GameTypes.h"
#include "game/progress/GameSceneAsset.h"
#include "game/progress/PackageData.h"
#include "game/progress/PackageDataHelper.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace fp::game::test {
namespace {

TEST(Thumbnails, EveryLevelOfEveryPackageHasItsPicture) {
  RegisterGameTypes();
  fp::test::WorldOptions options;
  options.contentDir = FLAGPEAK_CONTENT_DIR;
  fp::test::TestWorld world(options);
  fp::AssetDatabase::Install(world.engine());
  PackageDataHelper::Init();
  ASSERT_GE(PackageDataHelper::packageCount(), 2);
  for (PackageData* pack : PackageDataHelper::ListPackages()) {
    SCOPED_TRACE(pack->name());
    auto* atlas = dynamic_cast<fp::SpriteAtlas*>(pack->GetThumbanilsSpriteAtlas());
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->GetSprites().size(), size_t(pack->sceneCount()));  // no picture of a level it lacks
    for (int i = 0; i < pack->sceneCount(); ++i) {
      const std::string scene = pack->GetScene(i)->name;
      const fp::Sprite* thumb = atlas->GetSprite("Thumb_" + scene);
      ASSERT_NE(thumb, nullptr) << scene;
      EXPECT_NEAR(thumb->rect().width / thumb->rect().height, 16.0f / 9.0f, 0.01f) << scene;
    }
  }
}

}  // namespace
}  // namespace fp::game::test

// Raw data files behind a small asset file (tests/data/content/Resources/Binary).

#include "tests/assets/Fixtures.h"
#include "tests/support/TestWorld.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/BinaryAsset.h"
#include "engine/assets/Resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fp::test {
namespace {

TEST(BinaryAsset, ReadsTheWholeFileOrLogsWhyNot) {
  WorldOptions o;
  o.contentDir = TestDataDir() + "/content";
  TestWorld world(o);
  AssetDatabase::Install(world.engine());
  ASSERT_TRUE(world.Start("Empty"));

  BinaryAsset* blob = Resources::Load<BinaryAsset>("Binary/Blob");
  ASSERT_NE(blob, nullptr);
  EXPECT_TRUE(blob->loaded());
  // Zero and high bytes come through as they are (no text mode, no stop at 0).
  EXPECT_EQ(blob->bytes(), (std::vector<uint8_t>{'G', 'I', 'F', '8', '9', 'a', 0x00, 0x01, 0xff}));
  EXPECT_EQ(world.log().ErrorCount(), 0);

  struct Case {
    const char* resource;
    std::string error;
  };
  const Case cases[] = {
      {"Binary/Gone", "/Resources/Binary/gone.bin: cannot read the data file (named by Resources/Binary/Gone.json)"},
      {"Binary/Climbs", "Resources/Binary/Climbs.json: \"../secret.bin\" leaves the content folder"},
      {"Binary/NoFile", "Resources/Binary/NoFile.json: a binary asset needs \"file\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resource);
    world.log().Clear();
    BinaryAsset* a = Resources::Load<BinaryAsset>(c.resource);
    ASSERT_NE(a, nullptr);  // the asset exists, empty, so a caller can tell it apart from a missing one
    EXPECT_FALSE(a->loaded());
    EXPECT_TRUE(a->bytes().empty());
    EXPECT_TRUE(world.log().Contains(c.error, LogSeverity::Error));
  }
}

}  // namespace
}  // namespace fp::test

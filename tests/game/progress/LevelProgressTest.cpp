#include "tests/game/progress/ProgressTestSupport.h"

#include "game/GameTypes.h"
#include "game/progress/FileHelper.h"
#include "game/progress/LevelData.h"
#include "game/progress/LevelDataHelper.h"
#include "game/progress/PackageData.h"
#include "game/progress/PackageDataHelper.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/SceneManager.h"
#include "engine/io/FileFaultInjector.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace fp;
using namespace fp::game;
using namespace fp::test;

namespace {

// A world on tests/data/packages with a fresh data folder; the level and package
// registries start as the game starts them.
class LevelProgressTest : public PrefsFixture {
protected:
  TestWorld& Boot(bool packages = true) {
    fp::game::RegisterGameTypes();
    world.reset();
    WorldOptions options;
    options.dataDir = data().path();
    options.contentDir = TestDataDir() + "/packages";
    world = std::make_unique<TestWorld>(options);
    AssetDatabase::Install(world->engine());
    world->engine().startup().Register(StartupPhase::BeforeFirstSceneLoad, startup::kLevelData, "levels",
                                       &LevelDataHelper::Init);
    if (packages)
      world->engine().startup().Register(StartupPhase::BeforeFirstSceneLoad, startup::kPackageData, "packages",
                                         &PackageDataHelper::Init);
    EXPECT_TRUE(world->Start("Title"));
    return *world;
  }
  static std::string TestDataDir() {
    const char* d = std::getenv("FLAGPEAK_TEST_DATA");
    return d ? d : "tests/data";
  }
  std::string RecordFile(const std::string& level) const { return data() / ("Save_" + level + ".enc"); }
  std::string OpenSslReadsRecord(const std::string& level) const {
    const OpenSslRun run = OpenSslDes(data(), ReadRaw(RecordFile(level)), {"-d"});
    EXPECT_TRUE(run.ok) << run.diagnostics;
    return AsString(run.output);
  }
};

const std::string kBom = "\xEF\xBB\xBF";

}  // namespace

TEST_F(LevelProgressTest, LoadingALevelUnlocksItAndMovesTheCheckpointOtherScenesTouchNothing) {
  TestWorld& w = Boot(false);
  EXPECT_FALSE(LevelDataHelper::GetCheckpoint());  // fresh install: never set
  ASSERT_TRUE(SceneManager::LoadScene("HUD_Mobile"));
  EXPECT_FALSE(LevelDataHelper::GetCheckpoint());
  ASSERT_TRUE(SceneManager::LoadScene("L02"));
  EXPECT_TRUE(w.log().Contains("LevelDataHelper.OnSceneLoaded Level L02 unlocked"));
  EXPECT_EQ(LevelDataHelper::GetCheckpoint().value_or("?"), "L02");
  LevelData* record = LevelDataHelper::GetLevelDataByName("L02");
  EXPECT_EQ(record, LevelDataHelper::GetLevelDataByName("L02"));  // one cached record
  EXPECT_TRUE(record->unlocked());
  EXPECT_FALSE(Exists(RecordFile("L02")));  // written at the next flush, not now

  // The level start marks it played; the flush writes exactly the record text.
  record->SetPlayed(true);
  record->SetUnlocked(true);
  PlayerPrefs::Flush();
  EXPECT_EQ(OpenSslReadsRecord("L02"), kBom + R"({"_unlocked":true,"_complete":false,"_played":true})");

  // Writing the values it already has does not rewrite it.
  std::filesystem::remove(RecordFile("L02"));
  record->SetPlayed(true);
  PlayerPrefs::Flush();
  EXPECT_FALSE(Exists(RecordFile("L02")));

  LevelDataHelper::ClearCheckpoint();
  EXPECT_EQ(LevelDataHelper::GetCheckpoint().value_or("?"), "");
  EXPECT_FALSE(LevelDataHelper::HaveCheckpoint());
}

TEST_F(LevelProgressTest, RecordsSurviveARestartAndReadWhatOpensslWrote) {
  Boot(false);
  ASSERT_TRUE(SceneManager::LoadScene("L01"));
  Close();  // quitting flushes
  // A record made by the real peer, with a member we do not know and one missing.
  const OpenSslRun made = OpenSslDes(data(), ToBytes(kBom + R"({"_complete":true,"extra":1})"), {});
  ASSERT_TRUE(made.ok) << made.diagnostics;
  std::ofstream(RecordFile("L03"), std::ios::binary).write(reinterpret_cast<const char*>(made.output.data()),
                                                           static_cast<std::streamsize>(made.output.size()));
  Boot(false);
  EXPECT_TRUE(LevelDataHelper::GetLevelDataByName("L01")->unlocked());
  EXPECT_EQ(LevelDataHelper::GetCheckpoint().value_or("?"), "L01");
  LevelData* l3 = LevelDataHelper::GetLevelDataByName("L03");
  EXPECT_TRUE(l3->complete());
  EXPECT_TRUE(l3->played());  // a finished level counts as played
  EXPECT_FALSE(l3->unlocked());
  EXPECT_FALSE(l3->valuesChanged());
}

TEST_F(LevelProgressTest, UnloadingALockedLevelWritesItAtOnce) {
  TestWorld& w = Boot(false);
  ASSERT_TRUE(SceneManager::LoadScene("L04"));
  LevelDataHelper::GetLevelDataByName("L04")->SetUnlocked(false);  // something locked it again
  ASSERT_TRUE(SceneManager::LoadScene("Title"));
  EXPECT_TRUE(w.log().Contains("Just played L04, but scene is not unlocked.\nUnlocking L04 ... Done."));
  EXPECT_EQ(OpenSslReadsRecord("L04"), kBom + R"({"_unlocked":true,"_complete":false,"_played":false})");
}

TEST_F(LevelProgressTest, AFailedWriteIsRetriedAndABadFileStartsAfresh) {
  TestWorld& w = Boot(false);
  LevelData* record = LevelDataHelper::GetLevelDataByName("L01");
  record->SetPlayed(true);
  {
    FileFaultInjector failAll(FileFaultInjector::Mode::FailFrom, 1);
    PlayerPrefs::Flush();
  }
  EXPECT_TRUE(record->valuesChanged());  // not lost: the next flush tries again
  EXPECT_TRUE(w.log().Contains("Saving the record of L01", LogSeverity::Warning));
  PlayerPrefs::Flush();
  EXPECT_FALSE(record->valuesChanged());
  EXPECT_EQ(OpenSslReadsRecord("L01"), kBom + R"({"_unlocked":false,"_complete":false,"_played":true})");

  // Decodes, but is not a record: kept aside, the level starts from a fresh record.
  ASSERT_TRUE(FileHelper::Save("Save_L05.json", "not json", true).ok());
  Close();
  TestWorld& again = Boot(false);
  LevelData* l5 = LevelDataHelper::GetLevelDataByName("L05");
  EXPECT_FALSE(l5->unlocked());
  EXPECT_TRUE(Exists(RecordFile("L05") + ".corrupt"));
  EXPECT_TRUE(again.log().Contains("is not valid JSON", LogSeverity::Error));
}

TEST_F(LevelProgressTest, ARecordThatDecodesToNoRecordGivesWayToItsBackup) {
  const char* kGood = R"({"_unlocked":true,"_complete":false,"_played":true})";
  struct Case {
    const char* name;
    const char* text;  // null: an empty file
  };
  const Case cases[] = {{"not JSON", "not json"}, {"an empty text", ""}, {"an empty file", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshFolder();
    Boot(false);
    ASSERT_TRUE(FileHelper::Save("Save_L03.json", kGood, true).ok());
    if (c.text) {
      ASSERT_TRUE(FileHelper::Save("Save_L03.json", c.text, true).ok());  // the good one is now the backup
    } else {
      ASSERT_TRUE(FileHelper::Save("Save_L03.json", kGood, true).ok());
      WriteRaw(RecordFile("L03"), Bytes{});
    }
    Close();
    TestWorld& w = Boot(false);
    LevelData* l3 = LevelDataHelper::GetLevelDataByName("L03");
    EXPECT_TRUE(l3->unlocked());
    EXPECT_TRUE(l3->played());
    EXPECT_TRUE(w.log().Contains("Cannot load \"" + RecordFile("L03") + "\"", LogSeverity::Error));
    EXPECT_TRUE(w.log().Contains("Loaded the backup", LogSeverity::Warning) ||
                w.log().Contains("loaded its backup", LogSeverity::Warning));
    EXPECT_TRUE(Exists(RecordFile("L03") + ".corrupt"));
    EXPECT_FALSE(w.log().Contains("starts from a fresh record")) << "it did not: the backup read";
  }
}

TEST_F(LevelProgressTest, TheCheckpointReachesTheDiskWithTheRecordsOfALevelsEnd) {
  Boot(false);
  ASSERT_TRUE(SceneManager::LoadScene("L01"));
  PlayerPrefs::Flush();  // the level's start, on disk
  ASSERT_EQ(Records(OpenSslReadsPrefs(data(), Secure())).count("ContinueHere : L01 : System.String"), 1u);

  // What a level's end does: the next level unlocked, the checkpoint moved
  // there, the records flushed.
  LevelDataHelper::GetLevelDataByName("L02")->SetUnlocked(true);
  LevelDataHelper::SetCheckpoint("L02");
  LevelDataHelper::Flush();
  // Read before the world ends: a crash now must find both on disk.
  EXPECT_EQ(OpenSslReadsRecord("L02"), kBom + R"({"_unlocked":true,"_complete":false,"_played":false})");
  EXPECT_EQ(Records(OpenSslReadsPrefs(data(), Secure())).count("ContinueHere : L02 : System.String"), 1u);

  // A flush of the records alone, with the checkpoint where it was, leaves the
  // preferences as they are.
  LevelDataHelper::GetLevelDataByName("L02")->SetPlayed(true);
  const int prefsWrites = world->log().Count("[DEBUG] [PREFS] Saving ...");
  LevelDataHelper::Flush();
  EXPECT_EQ(world->log().Count("[DEBUG] [PREFS] Saving ..."), prefsWrites);
  EXPECT_EQ(OpenSslReadsRecord("L02"), kBom + R"({"_unlocked":true,"_complete":false,"_played":true})");

  // Clearing it after the last level is a move too.
  LevelDataHelper::ClearCheckpoint();
  LevelDataHelper::Flush();
  EXPECT_EQ(Records(OpenSslReadsPrefs(data(), Secure())).count("ContinueHere :  : System.String"), 1u);
}

TEST_F(LevelProgressTest, PackagesAreOrderedNumberedAndChained) {
  TestWorld& w = Boot();
  EXPECT_TRUE(w.log().Contains("PackageDataHelper, found 3 packs"));
  ASSERT_EQ(PackageDataHelper::packageCount(), 3);
  EXPECT_EQ(PackageDataHelper::GetPackageData(0)->name(), "Meadow");
  EXPECT_EQ(PackageDataHelper::GetPackageData(1)->name(), "Forest");
  EXPECT_EQ(PackageDataHelper::GetPackageData(2)->name(), "Peaks");
  EXPECT_EQ(PackageDataHelper::GetPackageData(3), nullptr);
  EXPECT_EQ(PackageDataHelper::FindPackageIndex(PackageDataHelper::GetPackageDataByName("Peaks")), 2);

  // L02 is listed by Meadow and Forest: Meadow owns it, it is counted once, and
  // it keeps Meadow's successor.
  EXPECT_EQ(PackageDataHelper::totalLevels(), 5);
  EXPECT_EQ(PackageDataHelper::GetPackageDataByLevel("L02")->name(), "Meadow");
  struct Case {
    const char* level;
    int global;
    const char* next;  // null: none
  };
  const Case cases[] = {{"L01", 0, "L02"}, {"L02", 1, "L03"}, {"L03", 2, "L02"},
                        {"L04", 3, "L05"}, {"L05", 4, nullptr}, {"L99", -1, nullptr}};
  for (const Case& c : cases) {
    EXPECT_EQ(PackageDataHelper::GetLevelsGlobalIndex(c.level), c.global) << c.level;
    std::string next;
    EXPECT_EQ(PackageDataHelper::GetNextLevel(c.level, next), c.next != nullptr) << c.level;
    if (c.next) {
      EXPECT_EQ(next, c.next) << c.level;
    }
  }

  PackageData* forest = PackageDataHelper::GetPackageDataByName("Forest");
  EXPECT_EQ(forest->FindLevelIndex("L04"), 2);
  EXPECT_EQ(forest->FindLevelIndex(""), -1);
  EXPECT_EQ(forest->GetScene(-1), nullptr);
  EXPECT_EQ(forest->GetScene(forest->sceneCount()), nullptr);
  EXPECT_EQ(forest->LastScene()->name, "L04");
  EXPECT_EQ(forest->GetTitle(), "Forest");  // from the string table
  EXPECT_EQ(PackageDataHelper::GetPackageDataByName("Peaks")->GetTitle(), "Peaks");  // key missing: the asset name
  EXPECT_EQ(forest->Video(), "Forest");
  EXPECT_EQ(PackageDataHelper::GetPackageDataByName("Meadow")->Video(), "meadow_intro");
  EXPECT_EQ(PackageDataHelper::GetFristLevel()->name, "L01");
}

TEST_F(LevelProgressTest, StartUpUnlocksTheFirstLevelAndFlushesWriteTheMarks) {
  Boot();
  // The first level of the first package in order, saved at once.
  EXPECT_TRUE(LevelDataHelper::GetLevelDataByName("L01")->unlocked());
  EXPECT_EQ(OpenSslReadsRecord("L01"), kBom + R"({"_unlocked":true,"_complete":false,"_played":false})");
  EXPECT_FALSE(LevelDataHelper::GetLevelDataByName("L05")->unlocked());
  Close();  // quitting flushes the preferences with the marks
  std::multiset<std::string> records = Records(OpenSslReadsPrefs(data(), Secure()));
  for (const char* name : {"Meadow", "Forest", "Peaks"})
    EXPECT_EQ(records.count(std::string("PackageData(") + name + ") : True : System.Boolean"), 1u) << name;
}

TEST_F(LevelProgressTest, NoPackagesIsAnErrorAndLookUpsAnswerNothing) {
  fp::game::RegisterGameTypes();
  WorldOptions options;
  options.dataDir = data().path();
  world = std::make_unique<TestWorld>(options);  // no content folder: no packages
  AssetDatabase::Install(world->engine());
  PackageDataHelper::Init();
  EXPECT_TRUE(world->log().Contains("No packs found!", LogSeverity::Error));
  EXPECT_EQ(PackageDataHelper::packageCount(), 0);
  EXPECT_EQ(PackageDataHelper::GetFristLevel(), nullptr);
  EXPECT_EQ(PackageDataHelper::GetPackageDataByLevel("L01"), nullptr);
  std::string next;
  EXPECT_FALSE(PackageDataHelper::GetNextLevel("L01", next));
}

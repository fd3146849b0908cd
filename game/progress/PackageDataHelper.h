#pragma once
// The registry of level packages, built once at start-up from the package assets
// in Resources "Packages": packages in order, every level's owner, global number
// and successor, and each package's mark in the preferences at every flush.

#include <map>
#include <string>
#include <vector>

namespace fp::game {

class PackageData;
struct GameSceneAsset;

class PackageDataHelper {
public:
  // Start-up, before the first scene loads. Unlocks the first level in package order.
  static void Init();

  static int packageCount();
  static int totalLevels();
  // Null outside 0..packageCount-1.
  static PackageData* GetPackageData(int index);
  static int FindPackageIndex(const PackageData* pack);
  static PackageData* GetPackageDataByName(const std::string& packageName);
  static PackageData* GetPackageDataByLevel(const std::string& levelName);
  // -1 when unknown.
  static int GetLevelsGlobalIndex(const std::string& levelName);
  // Scene 0 of the first package in order; null when there are no packages.
  static const GameSceneAsset* GetFristLevel();
  // True with the successor's name; false for the very last level or an unknown one.
  static bool GetNextLevel(const std::string& currentLevel, std::string& nextLevel);
  static const std::vector<PackageData*>& ListPackages();
  static std::string GetPackageDataSerializationId(const std::string& name);
  static void Flush();

private:
  static void EnableAutoSave();
  static void ResetStatics();
};

}  // namespace fp::game

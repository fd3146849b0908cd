#pragma once
// Static operations that run once per context: before the first scene loads, or
// just after it has loaded (after its objects' Awake/OnEnable, before Start).
// Hooks run by slot, then in registration order within a slot. The slots follow
// the game's start-up order; gaps leave room for later modules.

#include <functional>
#include <string>
#include <vector>

namespace fp {

enum class StartupPhase { BeforeFirstSceneLoad, AfterFirstSceneLoad };

namespace startup {
// Before the first scene loads.
inline constexpr int kSoundMixers = 100;
inline constexpr int kLevelData = 200;
inline constexpr int kPackageData = 300;
inline constexpr int kRating = 400;
inline constexpr int kFrameRate = 500;
inline constexpr int kPixelCount = 510;
inline constexpr int kFog = 520;
// After the first scene has loaded.
inline constexpr int kSoundVolumes = 100;
inline constexpr int kTransition = 200;
inline constexpr int kInputContext = 250;
inline constexpr int kAchievements = 300;
inline constexpr int kAnalytics = 400;
inline constexpr int kSocialGlue = 500;
inline constexpr int kGameServicesGlue = 600;
inline constexpr int kBackButton = 700;
inline constexpr int kNews = 800;
}  // namespace startup

class StartupHooks {
public:
  void Register(StartupPhase phase, int slot, std::string name, std::function<void()> hook);
  // Runs the phase's hooks once; later calls for the same phase do nothing.
  void Run(StartupPhase phase);
  bool ran(StartupPhase phase) const { return ran_[int(phase)]; }

private:
  struct Hook {
    StartupPhase phase;
    int slot;
    size_t sequence;
    std::string name;
    std::function<void()> fn;
  };
  std::vector<Hook> hooks_;
  bool ran_[2] = {false, false};
};

}  // namespace fp

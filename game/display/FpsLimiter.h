#pragma once
// Start-up hook FpsLimiter.Setup: the game runs at 60 frames per second (levels
// lower it to 30 while they play).

namespace fp::game {

class FpsLimiter {
public:
  FpsLimiter() = delete;
  static constexpr int kTargetFrameRate = 60;
  static void Setup();
};

}  // namespace fp::game

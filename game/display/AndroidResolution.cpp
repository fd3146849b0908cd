/*
 * Records the display's size at start-up and, on mobile platforms, lowers the rendering resolution
 * of large displays. HalfPixelCount reads and sets the screen, while MobileRenderResolution only
 * computes the size.
 */
#include "game/display/AndroidResolution.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"

#include <fmt/format.h>

#include <algorithm>

namespace fp::game {

AndroidResolution::Resolution AndroidResolution::defaultResolution{800, 600};

namespace {
void ResetDefault() { AndroidResolution::defaultResolution = {800, 600}; }
[[maybe_unused]] const bool kResetRegistered = (fp::StaticResets::Add(&ResetDefault), true);
}  // namespace

int AndroidResolution::Resolution::GetHashCode() const {
  // Unsigned shift: the int hash of the original wraps the same way.
  return static_cast<int>(static_cast<unsigned>(width) << 6) ^ height;
}

std::string AndroidResolution::Resolution::ToString() const { return fmt::format("{}x{}", width, height); }

// A 1920 x 1080 display gives 1357 x 763, cut from 1357.44 and 763.56. The limit is inclusive, so
// 800 x 600 comes back unchanged.
AndroidResolution::Resolution AndroidResolution::MobileRenderResolution(Resolution display) {
  if (std::max(display.width, display.height) <= kMaxUnscaledSide) return display;
  return {static_cast<int>(static_cast<float>(display.width) * kSideScale),
          static_cast<int>(static_cast<float>(display.height) * kSideScale)};
}

void AndroidResolution::HalfPixelCount() {
  const fp::Resolution real = fp::Screen::currentResolution();
  // Stored before the platform check, so desktops record their size too, and before SetResolution,
  // so the recorded size is the one read before scaling.
  defaultResolution = {real.width, real.height};
  if (!fp::Application::isMobilePlatform()) return;
  const Resolution render = MobileRenderResolution(defaultResolution);
  if (render == defaultResolution) return;
  fp::Screen::SetResolution(render.width, render.height, fp::Screen::fullScreen());
}

}  // namespace fp::game

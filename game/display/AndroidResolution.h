#pragma once
// Start-up hook AndroidResolution.HalfPixelCount: phones with large screens draw at
// a lower resolution. The display's own size is kept in `defaultResolution`; on a
// mobile platform, when its larger side exceeds 800 pixels, the rendering
// resolution becomes 0.707 of it on each side (about half the pixels), keeping the
// full-screen mode. Desktop builds never change their resolution.

#include <cstddef>
#include <functional>
#include <string>

namespace fp::game {

class AndroidResolution {
public:
  AndroidResolution() = delete;

  struct Resolution {
    int width = 0;
    int height = 0;

    friend bool operator==(const Resolution&, const Resolution&) = default;
    // (width << 6) ^ height.
    int GetHashCode() const;
    // "{width}x{height}".
    std::string ToString() const;
  };

  static constexpr int kMaxUnscaledSide = 800;  // pixels
  static constexpr float kSideScale = 0.707f;   // per side: ~half the pixel count

  // The display's size as read at start-up (800 x 600 until then). Per context.
  static Resolution defaultResolution;

  // The rendering resolution for a display of `display` on a mobile platform:
  // each side times 0.707, truncated, when the larger side exceeds 800 pixels;
  // otherwise `display` itself.
  static Resolution MobileRenderResolution(Resolution display);

  // The start-up hook (before the first scene loads).
  static void HalfPixelCount();
};

}  // namespace fp::game

template <>
struct std::hash<fp::game::AndroidResolution::Resolution> {
  std::size_t operator()(const fp::game::AndroidResolution::Resolution& r) const noexcept {
    return static_cast<std::size_t>(static_cast<unsigned>(r.GetHashCode()));
  }
};

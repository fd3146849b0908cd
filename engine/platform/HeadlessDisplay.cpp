/*
 * Keeps the virtual screen at least 1 pixel wide and high, both at construction and on each
 * SetResolution.
 */
#include "engine/platform/HeadlessDisplay.h"

#include <algorithm>

namespace fp {

HeadlessDisplay::HeadlessDisplay(int widthPx, int heightPx)
    : width_(std::max(1, widthPx)), height_(std::max(1, heightPx)) {}

void HeadlessDisplay::SetResolution(int width, int height, bool fullScreen) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  fullScreen_ = fullScreen;
}

}  // namespace fp

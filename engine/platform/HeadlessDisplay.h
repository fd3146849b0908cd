/*
 * Answers the Display interface from a stored size and a flag, so a setter takes effect at once
 * and the next getter sees it. SetFullScreen leaves the size alone.
 */
#pragma once
// The virtual screen of headless runs and tests: a size and nothing behind it.

#include "engine/platform/Display.h"

namespace fp {

class HeadlessDisplay final : public Display {
public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

  explicit HeadlessDisplay(int widthPx = kDefaultWidth, int heightPx = kDefaultHeight);
  const char* serviceName() const override { return "HeadlessDisplay"; }

  int widthPx() const override { return width_; }
  int heightPx() const override { return height_; }
  float dpi() const override { return 0; }
  bool fullScreen() const override { return fullScreen_; }
  void SetFullScreen(bool fullScreen) override { fullScreen_ = fullScreen; }
  void SetResolution(int width, int height, bool fullScreen) override;
  // The virtual monitor is as large as the drawing surface, so its mode follows SetResolution.
  Resolution currentResolution() const override { return {width_, height_, 0}; }

private:
  int width_, height_;
  bool fullScreen_ = false;
};

}  // namespace fp

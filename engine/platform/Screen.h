#pragma once
// The screen facade: the current context's Display (a window, or the virtual
// screen of a headless run). A context without a display reports the headless
// default of 1280 x 720 pixels with an unknown DPI, so sizes are never zero.

#include "engine/platform/Display.h"

namespace fp {

class Screen {
public:
  static int width();   // pixels of the drawing surface
  static int height();
  static float dpi();   // 0 or less when unknown
  static bool fullScreen();
  static void SetFullScreen(bool fullScreen);
  static void SetResolution(int width, int height, bool fullScreen);
  static Resolution currentResolution();
};

}  // namespace fp

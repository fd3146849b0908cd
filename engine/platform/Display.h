#pragma once
// The screen the game draws to: a window (WindowService) or, in headless runs, a
// virtual screen of a fixed size (HeadlessDisplay). One per context; the Screen
// facade reads it.

#include "engine/core/EngineService.h"

namespace fp {

struct Resolution {
  int width = 0;
  int height = 0;
  int refreshRate = 0;  // Hz; 0 when unknown
};

class Display : public EngineService {
public:
  // Size of the drawing surface in pixels.
  virtual int widthPx() const = 0;
  virtual int heightPx() const = 0;
  // Dots per inch of the screen; 0 or less when the platform cannot tell.
  virtual float dpi() const = 0;
  virtual bool fullScreen() const = 0;
  virtual void SetFullScreen(bool fullScreen) = 0;
  // Windowed: resizes the window to width x height pixels. Full screen: covers the
  // display at the desktop's size.
  virtual void SetResolution(int width, int height, bool fullScreen) = 0;
  // The display's (monitor's) own mode.
  virtual Resolution currentResolution() const = 0;
};

}  // namespace fp

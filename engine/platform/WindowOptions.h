#pragma once
// How the game window and its OpenGL context are made.

#include "engine/core/Color.h"

#include <string>

namespace fp {

// Desktop builds use OpenGL 3.3 core; the Android build uses OpenGL ES 3.0, which
// desktop Mesa also offers, so the ES path can be run and tested here.
enum class GraphicsApi { OpenGL33Core, OpenGLES30 };

const char* GraphicsApiName(GraphicsApi api);
// The first line of every shader for this API ("#version 330 core" or
// "#version 300 es" followed by default precisions).
const char* GlslVersionDirective(GraphicsApi api);

struct WindowOptions {
  std::string title = "Flagpeak";
  // Window size in screen coordinates (pixels on standard displays; a high-DPI
  // display gives a larger drawable, see Display::widthPx).
  int width = 1280;
  int height = 720;
  bool fullScreen = false;  // desktop-sized, no video mode change
  bool resizable = true;
  bool visible = true;
  // Waits for the display's refresh at each present. The engine's frame-rate cap
  // applies on top of it.
  bool vsync = true;
  GraphicsApi api = GraphicsApi::OpenGL33Core;
  // Samples per pixel of the window's framebuffer (multisample anti-aliasing);
  // 0 or 1: none. A context that cannot have this many is made with half as many,
  // down to none; GraphicsContextInfo::samples tells what it got.
  int msaaSamples = 4;
  // What the window shows while no frame renderer is registered: a calm pastel sky.
  Color clearColor{0.690f, 0.847f, 0.925f, 1.f};
};

}  // namespace fp

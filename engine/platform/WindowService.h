#pragma once
// The game window: an SDL window with an OpenGL 3.3 core (or OpenGL ES 3.0)
// context, as an engine service.
//  - platform-events step: pumps SDL's events. Focus changes become
//    Application::NotifyFocus, minimise/restore (and Android's background and
//    foreground) Application::NotifyPause, a quit request Application::Quit; every
//    event is then handed to the event handlers (the input service's Enqueue).
//  - render step: calls the frame renderer (IFrameRenderer.h) with the default
//    framebuffer bound, or clears to the sky colour while there is none.
//  - frame end: writes requested screenshots from the finished frame, then
//    presents it (swap). Presenting after the end-of-frame routines lets them see
//    the finished frame, as a screenshot taken at the end of a frame expects.
// Game code reaches the window through the Screen facade; SDL and GL stay in the
// .cpp files.

#include "engine/platform/Display.h"
#include "engine/platform/FrameImage.h"
#include "engine/platform/WindowOptions.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace fp {

class IFrameRenderer;

// What the context turned out to be.
struct GraphicsContextInfo {
  GraphicsApi api = GraphicsApi::OpenGL33Core;
  int major = 0, minor = 0;
  bool es = false;
  bool coreProfile = false;  // desktop GL only
  std::string version;       // GL_VERSION
  std::string renderer;      // GL_RENDERER
  int samples = 0;           // samples per pixel of the window's framebuffer; 0: not multisampled
};

// Why a window could not be opened.
enum class WindowFault {
  None,
  // SDL found no display (no X server or Wayland compositor answers) and fell
  // back to its offscreen driver without being asked to: a window there would
  // never be seen.
  NoDisplay,
  VideoSystem,  // SDL's video could not start
  Window,       // the window could not be made
  Context,      // no GL context of the asked API and version
};

class WindowService final : public Display {
public:
  using EventHandler = std::function<void(const SDL_Event&)>;
  // Called once the screenshot was written (ok) or could not be (error names the file).
  using ScreenshotDone = std::function<void(bool ok, const std::string& error)>;

  // Opens the window and its context. The video driver is SDL's choice; its
  // offscreen driver (GL with no display) only when SDL_VIDEODRIVER names it.
  // Null, with `error` saying why and `fault` what kind of failure it was, when
  // there is no display or no context of the asked version.
  static std::unique_ptr<WindowService> Open(const WindowOptions& options, std::string* error,
                                             WindowFault* fault = nullptr);
  ~WindowService() override;
  WindowService(const WindowService&) = delete;
  WindowService& operator=(const WindowService&) = delete;

  const char* serviceName() const override { return "Window"; }
  void OnPlatformEvents() override;
  void OnRender() override;
  void OnFrameEnd() override;
  void OnShutdown() override;

  // Display
  int widthPx() const override { return drawableWidth_; }
  int heightPx() const override { return drawableHeight_; }
  float dpi() const override;
  bool fullScreen() const override;
  void SetFullScreen(bool fullScreen) override;
  void SetResolution(int width, int height, bool fullScreen) override;
  Resolution currentResolution() const override;

  // Takes the SDL events queued now, as the platform-events step does.
  void PumpEvents();
  // Handlers see every pumped event after the window has acted on it.
  int AddEventHandler(EventHandler handler);
  void RemoveEventHandler(int handle);

  // Not owned; null to remove. The previous renderer gets OnContextLost.
  void SetFrameRenderer(IFrameRenderer* renderer);
  IFrameRenderer* frameRenderer() const { return renderer_; }
  const GraphicsContextInfo& contextInfo() const { return context_; }
  const WindowOptions& options() const { return options_; }
  bool minimized() const { return minimized_; }
  std::uint32_t sdlWindowId() const { return windowId_; }

  // Writes the next presented frame to a PNG file.
  void RequestScreenshot(std::string path, ScreenshotDone done = {});
  // Keeps the last presented frame and writes it to a PNG file at shutdown: the
  // picture the run ended on. Every frame is read back while this is set.
  void SetExitScreenshot(std::string path, ScreenshotDone done = {});
  // Reads the frame being rendered (call between the render step and the present).
  FrameImage ReadFrame() const;

private:
  explicit WindowService(const WindowOptions& options);
  void HandleEvent(const SDL_Event& e);
  void RefreshSize();
  void ClearToSky() const;

  struct PendingShot {
    std::string path;
    ScreenshotDone done;
  };

  WindowOptions options_;
  SDL_Window* window_ = nullptr;
  void* glContext_ = nullptr;  // SDL_GLContext
  std::uint32_t windowId_ = 0;
  bool videoStarted_ = false;
  GraphicsContextInfo context_;
  int drawableWidth_ = 0, drawableHeight_ = 0;
  bool minimized_ = false;
  bool rendered_ = false;  // a frame was drawn and awaits its present
  IFrameRenderer* renderer_ = nullptr;
  std::vector<std::pair<int, EventHandler>> handlers_;
  int nextHandler_ = 1;
  std::vector<PendingShot> shots_;
  PendingShot exitShot_;
  bool exitShotArmed_ = false;
  FrameImage lastFrame_;
};

}  // namespace fp

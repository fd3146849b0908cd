#include "engine/platform/WindowService.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/IFrameRenderer.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/gl/ResolvedCopy.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace fp {

const char* GraphicsApiName(GraphicsApi api) {
  return api == GraphicsApi::OpenGLES30 ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
}

const char* GlslVersionDirective(GraphicsApi api) {
  return api == GraphicsApi::OpenGLES30 ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                        : "#version 330 core\n";
}

namespace {
std::string GlString(GLenum name) {
  const GLubyte* s = glGetString(name);
  return s ? reinterpret_cast<const char*>(s) : "";
}

const char* Env(const char* name) {
  const char* v = SDL_getenv(name);
  return v && *v ? v : nullptr;
}

// True when a comma-separated driver list (as SDL_VIDEODRIVER takes) names `driver`.
bool ListNames(const char* list, std::string_view driver) {
  std::string_view rest = list ? list : "";
  while (!rest.empty()) {
    const size_t comma = rest.find(',');
    const std::string_view item = rest.substr(0, comma);
    if (item.size() == driver.size() && SDL_strncasecmp(item.data(), driver.data(), item.size()) == 0) return true;
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return false;
}

// Drivers that put nothing on any screen. SDL falls back to offscreen by itself
// when no X server or Wayland compositor answers; the others are only used when
// asked for.
bool ShowsNothing(const char* driver) {
  return driver && (SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0 ||
                    SDL_strcasecmp(driver, "evdev") == 0);
}

// libwayland finds its compositor through WAYLAND_SOCKET, an absolute
// WAYLAND_DISPLAY, or a socket in XDG_RUNTIME_DIR. With none of them it cannot
// connect, and says so on stderr every time SDL probes for Wayland.
bool WaylandCannotConnect() {
  if (Env("WAYLAND_SOCKET") || Env("XDG_RUNTIME_DIR")) return false;
  const char* display = Env("WAYLAND_DISPLAY");
  return !display || display[0] != '/';
}

// The drivers SDL would probe, in its order, less Wayland.
std::string DriversWithoutWayland() {
  std::string list;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* name = SDL_GetVideoDriver(i);
    if (!name || SDL_strcasecmp(name, "wayland") == 0) continue;
    if (!list.empty()) list += ',';
    list += name;
  }
  return list;
}

// What the environment offered, for the message that there is no display.
std::string DisplaysTried() {
  std::string x = Env("DISPLAY") ? std::string("DISPLAY \"") + Env("DISPLAY") + "\" does not answer" : "DISPLAY is not set";
  std::string wayland = Env("WAYLAND_DISPLAY")
                            ? std::string("WAYLAND_DISPLAY \"") + Env("WAYLAND_DISPLAY") + "\" does not answer"
                            : "WAYLAND_DISPLAY is not set";
  return x + "; " + wayland;
}

std::string MultisampleText(int asked, int got) {
  if (got > 1) return fmt::format("{}x multisampling{}", got, got != asked ? fmt::format(" ({}x asked for)", asked) : "");
  if (asked > 1) return fmt::format("no multisampling ({}x asked for; the context offers none)", asked);
  return "no multisampling";
}
}  // namespace

WindowService::WindowService(const WindowOptions& options) : options_(options) {}

std::unique_ptr<WindowService> WindowService::Open(const WindowOptions& options, std::string* error,
                                                   WindowFault* fault) {
  auto fail = [&](WindowFault kind, const std::string& why) -> std::unique_ptr<WindowService> {
    if (error) *error = why;
    if (fault) *fault = kind;
    return nullptr;
  };
  if (fault) *fault = WindowFault::None;
  // The Android back key then arrives as a key event (the input layer reads it as
  // Escape) instead of closing the activity.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // The drivers asked for (SDL_VIDEODRIVER, or a hint set by the program), read
  // before this function sets its own.
  const std::string asked = SDL_GetHint(SDL_HINT_VIDEODRIVER) ? SDL_GetHint(SDL_HINT_VIDEODRIVER) : "";
  const bool probeWithoutWayland = asked.empty() && WaylandCannotConnect();
  if (probeWithoutWayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, DriversWithoutWayland().c_str());
  const int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
  if (probeWithoutWayland) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (started != 0)
    return fail(WindowFault::VideoSystem, std::string("The video system could not start: ") + SDL_GetError());
  std::unique_ptr<WindowService> w(new WindowService(options));
  w->videoStarted_ = true;  // from here the destructor undoes what was made
  const char* driver = SDL_GetCurrentVideoDriver();
  if (ShowsNothing(driver) && !ListNames(asked.c_str(), driver))
    return fail(WindowFault::NoDisplay, "No display to open a window on (" + DisplaysTried() + ")");

  const bool es = options.api == GraphicsApi::OpenGLES30;
  // Attributes are process-wide in SDL: start from its defaults each time.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  if (!es) SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  // No alpha in the window: a compositor would show alpha left by blending as
  // see-through holes.
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // stencil-masked doors draw into the default framebuffer
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
  const int width = std::clamp(options.width, 1, 16384), height = std::clamp(options.height, 1, 16384);
  // The multisample format is chosen with the window (X11's visual, EGL's
  // config) or with the context (Wayland): when either cannot have it, both are
  // made again with half the samples, down to none.
  const int askedSamples = options.msaaSamples > 1 ? std::min(options.msaaSamples, 16) : 0;
  int samples = askedSamples;
  for (;;) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                  height, flags);
    if (w->window_) w->glContext_ = SDL_GL_CreateContext(w->window_);
    if (w->glContext_ || samples == 0) break;
    const int fewer = samples / 2 > 1 ? samples / 2 : 0;
    Log::Info("[INFO] [PLATFORM] No {} with {}x multisampling ({}); trying {}", w->window_ ? "GL context" : "window",
              samples, SDL_GetError(), fewer ? fmt::format("{}x", fewer) : std::string("without"));
    if (w->window_) SDL_DestroyWindow(w->window_);
    w->window_ = nullptr;
    samples = fewer;
  }
  if (!w->window_)
    return fail(WindowFault::Window, std::string("The window could not be created (video driver ") +
                                         (driver ? driver : "none") + "): " + SDL_GetError());
  w->windowId_ = SDL_GetWindowID(w->window_);
  if (!w->glContext_)
    return fail(WindowFault::Context, std::string("No ") + GraphicsApiName(options.api) + " context: " + SDL_GetError());
  SDL_GL_MakeCurrent(w->window_, w->glContext_);

  GraphicsContextInfo& c = w->context_;
  c.api = options.api;
  c.es = !epoxy_is_desktop_gl();
  c.version = GlString(GL_VERSION);
  c.renderer = GlString(GL_RENDERER);
  glGetIntegerv(GL_MAJOR_VERSION, &c.major);
  glGetIntegerv(GL_MINOR_VERSION, &c.minor);
  if (!c.es) {
    GLint mask = 0;
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &mask);
    c.coreProfile = (mask & GL_CONTEXT_CORE_PROFILE_BIT) != 0;
  }
  const bool versionOk = c.major > 3 || (c.major == 3 && c.minor >= (es ? 0 : 3));
  if (c.es != es || !versionOk || (!es && !c.coreProfile))
    return fail(WindowFault::Context,
                std::string("Asked for ") + GraphicsApiName(options.api) + " and got \"" + c.version + "\"");
  // What the default framebuffer has, which a driver may set apart from what was
  // asked. Reading it back (screenshots) gives the resolved picture.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  GLint gotSamples = 0, sampleBuffers = 0;
  glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
  glGetIntegerv(GL_SAMPLES, &gotSamples);
  c.samples = sampleBuffers > 0 && gotSamples > 1 ? gotSamples : 0;

  // Adaptive sync where the driver has it, plain vsync otherwise.
  if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  if (!options.vsync) SDL_GL_SetSwapInterval(0);
  w->RefreshSize();
  Log::Info("[INFO] [PLATFORM] Window {}x{} pixels, {}, {} on {} (video driver {})", w->drawableWidth_,
            w->drawableHeight_, MultisampleText(askedSamples, c.samples), c.version, c.renderer, driver);
  return w;
}

WindowService::~WindowService() {
  if (renderer_ && glContext_) {
    SDL_GL_MakeCurrent(window_, glContext_);
    IFrameRenderer* r = renderer_;
    renderer_ = nullptr;
    r->OnContextLost();
  }
  if (glContext_) SDL_GL_DeleteContext(glContext_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowService::RefreshSize() {
  SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
  drawableWidth_ = std::max(drawableWidth_, 1);
  drawableHeight_ = std::max(drawableHeight_, 1);
}

// ---- Events -------------------------------------------------------------------------

void WindowService::OnPlatformEvents() { PumpEvents(); }

void WindowService::PumpEvents() {
  SDL_Event e;
  // While minimised nothing is drawn: wait a little for an event instead of
  // spinning through empty frames.
  bool wait = minimized_;
  for (;;) {
    int got = wait ? SDL_WaitEventTimeout(&e, 100) : SDL_PollEvent(&e);
    wait = false;
    if (!got) break;
    HandleEvent(e);
    for (auto& [handle, handler] : handlers_) handler(e);
    if (e.type == SDL_DROPFILE || e.type == SDL_DROPTEXT) SDL_free(e.drop.file);
  }
}

void WindowService::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      // A quit already asked for keeps its exit code.
      if (!Engine::Current().app().quitRequested) Application::Quit(0);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      Application::NotifyPause(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      Application::NotifyPause(false);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.windowID != windowId_) break;
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: Application::NotifyFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: Application::NotifyFocus(false); break;
        case SDL_WINDOWEVENT_MINIMIZED:
          minimized_ = true;
          Application::NotifyPause(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          if (minimized_) {
            minimized_ = false;
            Application::NotifyPause(false);
          }
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: RefreshSize(); break;
        default: break;
      }
      break;
    case SDL_KEYDOWN:
      // F11 and Alt+Enter switch between windowed and full screen on desktops.
      if (!e.key.repeat && !Application::isMobilePlatform() &&
          (e.key.keysym.sym == SDLK_F11 || (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))))
        SetFullScreen(!fullScreen());
      break;
    default:
      break;
  }
}

int WindowService::AddEventHandler(EventHandler handler) {
  handlers_.emplace_back(nextHandler_, std::move(handler));
  return nextHandler_++;
}

void WindowService::RemoveEventHandler(int handle) {
  std::erase_if(handlers_, [&](const auto& h) { return h.first == handle; });
}

// ---- Rendering --------------------------------------------------------------------

void WindowService::SetFrameRenderer(IFrameRenderer* renderer) {
  if (renderer_ == renderer) return;
  if (renderer_) {
    SDL_GL_MakeCurrent(window_, glContext_);
    IFrameRenderer* old = renderer_;
    renderer_ = nullptr;
    old->OnContextLost();
  }
  renderer_ = renderer;
}

void WindowService::ClearToSky() const {
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  const Color& c = options_.clearColor;
  glClearColor(c.r, c.g, c.b, c.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void WindowService::OnRender() {
  if (minimized_) return;
  if (SDL_GL_GetCurrentContext() != glContext_) SDL_GL_MakeCurrent(window_, glContext_);
  RefreshSize();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, drawableWidth_, drawableHeight_);
  rendered_ = true;  // presented even when the renderer throws (the engine logs it)
  if (renderer_)
    renderer_->RenderFrame(drawableWidth_, drawableHeight_);
  else
    ClearToSky();
}


FrameImage WindowService::ReadFrame() const {
  const int w = drawableWidth_, h = drawableHeight_;
  std::vector<std::uint8_t> rows(size_t(w) * size_t(h) * 4);
  // The default read buffer is the one drawn into (back, or the only buffer of an
  // offscreen surface).
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  std::optional<gl::ResolvedCopy> resolved;
  if (context_.samples > 0) {
    resolved.emplace(w, h, context_.es, GL_BACK);
    if (resolved->error() != GL_NO_ERROR) {
      Log::Error("[ERROR] [PLATFORM] Resolving the multisampled frame failed (GL error 0x{:x})",
                 unsigned(resolved->error()));
      return {};
    }
  }
  glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glPixelStorei(GL_PACK_SKIP_ROWS, 0);
  glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  if (GLenum err = glGetError(); err != GL_NO_ERROR) {
    Log::Error("[ERROR] [PLATFORM] Reading the frame back failed (GL error 0x{:x})", unsigned(err));
    return {};
  }
  return FrameImage::FromBottomUp(w, h, rows.data());
}

void WindowService::OnFrameEnd() {
  if (!rendered_) return;
  rendered_ = false;
  if (!shots_.empty() || exitShotArmed_) {
    FrameImage frame = ReadFrame();
    std::vector<PendingShot> shots;
    shots.swap(shots_);
    for (PendingShot& s : shots) {
      std::string error;
      bool ok = !frame.rgba.empty() && frame.WritePng(s.path, &error);
      if (frame.rgba.empty()) error = s.path + ": the frame could not be read back";
      if (ok)
        Log::Info("[INFO] [PLATFORM] Screenshot {} ({}x{})", s.path, frame.width, frame.height);
      else
        Log::Error("[ERROR] [PLATFORM] Screenshot not written: {}", error);
      if (s.done) s.done(ok, error);
    }
    if (exitShotArmed_ && !frame.rgba.empty()) lastFrame_ = std::move(frame);
  }
  SDL_GL_SwapWindow(window_);
}

void WindowService::RequestScreenshot(std::string path, ScreenshotDone done) {
  shots_.push_back({std::move(path), std::move(done)});
}

void WindowService::SetExitScreenshot(std::string path, ScreenshotDone done) {
  exitShot_ = {std::move(path), std::move(done)};
  exitShotArmed_ = true;
}

void WindowService::OnShutdown() {
  if (exitShotArmed_) {
    exitShotArmed_ = false;
    std::string error;
    bool ok = false;
    if (lastFrame_.rgba.empty())
      error = exitShot_.path + ": no frame was presented";
    else
      ok = lastFrame_.WritePng(exitShot_.path, &error);
    if (ok)
      Log::Info("[INFO] [PLATFORM] Screenshot {} ({}x{})", exitShot_.path, lastFrame_.width, lastFrame_.height);
    else
      Log::Error("[ERROR] [PLATFORM] Screenshot not written: {}", error);
    if (exitShot_.done) exitShot_.done(ok, error);
    lastFrame_ = {};
  }
  // Renderers free their GL objects while the context still exists.
  SetFrameRenderer(nullptr);
}

// ---- Display ----------------------------------------------------------------------

float WindowService::dpi() const {
  float ddpi = 0;
  int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0) return 0;
  return ddpi;
}

bool WindowService::fullScreen() const {
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void WindowService::SetFullScreen(bool on) {
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    Log::Warning("[WARN] [PLATFORM] Switching full screen {} failed: {}", on ? "on" : "off", SDL_GetError());
  RefreshSize();
}

void WindowService::SetResolution(int width, int height, bool on) {
  SetFullScreen(on);
  if (on) return;
  // The window is sized in screen coordinates; scale so that the drawable gets the
  // asked pixels on high-DPI displays too.
  int pw = 0, ph = 0;
  SDL_GetWindowSize(window_, &pw, &ph);
  float sx = pw > 0 ? float(drawableWidth_) / float(pw) : 1.f;
  float sy = ph > 0 ? float(drawableHeight_) / float(ph) : 1.f;
  SDL_SetWindowSize(window_, std::max(1, int(float(width) / sx + 0.5f)), std::max(1, int(float(height) / sy + 0.5f)));
  RefreshSize();
}

Resolution WindowService::currentResolution() const {
  SDL_DisplayMode mode{};
  int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetDesktopDisplayMode(display, &mode) != 0) return {drawableWidth_, drawableHeight_, 0};
  return {mode.w, mode.h, mode.refresh_rate};
}

}  // namespace fp

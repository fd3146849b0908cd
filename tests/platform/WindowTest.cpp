// The window under SDL's offscreen video driver: real GL (Mesa) with no display.

#include "engine/core/Behaviour.h"
#include "engine/input/Input.h"
#include "engine/input/InputService.h"
#include "engine/platform/IFrameRenderer.h"
#include "engine/platform/Screen.h"
#include "engine/platform/WindowService.h"
#include "tests/support/TestWorld.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <dlfcn.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace fp::test {

// Records the application notifications it receives.
class AppRecorder : public Behaviour {
  FP_OBJECT(AppRecorder, Behaviour)
public:
  // Oldest first; a test clears it to drop whatever arrived before its own events.
  std::vector<std::string> calls;

protected:
  void OnApplicationFocus(bool focused) override { calls.push_back(focused ? "focus" : "unfocus"); }
  void OnApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
};

namespace {

// A folder of its own for each test, removed afterwards.
class Scratch {
public:
  // The process id keeps test processes that run at once apart. Inside one process every Scratch
  // has the same path, so one must be gone before the next is made.
  Scratch() : dir_(std::filesystem::temp_directory_path() / ("flagpeak-platform-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(dir_);
  }
  ~Scratch() {
    // The error_code overload reports a failed removal without throwing; an exception leaving a
    // destructor would end the process.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

private:
  std::filesystem::path dir_;
};

// Mesa's GL driver keeps a few allocations in its own globals for the life of the
// process, and SDL unloads it when video stops; LeakSanitizer then reports them as
// leaks of an unknown module. Keeping the loaded driver mapped lets it see they are
// still referenced.
void PinGlDriver() {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    // The path is the last field of a mapping and the fields before it hold no slash, so the first
    // slash is where it starts. RTLD_NOLOAD then opens the library only if it is already loaded,
    // and RTLD_NODELETE keeps it mapped after SDL closes its own handle.
    size_t path = line.find('/');
    if (path != std::string::npos && line.find("_dri.so") != std::string::npos)
      dlopen(line.substr(path).c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  }
}

// SDL picks its video driver when video starts: offscreen gives GL without a display.
WindowService* OpenWindow(TestWorld& world, WindowOptions options = {}) {
  // Has to come before Open, which starts video; the last argument replaces a value already in the
  // environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  options.vsync = false;
  std::string error;
  std::unique_ptr<WindowService> w = WindowService::Open(options, &error);
  // An EXPECT, because gtest's ASSERT macros can't be used in a function that returns a value. On
  // failure the caller gets null and stops at its own ASSERT_TRUE.
  EXPECT_TRUE(w) << error;
  // Only after Open is the driver among the process's mappings, so pinning it earlier would find
  // nothing.
  PinGlDriver();
  // Ownership moves to the engine, and the pointer returned is only borrowed: closing the window
  // is a matter of letting the TestWorld go out of scope.
  return w ? world.engine().AddService(std::move(w)) : nullptr;
}

struct Png {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
  std::array<int, 3> At(int x, int y) const {  // from the top-left corner
    // Four bytes a pixel, rows from the top: At(31, 0) in an image 32 wide starts at byte 124. x
    // and y must lie inside the image, since nothing checks them here.
    const unsigned char* p = &rgba[(size_t(y) * width + x) * 4];
    return {p[0], p[1], p[2]};
  }
};

Png ReadPng(const std::string& path) {
  Png png;
  int channels = 0;
  // The final 4 asks for RGBA whatever the file holds, so the copy below can count on four bytes a
  // pixel; channels receives the file's own number.
  unsigned char* data = stbi_load(path.c_str(), &png.width, &png.height, &channels, 4);
  // A file that can't be read gives a 0 x 0 image, which the callers' size assertions catch before
  // they look at pixels.
  if (!data) return png;
  png.rgba.assign(data, data + size_t(png.width) * png.height * 4);
  stbi_image_free(data);
  return png;
}

std::array<int, 3> Bytes(const Color& c) {
  // Adding a half before the cut rounds to the nearest byte: 0.6 gives 153.5 and so 153.
  return {int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f)};
}

void ExpectNear(std::array<int, 3> got, std::array<int, 3> want, const std::string& where) {
  // One step of tolerance, because a colour can fall between two bytes: 0.1 * 255 is 25.5, which a
  // driver may store as 25 or 26.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1) << where << " channel " << i;
}

// Clears to one colour, then a red rectangle through the scissor, in GL's
// bottom-up pixel coordinates.
class ScissorRenderer final : public IFrameRenderer {
public:
  // Covers columns 8..23 and, counted from the bottom, rows 4..11. It is off centre in height, so
  // a flipped picture can be told from an upright one.
  static constexpr int kX = 8, kY = 4, kW = 16, kH = 8;
  // Public and not constant, so that a test can give each frame its own colour.
  Color background{0.1f, 0.2f, 0.6f, 1};
  int frames = 0, lastWidth = 0, lastHeight = 0, contextsLost = 0;

  void RenderFrame(int w, int h) override {
    ++frames;
    lastWidth = w;
    lastHeight = h;
    glClearColor(background.r, background.g, background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // glClear obeys the scissor, so the second clear paints only the rectangle. The test must be
    // switched off again, or the next frame's background clear would be confined to it too.
    glEnable(GL_SCISSOR_TEST);
    glScissor(kX, kY, kW, kH);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
  }
  void OnContextLost() override { ++contextsLost; }
};

// A white triangle with slanted edges on black, drawn with its own tiny program.
class TriangleRenderer final : public IFrameRenderer {
public:
  explicit TriangleRenderer(GraphicsApi api) : api_(api) {}
  void RenderFrame(int, int) override {
    // GL objects can only be made with a context current, which holds here but not in the
    // constructor. A program_ of 0 means not built yet.
    if (!program_) Build();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(program_);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glUseProgram(0);
  }
  // Runs while the context still exists, so the deletes reach it. GL ignores the name 0, which
  // covers a renderer that never drew, and the zeros set at the end make a later RenderFrame build
  // everything again.
  void OnContextLost() override {
    glDeleteProgram(program_);
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
    program_ = buffer_ = vao_ = 0;
  }

private:
  void Compile(GLenum kind, const char* body) {
    // The version directive has to be the first thing in a GLSL source, so it goes in front and
    // the bodies leave it out.
    std::string src = std::string(GlslVersionDirective(api_)) + body;
    const char* text = src.c_str();
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    glAttachShader(program_, s);
    // The shader is still attached, so this only marks it; GL frees it together with the program.
    glDeleteShader(s);
  }
  void Build() {
    program_ = glCreateProgram();
    // Location 0 is the attribute that the vertex array below enables and points at the buffer.
    Compile(GL_VERTEX_SHADER, "layout(location = 0) in vec2 p;\nvoid main() { gl_Position = vec4(p, 0.0, 1.0); }\n");
    Compile(GL_FRAGMENT_SHADER, "out vec4 color;\nvoid main() { color = vec4(1.0); }\n");
    glLinkProgram(program_);
    // In clip space, where the whole picture has area 4. The triangle's area is about 1.2, or 30 %
    // of the pixels, and none of its sides runs along a row or column, so each one cuts through
    // pixels.
    const float corners[] = {-0.8f, -0.7f, 0.9f, -0.3f, -0.2f, 0.85f};
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // Records the buffer bound at this moment in the vertex array, so both must be bound before
    // it. Stride 0 means the pairs of floats are tightly packed.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
  }
  GraphicsApi api_;
  GLuint program_ = 0, buffer_ = 0, vao_ = 0;
};

const GraphicsApi kApis[] = {GraphicsApi::OpenGL33Core, GraphicsApi::OpenGLES30};

}  // namespace

TEST(Window, OpensBothContextKindsWithTheirShaderDialect) {
  for (GraphicsApi api : kApis) {
    SCOPED_TRACE(GraphicsApiName(api));
    TestWorld world;
    WindowOptions o;
    o.api = api;
    o.width = 64;
    o.height = 48;
    WindowService* w = OpenWindow(world, o);
    ASSERT_TRUE(w);
    const GraphicsContextInfo& c = w->contextInfo();
    if (api == GraphicsApi::OpenGLES30) {
      EXPECT_TRUE(c.es) << c.version;
      // A driver may answer with a newer version than the one asked for, so this is a lower bound;
      // on desktop GL 4.1 passes as well, and 3.2 does not.
      EXPECT_GE(c.major, 3);
    } else {
      EXPECT_FALSE(c.es) << c.version;
      EXPECT_TRUE(c.coreProfile);
      EXPECT_TRUE(c.major > 3 || (c.major == 3 && c.minor >= 3)) << c.version;
    }
    EXPECT_EQ(Screen::width(), 64);
    EXPECT_EQ(Screen::height(), 48);
    EXPECT_LE(Screen::dpi(), 0.f);  // the offscreen driver cannot tell
    EXPECT_TRUE(world.log().Contains("[INFO] [PLATFORM] Window 64x48 pixels"));

    // The version directive is what this context's compiler accepts.
    std::string src = std::string(GlslVersionDirective(api)) + "out vec4 color;\nvoid main() { color = vec4(1.0); }\n";
    const char* text = src.c_str();
    // Needs the window's context to be current on this thread, which is how Open leaves it.
    GLuint shader = glCreateShader(GL_FRAGMENT_SHADER);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    char log[512] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    EXPECT_TRUE(ok) << log;
    glDeleteShader(shader);
  }
}

TEST(Window, ScreenshotsShowTheSkyAndKeepTheFrameUpright) {
  for (GraphicsApi api : kApis) {
    SCOPED_TRACE(GraphicsApiName(api));
    // Declared outside the world's scope because the window calls OnContextLost on it while the
    // world is being torn down.
    ScissorRenderer renderer;
    Scratch scratch;
    const std::string sky = scratch.Path("sky.png"), drawn = scratch.Path("drawn.png");
    {
      TestWorld world;
      WindowOptions o;
      o.api = api;
      o.width = 64;
      o.height = 48;
      WindowService* w = OpenWindow(world, o);
      ASSERT_TRUE(w);
      bool skyOk = false;
      // No renderer is set yet, so this picture holds just the window's clear colour. The callback
      // writes to a local by reference, which is fine as it runs inside the Step below.
      w->RequestScreenshot(sky, [&](bool ok, const std::string& error) { skyOk = ok && error.empty(); });
      world.Step();
      EXPECT_TRUE(skyOk);

      // Set only after the first Step, which is why the renderer counts one frame and not two.
      w->SetFrameRenderer(&renderer);
      w->RequestScreenshot(drawn);
      world.Step();
      EXPECT_EQ(renderer.frames, 1);
      EXPECT_EQ(renderer.lastWidth, 64);
      EXPECT_EQ(renderer.lastHeight, 48);
      EXPECT_EQ(renderer.contextsLost, 0);
    }
    EXPECT_EQ(renderer.contextsLost, 1);  // told while the context still existed

    Png a = ReadPng(sky);
    ASSERT_EQ(a.width, 64);
    ASSERT_EQ(a.height, 48);
    ExpectNear(a.At(0, 0), Bytes(WindowOptions{}.clearColor), "sky top-left");
    ExpectNear(a.At(63, 47), Bytes(WindowOptions{}.clearColor), "sky bottom-right");

    Png b = ReadPng(drawn);
    ASSERT_EQ(b.height, 48);
    // GL rows count from the bottom: the rectangle's rows 4..11 are image rows 36..43.
    const int top = 48 - (ScissorRenderer::kY + ScissorRenderer::kH), bottom = 48 - 1 - ScissorRenderer::kY;
    ExpectNear(b.At(ScissorRenderer::kX, top), {255, 0, 0}, "rectangle's top-left");
    ExpectNear(b.At(ScissorRenderer::kX + ScissorRenderer::kW - 1, bottom), {255, 0, 0}, "rectangle's bottom-right");
    // One row outside the rectangle on either side, rows 35 and 44, so an offset of a single row
    // shows up.
    ExpectNear(b.At(ScissorRenderer::kX, top - 1), Bytes(renderer.background), "above the rectangle");
    ExpectNear(b.At(ScissorRenderer::kX, bottom + 1), Bytes(renderer.background), "below the rectangle");
    // Image row 4 is GL row 43, which is background. If the rows were saved in GL's order, the red
    // rectangle would be found here.
    ExpectNear(b.At(ScissorRenderer::kX, ScissorRenderer::kY), Bytes(renderer.background), "where a flip would put it");
    EXPECT_EQ(b.rgba[3], 255);  // opaque
  }
}

// With multisampling the screenshot holds the resolved picture: pixels the
// triangle's edges cross are partly covered and come out grey. Without it every
// pixel is the triangle's white or the background's black.
TEST(Window, MultisamplingSmoothsEdgesInScreenshots) {
  for (GraphicsApi api : kApis) {
    for (int samples : {4, 0}) {
      SCOPED_TRACE(std::string(GraphicsApiName(api)) + ", " + std::to_string(samples) + " samples");
      Scratch scratch;
      const std::string path = scratch.Path("edges.png");
      TriangleRenderer renderer(api);
      {
        TestWorld world;
        WindowOptions o;
        o.api = api;
        o.width = 160;
        o.height = 120;
        o.msaaSamples = samples;
        WindowService* w = OpenWindow(world, o);
        ASSERT_TRUE(w);
        // Exact, not a lower bound: both kinds of context must really deliver the 4 samples, or
        // the grey count below would mean nothing.
        EXPECT_EQ(w->contextInfo().samples, samples);
        EXPECT_TRUE(world.log().Contains(samples ? "4x multisampling" : "no multisampling")) << samples;
        w->SetFrameRenderer(&renderer);
        w->RequestScreenshot(path);
        world.Step();
      }
      Png png = ReadPng(path);
      ASSERT_EQ(png.width, 160);
      int white = 0, grey = 0;
      for (int y = 0; y < png.height; ++y)
        for (int x = 0; x < png.width; ++x) {
          // Red alone is enough, as the picture only holds white, black and mixtures of the two.
          const int v = png.At(x, y)[0];
          white += v == 255;
          grey += v > 0 && v < 255;
        }
      // The threshold is 4800 pixels; the triangle covers about 5700 of the 19200.
      EXPECT_GT(white, 160 * 120 / 4);  // the triangle is there
      if (samples)
        EXPECT_GT(grey, 150) << "edges of about 400 pixels";
      else
        EXPECT_EQ(grey, 0);
    }
  }
}

TEST(Window, MultisamplingFallsBackToWhatTheContextOffers) {
  // 16 samples is more than most drivers (Mesa's software renderer: 4) offer;
  // the window is then made with half as many until one works.
  TestWorld world;
  WindowOptions o;
  o.width = 32;
  o.height = 24;
  o.msaaSamples = 16;
  WindowService* w = OpenWindow(world, o);
  ASSERT_TRUE(w);
  const int got = w->contextInfo().samples;
  // The values that halving from 16 can reach. A single sample is no multisampling, so 1 is not
  // among them.
  EXPECT_TRUE(got == 16 || got == 8 || got == 4 || got == 2 || got == 0) << got;
  // A driver that grants all 16 has nothing to report, so the messages are required only after a
  // fallback.
  if (got < 16) {
    EXPECT_TRUE(world.log().Contains("with 16x multisampling"));
    EXPECT_TRUE(world.log().Contains("(16x asked for"));
  }
  // Starts at 0 so that a failed query leaves a defined value, with which only a window without
  // multisampling passes.
  GLint max = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &max);
  EXPECT_LE(got, std::max(max, 0));
}

TEST(Window, ExitScreenshotIsTheLastPresentedFrame) {
  Scratch scratch;
  const std::string path = scratch.Path("exit.png");
  ScissorRenderer renderer;
  // Outside the world's scope, since the callback fills them in while the world is being
  // destroyed.
  bool done = false, ok = false;
  {
    TestWorld world;
    WindowOptions o;
    o.width = 32;
    o.height = 24;
    WindowService* w = OpenWindow(world, o);
    ASSERT_TRUE(w);
    w->SetFrameRenderer(&renderer);
    w->SetExitScreenshot(path, [&](bool good, const std::string&) { done = true, ok = good; });
    // Green for the first frame and blue for the second, so the colour in the file tells which
    // frame was kept.
    renderer.background = {0, 1, 0, 1};
    world.Step();
    renderer.background = {0, 0, 1, 1};
    world.Step();
    EXPECT_FALSE(done);  // written at shutdown, not before
  }
  EXPECT_TRUE(done && ok);
  Png png = ReadPng(path);
  ASSERT_EQ(png.width, 32);
  // The top right corner, clear of the red rectangle, which ends at column 23.
  ExpectNear(png.At(31, 0), {0, 0, 255}, "last frame's background");

  // A run that never presented reports it instead of writing something else.
  std::string error;
  {
    TestWorld world;
    WindowService* w = OpenWindow(world);
    ASSERT_TRUE(w);
    // ok is still true from the first half, so the false expected below can only come from this
    // callback.
    w->SetExitScreenshot(scratch.Path("never.png"), [&](bool good, const std::string& e) { ok = good, error = e; });
  }
  EXPECT_FALSE(ok);
  EXPECT_NE(error.find("never.png: no frame was presented"), std::string::npos) << error;
}

TEST(Window, WindowEventsBecomeApplicationNotifications) {
  TestWorld world;
  world.AddScene("S");
  ASSERT_TRUE(world.Start());
  WindowService* w = OpenWindow(world);
  ASSERT_TRUE(w);
  AppRecorder* rec = world.Spawn<AppRecorder>();
  std::vector<Uint32> forwarded;
  w->AddEventHandler([&](const SDL_Event& e) { forwarded.push_back(e.type); });
  world.Step();  // whatever the driver announced at creation
  rec->calls.clear();
  forwarded.clear();

  // An ASSERT in here leaves the lambda, not the test. SDL_PushEvent returns 1 when the event was
  // queued, 0 when a filter dropped it and a negative number on error.
  auto push = [&](Uint8 what, Uint32 windowId) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = windowId;
    e.window.event = what;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  };
  // Both are queued before one Step, so this also checks that they are handled in the order they
  // came.
  push(SDL_WINDOWEVENT_FOCUS_LOST, w->sdlWindowId());
  push(SDL_WINDOWEVENT_MINIMIZED, w->sdlWindowId());
  world.Step();
  EXPECT_EQ(rec->calls, (std::vector<std::string>{"unfocus", "pause"}));
  EXPECT_TRUE(w->minimized());
  EXPECT_TRUE(world.engine().app().paused);

  // If the window id were not compared, a "focus" would be recorded ahead of "resume".
  push(SDL_WINDOWEVENT_FOCUS_GAINED, w->sdlWindowId() + 1000);  // another window's: ignored
  push(SDL_WINDOWEVENT_RESTORED, w->sdlWindowId());
  push(SDL_WINDOWEVENT_FOCUS_GAINED, w->sdlWindowId());
  world.Step();
  EXPECT_EQ(rec->calls, (std::vector<std::string>{"unfocus", "pause", "resume", "focus"}));
  EXPECT_FALSE(w->minimized());

  // Android's background and foreground are the same pause.
  SDL_Event bg{};
  // This one belongs to the application and not to a window, so it carries no window id.
  bg.type = SDL_APP_WILLENTERBACKGROUND;
  SDL_PushEvent(&bg);
  world.Step();
  bg.type = SDL_APP_DIDENTERFOREGROUND;
  SDL_PushEvent(&bg);
  world.Step();
  EXPECT_EQ(rec->calls, (std::vector<std::string>{"unfocus", "pause", "resume", "focus", "pause", "resume"}));

  // Handlers see every pumped event, in order.
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_a;
  SDL_PushEvent(&key);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // The quit event that follows in the same frame must not replace this code with its own 0.
  Application::Quit(3);  // asked for earlier, with its own exit code
  SDL_PushEvent(&quit);
  world.Step();
  EXPECT_NE(std::find(forwarded.begin(), forwarded.end(), Uint32(SDL_WINDOWEVENT)), forwarded.end());
  auto k = std::find(forwarded.begin(), forwarded.end(), Uint32(SDL_KEYDOWN));
  ASSERT_NE(k, forwarded.end());
  // The search starts at the key event, so finding the quit here proves that it came later.
  EXPECT_NE(std::find(k, forwarded.end(), Uint32(SDL_QUIT)), forwarded.end());
  EXPECT_TRUE(world.engine().app().quitRequested);
  EXPECT_EQ(world.engine().app().exitCode, 3);
}

TEST(Window, PumpedEventsReachInputInTheSameFrame) {
  TestWorld world;
  WindowOptions o;
  o.width = 64;
  o.height = 48;
  WindowService* w = OpenWindow(world, o);
  ASSERT_TRUE(w);
  // As the executable wires them: the input service after the window, fed by its pump.
  InputOptions io;
  io.settingsResource = "";
  InputService& input = InputService::Install(world.engine(), io);
  w->AddEventHandler([&input](const SDL_Event& e) { input.Enqueue(e); });

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&key);
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.windowID = w->sdlWindowId();
  move.motion.x = 3;
  move.motion.y = 0;
  SDL_PushEvent(&move);
  // A single Step: events pumped only after input had been updated would not show until the frame
  // after.
  world.Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_EQ(Input::mousePosition(), Vector2(3, 47));  // the window's top row, counted from its bottom
}

TEST(Window, QuitEventEndsTheRun) {
  TestWorld world;
  world.AddScene("S");
  ASSERT_TRUE(world.Start());
  WindowService* w = OpenWindow(world);
  ASSERT_TRUE(w);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  // The quit event is pumped in the first frame, so the run ends after 1 of the 100 allowed.
  EXPECT_EQ(world.engine().Run(100), 1);
  EXPECT_EQ(world.engine().app().exitCode, 0);
}

TEST(Window, ResolutionAndFullScreen) {
  TestWorld world;
  WindowOptions o;
  o.width = 64;
  o.height = 48;
  WindowService* w = OpenWindow(world, o);
  ASSERT_TRUE(w);
  // The new size is read back with no Step in between, so the change has to take effect within the
  // call.
  Screen::SetResolution(100, 80, false);
  EXPECT_EQ(Screen::width(), 100);
  EXPECT_EQ(Screen::height(), 80);
  EXPECT_FALSE(Screen::fullScreen());

  Screen::SetFullScreen(true);
  EXPECT_TRUE(Screen::fullScreen());
  // Asked for at run time, because the size of the desktop depends on the driver; full screen has
  // to match it.
  Resolution desktop = Screen::currentResolution();
  EXPECT_EQ(Screen::width(), desktop.width);
  EXPECT_EQ(Screen::height(), desktop.height);

  // F11 switches back, as on any desktop.
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_F11;
  SDL_PushEvent(&key);
  world.Step();
  EXPECT_FALSE(Screen::fullScreen());
}

TEST(Screen, WithoutADisplayReportsTheHeadlessScreen) {
  TestWorld world;
  // No window is opened here, so these are the values Screen gives when no service supplies a
  // size.
  EXPECT_EQ(Screen::width(), 1280);
  EXPECT_EQ(Screen::height(), 720);
  EXPECT_LE(Screen::dpi(), 0.f);
}

TEST(FrameImage, WritingToAMissingFolderFailsNamingTheFile) {
  std::vector<std::uint8_t> rows(2 * 2 * 4, 200);
  FrameImage img = FrameImage::FromBottomUp(2, 2, rows.data());
  std::string error;
  EXPECT_FALSE(img.WritePng("/nonexistent-folder/shot.png", &error));
  EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos) << error;
  Scratch scratch;
  // The folder exists this time, so the failure comes from the image having no pixels.
  EXPECT_FALSE(FrameImage{}.WritePng(scratch.Path("empty.png"), &error));
}

}  // namespace fp::test

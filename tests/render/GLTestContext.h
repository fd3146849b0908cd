#pragma once
// A real GL context for pixel tests, without a display: an SDL window on the
// "offscreen" video driver (Mesa over EGL). Desktop GL 3.3 core, or ES 3.0 to keep
// the phone path honest. The window's framebuffer has depth and an 8-bit stencil.
// One window per API lives for the whole test program (made on first use, made
// current by each Use): bringing EGL up and down per test is slow, and Mesa keeps
// driver allocations that would read as leaks once its driver is unloaded.

#include <string>

struct SDL_Window;

namespace fp::test {

class GLTestContext {
public:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 720;

  // The program's window for that API, current on return. Check ok().
  static GLTestContext& Use(bool es);

  bool ok() const { return context_ != nullptr; }
  const std::string& error() const { return error_; }
  void Swap();

private:
  explicit GLTestContext(bool es);
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::string error_;
};

}  // namespace fp::test

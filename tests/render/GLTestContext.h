#pragma once
// A real GL context for pixel tests, without a display: an SDL window on the
// "offscreen" video driver (Mesa over EGL). Desktop GL 3.3 core, or ES 3.0 to keep
// the phone path honest. The window's framebuffer has depth and an 8-bit stencil,
// and multisampling when asked for. One window per API and sample count lives for
// the whole test program (made on first use, made current by each Use): bringing
// EGL up and down per test is slow, and Mesa keeps driver allocations that would
// read as leaks once its driver is unloaded.

#include <string>

struct SDL_Window;

namespace fp::test {

class GLTestContext {
public:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 720;

  // The program's window for that API and samples per pixel (0: none), current
  // on return. Check ok(); samples() is what the driver gave.
  static GLTestContext& Use(bool es, int samples = 0);

  bool ok() const { return context_ != nullptr; }
  const std::string& error() const { return error_; }
  int samples() const { return samples_; }
  void Swap();

private:
  GLTestContext(bool es, int samples);
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::string error_;
  int samples_ = 0;
};

}  // namespace fp::test

/*
 * Builds hidden SDL windows with their GL contexts, one per pair of API and sample count, and
 * hands them out current. The constructor stops at the first SDL failure, leaving the reason in
 * error_ and context_ null. Use stores such an entry like any other, so later calls return the
 * same error without trying again.
 */
#include "tests/render/GLTestContext.h"

#include <SDL.h>

#include <cstdlib>
#include <map>
#include <utility>

namespace fp::test {

GLTestContext& GLTestContext::Use(bool es, int samples) {
  // Deliberately never destroyed: see the header.
  // The table too: a static map would be destroyed at exit, before the leak
  // checker looks, and the contexts would then read as leaked.
  static auto* windows = new std::map<std::pair<bool, int>, GLTestContext*>();
  GLTestContext*& slot = (*windows)[{es, samples}];
  if (!slot) slot = new GLTestContext(es, samples);
  if (slot->ok()) SDL_GL_MakeCurrent(slot->window_, slot->context_);
  return *slot;
}

GLTestContext::GLTestContext(bool es, int samples) {
  // SDL reads this when video starts, so it must be set first; the 1 overwrites an existing value.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error_ = std::string("SDL video: ") + SDL_GetError();
    return;
  }
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
  window_ = SDL_CreateWindow("render test", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!window_) {
    error_ = std::string("SDL window: ") + SDL_GetError();
    return;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error_ = std::string("GL context: ") + SDL_GetError();
    return;
  }
  SDL_GL_SetSwapInterval(0);
  // The driver may grant another count than requested, so the real one is read from the context
  // just made current.
  SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples_);
}

void GLTestContext::Swap() {
  if (window_) SDL_GL_SwapWindow(window_);
}

}  // namespace fp::test

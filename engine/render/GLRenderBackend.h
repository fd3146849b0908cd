#pragma once
// The OpenGL backend (3.3 core, or ES 3.0: the same code and shaders). It draws
// into whatever context and framebuffer are current when the frame executes;
// the window (or a test) owns the context. Shaders compile on first use from
// their GLSL file with the version line of the context prepended.

#include "engine/render/RenderBackend.h"

#include <memory>

namespace fp {

std::unique_ptr<RenderBackend> CreateGLRenderBackend();

}  // namespace fp

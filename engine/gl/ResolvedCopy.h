#pragma once
// Header-only, for the engine's GL code (the window's screenshots in platform,
// the renderer's read-back in render; neither module depends on the other).
// Include it from .cpp files only, after <epoxy/gl.h>.
//
// A single-sampled copy of the bound read framebuffer, made by the blit that
// resolves its samples, and bound for reading while it lives. Reading a
// multisampled framebuffer straight back is not resolved by every driver:
// Mesa's software renderer returns one sample per pixel, the jagged picture,
// though the window shows the smooth one.

#include <epoxy/gl.h>

namespace fp::gl {

class ResolvedCopy {
public:
  // `attachment`: the read framebuffer's colour attachment (GL_BACK for a
  // window's own framebuffer), asked for its format on OpenGL ES.
  ResolvedCopy(int w, int h, bool es, GLenum attachment) {
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previousRead_);
    GLint draw = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
    // OpenGL ES resolves only into the very format of the source: 8-bit RGB,
    // with alpha when the source has it.
    GLenum format = GL_RGBA8;
    if (es) {
      GLint alpha = 0;
      glGetFramebufferAttachmentParameteriv(GL_READ_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE,
                                            &alpha);
      format = alpha > 0 ? GL_RGBA8 : GL_RGB8;
    }
    while (glGetError() != GL_NO_ERROR) {
    }
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, format, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glDisable(GL_SCISSOR_TEST);  // a blit is scissored too
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    error_ = glGetError();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw));
    if (error_ == GL_NO_ERROR) glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  }
  // Puts the read binding back as it was.
  ~ResolvedCopy() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previousRead_));
    glDeleteFramebuffers(1, &fbo_);
    glDeleteRenderbuffers(1, &color_);
  }
  ResolvedCopy(const ResolvedCopy&) = delete;
  ResolvedCopy& operator=(const ResolvedCopy&) = delete;
  GLenum error() const { return error_; }

private:
  GLuint fbo_ = 0, color_ = 0;
  GLint previousRead_ = 0;
  GLenum error_ = GL_NO_ERROR;
};

}  // namespace fp::gl

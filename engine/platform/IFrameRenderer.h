#pragma once
// The seam between the window and the renderer. The renderer registers itself with
// WindowService::SetFrameRenderer; the window then calls it once per frame at the
// render step, and presents the result at the end of the frame.

namespace fp {

class IFrameRenderer {
public:
  virtual ~IFrameRenderer() = default;

  // Draws the frame into the window's default framebuffer. On entry the window's
  // GL context is current, framebuffer 0 is bound and the viewport covers the
  // whole drawable: widthPx x heightPx pixels, origin at the bottom left. Whatever
  // is in the framebuffer when the frame ends is what is presented and what
  // screenshots capture.
  virtual void RenderFrame(int widthPx, int heightPx) = 0;

  // The context is about to be destroyed (shutdown or window closed) and is still
  // current: release GL objects now. No call follows unless the renderer is
  // registered again.
  virtual void OnContextLost() {}
};

}  // namespace fp

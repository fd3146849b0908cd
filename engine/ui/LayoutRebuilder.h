#pragma once
// Runs the layout controllers (layout groups, size and aspect fitters) over a
// rect and everything below it:
//   1. every layout element calculates its horizontal inputs, children first;
//   2. controllers set horizontal sizes and positions, parents first (a rect's own
//      fitters before its group);
//   3. and 4. the same for the vertical axis (a wrapped text's height can then
//      follow the width it was given).
// Rects below are laid out again from their anchors after each axis, so what a
// controller reads is current.
//
// `ForceRebuildLayoutImmediate` does it now (read the sizes right after adding
// children). `MarkLayoutForRebuild` asks for it at the frame's layout pass (the
// event system's UI step and the render step), for the outermost rect of the chain
// of layout groups above, so a child's change reaches every group it affects.
// Controllers also rebuild by themselves at that pass when their rect's size or
// their set of children (added, removed, activated, resized) has changed; texts and
// images mark when their text or sprite changes.

#include "engine/core/Ref.h"

namespace fp {

class Component;
class RectTransform;

class LayoutRebuilder {
public:
  static void ForceRebuildLayoutImmediate(RectTransform* rt);
  static void MarkLayoutForRebuild(RectTransform* rt);
  // Whether a rebuild of `rt`'s layout root is pending.
  static bool IsMarked(const RectTransform* rt);

  // The frame's pass: every marked or changed layout, then forgets the marks.
  // CanvasUpdate calls it after laying the canvases out.
  static void RebuildPending();

  // Controllers register while enabled, so the pass can notice their changes.
  static void Track(Component* controller);
  static void Untrack(Component* controller);
};

}  // namespace fp

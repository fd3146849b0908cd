#pragma once
// What a rect asks of a layout along an axis (0 x, 1 y), from the layout elements
// on its object (images, texts, layout elements, nested groups): per value, the
// highest-priority element with an opinion (>= 0) wins, ties take the largest;
// none: 0. Preferred is never below min. Reads the inputs as last calculated.

namespace fp {

class RectTransform;

class LayoutUtility {
public:
  static float GetMinSize(const RectTransform* rt, int axis);
  static float GetPreferredSize(const RectTransform* rt, int axis);
  static float GetFlexibleSize(const RectTransform* rt, int axis);
};

}  // namespace fp

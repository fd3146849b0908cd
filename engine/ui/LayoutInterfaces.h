#pragma once
// The layout interfaces. Kept in one header: each is a few lines, and the layout
// pieces always use them together.
//
// - ILayoutElement: what an element asks of a layout, per axis: its minimum,
//   preferred and flexible size (-1: no opinion). Layout asks the horizontal
//   inputs of the children before the parent's, then the vertical ones, so a
//   wrapped text's height can follow its width.
// - ILayoutController: sets rects; ILayoutGroup ones drive their children,
//   ILayoutSelfController ones their own rect. Horizontal sizes and positions
//   are all set before any vertical calculation.
// - ILayoutIgnorer: an element the parent group leaves alone.

namespace fp {

class ILayoutElement {
public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float minWidth() const { return -1; }
  virtual float preferredWidth() const { return -1; }
  virtual float flexibleWidth() const { return -1; }
  virtual float minHeight() const { return -1; }
  virtual float preferredHeight() const { return -1; }
  virtual float flexibleHeight() const { return -1; }
  // Among an object's elements the highest priority with an opinion wins.
  virtual int layoutPriority() const { return 0; }
};

class ILayoutController {
public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

class ILayoutGroup : public ILayoutController {};
class ILayoutSelfController : public ILayoutController {};

class ILayoutIgnorer {
public:
  virtual ~ILayoutIgnorer() = default;
  virtual bool ignoreLayout() const = 0;
};

}  // namespace fp

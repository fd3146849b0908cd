#pragma once
// Authored layout sizes for a rect: each of min, preferred and flexible per axis
// overrides what the object's other elements say when set (>= 0; -1 leaves it to
// them), at priority 1 (images, texts and groups speak at 0). `ignoreLayout`
// takes the rect out of its parent's layout group altogether.

#include "engine/core/Behaviour.h"
#include "engine/ui/LayoutInterfaces.h"

namespace fp {

class LayoutElement final : public Behaviour, public ILayoutElement, public ILayoutIgnorer {
  FP_OBJECT(LayoutElement, Behaviour)
public:
  bool ignoreLayout() const override { return m_IgnoreLayout; }
  void SetIgnoreLayout(bool v) { Set(m_IgnoreLayout, v); }
  float minWidth() const override { return m_MinWidth; }
  float minHeight() const override { return m_MinHeight; }
  float preferredWidth() const override { return m_PreferredWidth; }
  float preferredHeight() const override { return m_PreferredHeight; }
  float flexibleWidth() const override { return m_FlexibleWidth; }
  float flexibleHeight() const override { return m_FlexibleHeight; }
  int layoutPriority() const override { return m_LayoutPriority; }
  void SetMinWidth(float v) { Set(m_MinWidth, v); }
  void SetMinHeight(float v) { Set(m_MinHeight, v); }
  void SetPreferredWidth(float v) { Set(m_PreferredWidth, v); }
  void SetPreferredHeight(float v) { Set(m_PreferredHeight, v); }
  void SetFlexibleWidth(float v) { Set(m_FlexibleWidth, v); }
  void SetFlexibleHeight(float v) { Set(m_FlexibleHeight, v); }
  void SetLayoutPriority(int v) { Set(m_LayoutPriority, v); }

  static void Reflect(TypeBuilder<LayoutElement>& t);

protected:
  void OnEnable() override { Changed(); }
  void OnDisable() override { Changed(); }

private:
  template <class V>
  void Set(V& field, V v) {
    if (field == v) return;
    field = v;
    Changed();
  }
  void Changed();

  bool m_IgnoreLayout = false;
  float m_MinWidth = -1, m_MinHeight = -1, m_PreferredWidth = -1, m_PreferredHeight = -1;
  float m_FlexibleWidth = -1, m_FlexibleHeight = -1;
  int m_LayoutPriority = 1;
};

}  // namespace fp

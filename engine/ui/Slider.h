#pragma once
// A value between `minValue` and `maxValue` (whole numbers only when
// `wholeNumbers`), shown by the fill rect (stretched from the start to the value,
// or, when the fill is a filled image, its fill amount) and the handle rect (placed
// at the value) along `direction`. A press on the track jumps the value to the
// pointer; a press on the handle keeps its grip; a drag follows the pointer. A
// move along the slider's axis steps by a tenth of the range (1 with whole
// numbers); other moves navigate. Changes report the new value to
// `onValueChanged` (authored calls) and `valueChanged` (run-time callbacks).

#include "engine/assets/ActionList.h"
#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace fp {

class RectTransform;

enum class SliderDirection : int { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider final : public Selectable,
                     public IDragHandler,
                     public IInitializePotentialDragHandler {
  FP_OBJECT(Slider, Selectable)
public:
  float minValue() const { return m_MinValue; }
  float maxValue() const { return m_MaxValue; }
  bool wholeNumbers() const { return m_WholeNumbers; }
  SliderDirection direction() const { return m_Direction; }
  void SetMinValue(float v);
  void SetMaxValue(float v);
  void SetWholeNumbers(bool v);
  void SetDirection(SliderDirection d);
  RectTransform* fillRect() const;
  RectTransform* handleRect() const;
  void SetFillRect(RectTransform* rt);
  void SetHandleRect(RectTransform* rt);

  float value() const;
  // Clamped to the range (rounded with whole numbers); notifies when it changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // 0..1 across the range (0 when the range is empty).
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  ActionList& onValueChanged() { return m_OnValueChanged; }
  Action<float>& valueChanged() { return valueChanged_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnMove(AxisEventData& e) override;

  // Places the fill and the handle for the value (the layout pass does not).
  void UpdateVisuals();

  static void Reflect(TypeBuilder<Slider>& t);

protected:
  void OnEnable() override;

private:
  void Set(float v, bool notify);
  float ClampValue(float v) const;
  int axis() const;
  bool reversed() const;
  void UpdateDrag(const PointerEventData& e);
  float step() const;

  Ref<RectTransform> m_FillRect;
  Ref<RectTransform> m_HandleRect;
  SliderDirection m_Direction = SliderDirection::LeftToRight;
  float m_MinValue = 0, m_MaxValue = 1;
  bool m_WholeNumbers = false;
  float m_Value = 0;
  ActionList m_OnValueChanged;
  Action<float> valueChanged_;
  Vector2 offset_{0, 0};  // grip on the handle, in the handle's local units
};

}  // namespace fp

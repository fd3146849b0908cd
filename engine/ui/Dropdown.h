#pragma once
// A selectable showing one of its options (text and optional sprite) in the
// caption; a click or submit opens the list, built from `template` (an inactive
// rect holding one item: a toggle with, below it, `itemText` and/or `itemImage`):
// a copy of the template named "Dropdown List" with one item per option, the
// current one on, drawn above the rest of the UI (its own canvas, sorting order
// 30000), and a full-screen "Blocker" just below it whose click closes the list.
// Choosing an item sets the value, notifies and closes; cancel closes. Up and down
// move between the items only.
//
// Derived widgets customise the list through the hooks: CreateDropdownList /
// DestroyDropdownList (the copy of the template), CreateBlocker / DestroyBlocker
// (the catcher behind it) and CreateItem (one item's copy).

#include "engine/assets/ActionList.h"
#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace fp {

class Canvas;
class DropdownItem;
class GameObject;
template <class S>
class StructBuilder;

struct OptionData {
  std::string m_Text;
  Ref<Sprite> m_Image;
  static void Reflect(StructBuilder<OptionData>& s);
};

class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler, public ICancelHandler {
  FP_OBJECT(Dropdown, Selectable)
public:
  static constexpr int kListSortingOrder = 30000;

  RectTransform* templateRect() const { return m_Template.get(); }
  void SetTemplate(RectTransform* rt) { m_Template = rt; }
  Text* captionText() const { return m_CaptionText.get(); }
  void SetCaptionText(Text* t);
  ui::Image* captionImage() const { return m_CaptionImage.get(); }
  void SetCaptionImage(ui::Image* i);
  Text* itemText() const { return m_ItemText.get(); }
  void SetItemText(Text* t) { m_ItemText = t; }
  ui::Image* itemImage() const { return m_ItemImage.get(); }
  void SetItemImage(ui::Image* i) { m_ItemImage = i; }

  const std::vector<OptionData>& options() const { return m_Options; }
  void SetOptions(std::vector<OptionData> options);
  void AddOptions(const std::vector<std::string>& texts);
  void AddOptions(const std::vector<OptionData>& options);
  void ClearOptions();

  int value() const { return m_Value; }
  // Clamped to the options; notifies when it changes.
  void SetValue(int v);
  void SetValueWithoutNotify(int v);
  // Shows the current option in the caption.
  void RefreshShownValue();

  ActionList& onValueChanged() { return m_OnValueChanged; }
  Action<int>& valueChanged() { return valueChanged_; }

  // Opens the list (when interactable and closed); errors name a broken template.
  void Show();
  void Hide();
  bool IsExpanded() const { return list_.get() != nullptr; }
  GameObject* list() const { return list_.get(); }
  GameObject* blocker() const { return blocker_.get(); }

  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit(BaseEventData& e) override;
  void OnCancel(BaseEventData& e) override;

  static void Reflect(TypeBuilder<Dropdown>& t);

protected:
  void Start() override;
  void OnDisable() override;

  // A copy of the template, active, under the template's parent.
  virtual GameObject* CreateDropdownList(GameObject* templateObject);
  virtual void DestroyDropdownList(GameObject* list);
  // A full-screen catcher under `rootCanvas`, drawn just below the list, whose
  // click closes the list.
  virtual GameObject* CreateBlocker(Canvas* rootCanvas);
  virtual void DestroyBlocker(GameObject* blocker);
  // A copy of the item beside it.
  virtual DropdownItem* CreateItem(DropdownItem* itemTemplate);

private:
  friend class DropdownItem;
  void OnSelectItem(int index);
  void Set(int v, bool notify);

  Ref<RectTransform> m_Template;
  Ref<Text> m_CaptionText;
  Ref<ui::Image> m_CaptionImage;
  Ref<Text> m_ItemText;
  Ref<ui::Image> m_ItemImage;
  int m_Value = 0;
  std::vector<OptionData> m_Options;
  ActionList m_OnValueChanged;
  Action<int> valueChanged_;

  Ref<GameObject> list_, blocker_;
  std::vector<Ref<DropdownItem>> items_;
};

}  // namespace fp

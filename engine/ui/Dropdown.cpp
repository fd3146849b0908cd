/*
 * Keeps a clamped choice among options, mirrors it in the caption, and builds a temporary pop-up
 * list to change it. Show checks the template first, then copies it, makes one item per option and
 * puts a blocker behind the list. Each item's toggle leads to OnSelectItem, which goes through Set
 * and then Hide. list_ says whether the list is open: Show refuses while it is set, and Hide does
 * nothing while it is null.
 */
#include "engine/ui/Dropdown.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DropdownItem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace fp {

namespace {

// Child indices from `from` down to `to`; empty when `to` is `from`. False when
// `to` is not below `from`.
bool PathBelow(const Transform* from, const Transform* to, std::vector<int>& path) {
  // Climbing from `to` gathers indices leaf first, so they are reversed at the end. For child 2 of
  // child 0 of `from`, it collects 2, 0 and returns {0, 2}. After a false return `path` holds a
  // partial climb.
  path.clear();
  for (const Transform* t = to; t != from; t = t->parent()) {
    if (!t) return false;
    path.push_back(t->GetSiblingIndex());
  }
  std::reverse(path.begin(), path.end());
  return true;
}

// Walks a path made by PathBelow in another tree of the same shape. An empty path gives `from`
// itself, and an index past the last child gives null.
Transform* Follow(Transform* from, const std::vector<int>& path) {
  for (int i : path) {
    if (!from || i >= from->childCount()) return nullptr;
    from = from->GetChild(i);
  }
  return from;
}

// Turns a path measured in the template into the matching component of the copy, or null if the
// path does not lead anywhere.
template <class T>
T* Find(GameObject* copy, const std::vector<int>& path) {
  Transform* t = Follow(copy->transform(), path);
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

void OptionData::Reflect(StructBuilder<OptionData>& s) {
  s.Field("m_Text", &OptionData::m_Text).Field("m_Image", &OptionData::m_Image);
}

void Dropdown::SetCaptionText(Text* t) {
  m_CaptionText = t;
  RefreshShownValue();
}

void Dropdown::SetCaptionImage(ui::Image* i) {
  m_CaptionImage = i;
  RefreshShownValue();
}

// m_Value stays as it was; if it no longer names an option, RefreshShownValue blanks the caption.
void Dropdown::SetOptions(std::vector<OptionData> options) {
  m_Options = std::move(options);
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  // These options carry no sprite, so the caption image is disabled while one of them is current.
  for (const std::string& s : texts) m_Options.push_back({s, nullptr});
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
  m_Options.insert(m_Options.end(), options.begin(), options.end());
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  m_Options.clear();
  // Reset directly and not through Set, so emptying the options notifies nobody.
  m_Value = 0;
  RefreshShownValue();
}

void Dropdown::SetValue(int v) { Set(v, true); }
void Dropdown::SetValueWithoutNotify(int v) { Set(v, false); }

void Dropdown::Set(int v, bool notify) {
  // With 3 options, 7 becomes 2 and -1 becomes 0. With none, the inner max keeps the upper bound
  // at 0, so the range given to clamp stays valid.
  v = std::clamp(v, 0, std::max(0, int(m_Options.size()) - 1));
  if (v == m_Value) return;
  m_Value = v;
  RefreshShownValue();
  if (!notify) return;
  // Value and caption are already updated, so a callback reads the new state. Both lists are
  // copied first, so callbacks may add or remove listeners without disturbing the run.
  ActionList calls = m_OnValueChanged;
  Action<int> callbacks = valueChanged_;
  calls.Invoke();
  callbacks.Invoke(v);
}

void Dropdown::RefreshShownValue() {
  // An index outside the options gives null, which clears the text and disables the image.
  const OptionData* o = m_Value >= 0 && m_Value < int(m_Options.size()) ? &m_Options[size_t(m_Value)] : nullptr;
  if (Text* t = m_CaptionText.get()) t->SetText(o ? o->m_Text : "");
  if (ui::Image* i = m_CaptionImage.get()) {
    i->SetSprite(o ? o->m_Image.get() : nullptr);
    i->SetEnabled(o && o->m_Image);
  }
}

// Fields filled through Reflect bypass the setters, so the caption is brought in line here.
void Dropdown::Start() { RefreshShownValue(); }

void Dropdown::OnDisable() {
  // The list and blocker live outside this object's own children, so they must be closed
  // explicitly.
  Hide();
  Selectable::OnDisable();
}

void Dropdown::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  Show();
}

void Dropdown::OnSubmit(BaseEventData&) { Show(); }
void Dropdown::OnCancel(BaseEventData&) { Hide(); }

void Dropdown::Show() {
  if (list_ || !isActiveAndEnabled() || !IsInteractable()) return;
  const std::string& me = gameObject()->name();
  RectTransform* tmpl = m_Template.get();
  if (!tmpl) {
    Log::Error("[ERROR] [UI] Dropdown \"{}\": no template to build the list from", me);
    return;
  }
  // From here to the canvas lookup nothing is created, so an early return leaves nothing to undo.
  ui::Toggle* itemToggle = tmpl->gameObject()->GetComponentInChildren<ui::Toggle>(true);
  std::vector<int> itemPath, textPath, imagePath;
  // PathBelow accepts a toggle on the template's root with an empty path, so that case is refused
  // separately: the item needs a parent inside the copied list.
  if (!itemToggle || itemToggle->gameObject() == tmpl->gameObject() ||
      !PathBelow(tmpl->transform(), itemToggle->transform(), itemPath)) {
    Log::Error("[ERROR] [UI] Dropdown \"{}\": template \"{}\" has no item (a child with a Toggle)", me,
               tmpl->gameObject()->name());
    return;
  }
  if (!itemToggle->GetComponent<RectTransform>() || !itemToggle->transform()->parent()->gameObject()->GetComponent<RectTransform>()) {
    Log::Error("[ERROR] [UI] Dropdown \"{}\": the item of template \"{}\" and its parent need rect transforms", me,
               tmpl->gameObject()->name());
    return;
  }
  // The text is optional. It may sit on the item itself, which gives an empty path.
  if (Text* t = m_ItemText.get(); t && !PathBelow(itemToggle->transform(), t->transform(), textPath)) {
    Log::Error("[ERROR] [UI] Dropdown \"{}\": item text \"{}\" is not part of the item", me, t->gameObject()->name());
    return;
  }
  if (ui::Image* i = m_ItemImage.get(); i && !PathBelow(itemToggle->transform(), i->transform(), imagePath)) {
    Log::Error("[ERROR] [UI] Dropdown \"{}\": item image \"{}\" is not part of the item", me, i->gameObject()->name());
    return;
  }
  // The target graphic's canvas is preferred; otherwise the nearest enabled canvas on this object
  // or its ancestors is used. Its root canvas will hold the blocker.
  Graphic* any = dynamic_cast<Graphic*>(targetGraphic());
  Canvas* nearest = any ? any->canvas() : nullptr;
  if (!nearest)
    for (Transform* t = transform(); t && !nearest; t = t->parent())
      if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) nearest = c;
  Canvas* root = nearest ? nearest->rootCanvas() : nullptr;
  if (!root) {
    Log::Error("[ERROR] [UI] Dropdown \"{}\": not on a canvas", me);
    return;
  }

  GameObject* listObject = CreateDropdownList(tmpl->gameObject());
  if (!listObject) return;
  // Set before the rest is built: a nested Show now returns at once, and CreateBlocker reads the
  // list's sorting order through it.
  list_ = listObject;
  listObject->SetName("Dropdown List");
  // A template with its own canvas keeps that canvas's sorting settings.
  if (!listObject->GetComponent<Canvas>()) {
    Canvas* c = listObject->AddComponent<Canvas>();
    c->SetOverrideSorting(true);
    c->SetSortingOrder(kListSortingOrder);
  }
  auto* listRect = listObject->GetComponent<RectTransform>();
  // Laid out before the item's height and position are read below.
  if (listRect) LayoutRebuilder::ForceRebuildLayoutImmediate(listRect);

  // The copy has the template's child order, so the path measured there finds the same item here.
  Transform* itemT = Follow(listObject->transform(), itemPath);
  GameObject* itemObject = itemT->gameObject();
  auto* itemTemplate = itemObject->GetComponent<DropdownItem>();
  if (!itemTemplate) itemTemplate = itemObject->AddComponent<DropdownItem>();
  itemTemplate->SetToggle(itemObject->GetComponent<ui::Toggle>());
  // Tested because an empty path also stands for "no item text"; following it then would look for
  // a text on the item itself.
  if (m_ItemText) itemTemplate->SetText(Find<Text>(itemObject, textPath));
  if (m_ItemImage) itemTemplate->SetImage(Find<ui::Image>(itemObject, imagePath));
  itemObject->SetActive(true);
  auto* itemRect = itemObject->GetComponent<RectTransform>();
  auto* contentRect = itemT->parent()->gameObject()->GetComponent<RectTransform>();
  float itemHeight = itemRect->rect().height;
  Vector2 first = itemRect->anchoredPosition();

  Ref<Dropdown> self(this);
  for (size_t i = 0; i < m_Options.size(); ++i) {
    DropdownItem* item = CreateItem(itemTemplate);
    if (!item) continue;
    const OptionData& o = m_Options[i];
    item->SetDropdown(this);
    item->gameObject()->SetName("Item " + std::to_string(i) + ": " + o.m_Text);
    item->gameObject()->SetActive(true);
    if (Text* t = item->text()) t->SetText(o.m_Text);
    if (ui::Image* im = item->image()) {
      im->SetSprite(o.m_Image.get());
      im->SetEnabled(bool(o.m_Image));
    }
    // Rows step downwards by one item height: with first.y -4 and height 20, item 2 lands at -44.
    if (auto* rt = item->GetComponent<RectTransform>()) rt->SetAnchoredPosition({first.x, first.y - float(i) * itemHeight});
    if (ui::Toggle* t = item->toggle()) {
      int index = int(i);
      // The new state is ignored on purpose: clicking the current item turns its toggle off, yet
      // must still close the list. Set then sees no change and does not notify.
      t->valueChanged().Add(Action<bool>::CallbackType::Lambda([self, index](bool) {
        if (Dropdown* d = self.get()) d->OnSelectItem(index);
      }));
    }
    items_.emplace_back(item);
  }
  // The item was only a pattern for the copies; left active, it would show as an extra row.
  itemObject->SetActive(false);
  // The current option on, the others off (the item's toggle group, if any, agrees).
  if (m_Value < int(items_.size()))
    if (ui::Toggle* t = items_[size_t(m_Value)]->toggle()) t->SetIsOnWithoutNotify(true);
  for (size_t i = 0; i < items_.size(); ++i)
    if (ui::Toggle* t = items_[i]->toggle(); t && int(i) != m_Value) t->SetIsOnWithoutNotify(false);

  // Keys move along the list and never out of it, to what lies behind the blocker.
  for (size_t i = 0; i < items_.size(); ++i) {
    ui::Toggle* t = items_[i]->toggle();
    if (!t) continue;
    // The first item gets no upward target and the last no downward one, so movement stops at the
    // ends.
    Navigation n;
    n.m_Mode = NavigationMode::Explicit;
    if (i > 0) n.m_SelectOnUp = items_[i - 1]->toggle();
    if (i + 1 < items_.size()) n.m_SelectOnDown = items_[i + 1]->toggle();
    t->SetNavigation(n);
  }

  // The content holds every item; a list taller than its items shrinks to them.
  if (contentRect && !items_.empty()) {
    // The content already has room for one item, so only the others are added: 28 high with
    // 20-high items and 3 options becomes 28 + 2 * 20 = 68.
    Vector2 sd = contentRect->sizeDelta();
    sd.y += float(items_.size() - 1) * itemHeight;
    contentRect->SetSizeDelta(sd);
  }
  if (listRect) {
    LayoutRebuilder::ForceRebuildLayoutImmediate(listRect);
    if (contentRect) {
      // A list 150 high around content 68 high has 82 to spare and loses it. A negative result
      // means the content is taller, and the list keeps its size.
      float extra = listRect->rect().height - contentRect->rect().height;
      if (extra > 0) {
        Vector2 sd = listRect->sizeDelta();
        listRect->SetSizeDelta({sd.x, sd.y - extra});
        LayoutRebuilder::ForceRebuildLayoutImmediate(listRect);
      }
    }
  }

  blocker_ = CreateBlocker(root);
  if (m_Value < int(items_.size()))
    if (EventSystem* es = EventSystem::current(); es && !es->alreadySelecting())
      es->SetSelectedGameObject(items_[size_t(m_Value)]->gameObject());
}

void Dropdown::Hide() {
  GameObject* l = list_.get();
  if (!l) return;
  // Cleared before teardown, so a Hide reached from inside it returns at once.
  list_ = nullptr;
  items_.clear();
  DestroyDropdownList(l);
  if (GameObject* b = blocker_.get()) {
    blocker_ = nullptr;
    DestroyBlocker(b);
  }
  // Selection returns from the vanished item to the dropdown, unless the dropdown itself is
  // inactive or disabled.
  if (isActiveAndEnabled()) Select();
}

void Dropdown::OnSelectItem(int index) {
  // Callbacks run while the list is still open; it closes after they return.
  Set(index, true);
  Hide();
}

GameObject* Dropdown::CreateDropdownList(GameObject* templateObject) {
  GameObject* copy = Instantiate(templateObject, templateObject->transform()->parent(), false);
  if (copy) copy->SetActive(true);
  return copy;
}

void Dropdown::DestroyDropdownList(GameObject* list) {
  // Gone from hits and drawing at once; freed at the frame's end.
  list->SetActive(false);
  Object::Destroy(list);
}

GameObject* Dropdown::CreateBlocker(Canvas* rootCanvas) {
  GameObject* b = GameObject::CreateChild("Blocker", rootCanvas->transform());
  auto* rt = b->AddComponent<RectTransform>();
  // Anchors at opposite corners with no size delta make the rect match the root canvas at any
  // size.
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  auto* c = b->AddComponent<Canvas>();
  c->SetOverrideSorting(true);
  // Taken from the list's actual canvas, since a template may bring its own order: 30000 gives a
  // blocker at 29999.
  int order = kListSortingOrder;
  if (GameObject* l = list_.get())
    if (Canvas* lc = l->GetComponent<Canvas>()) order = lc->sortingOrder();
  c->SetSortingOrder(order - 1);
  auto* image = b->AddComponent<ui::Image>();
  // Fully transparent: the image is there to be clicked, not seen.
  image->SetColor({0, 0, 0, 0});
  auto* button = b->AddComponent<Button>();
  button->SetTransition(SelectableTransition::None);
  Ref<Dropdown> self(this);
  button->clicked().Add(Action<>::CallbackType::Lambda([self] {
    if (Dropdown* d = self.get()) d->Hide();
  }));
  return b;
}

void Dropdown::DestroyBlocker(GameObject* blocker) {
  blocker->SetActive(false);
  Object::Destroy(blocker);
}

// Show puts a DropdownItem on the pattern before calling this, so the copy has one to return.
DropdownItem* Dropdown::CreateItem(DropdownItem* itemTemplate) {
  GameObject* copy = Instantiate(itemTemplate->gameObject(), itemTemplate->transform()->parent(), false);
  return copy ? copy->GetComponent<DropdownItem>() : nullptr;
}

void Dropdown::Reflect(TypeBuilder<Dropdown>& t) {
  t.Field("m_Template", &Dropdown::m_Template)
      .Field("m_CaptionText", &Dropdown::m_CaptionText)
      .Field("m_CaptionImage", &Dropdown::m_CaptionImage)
      .Field("m_ItemText", &Dropdown::m_ItemText)
      .Field("m_ItemImage", &Dropdown::m_ItemImage)
      .Field("m_Value", &Dropdown::m_Value)
      .Field("m_Options", &Dropdown::m_Options)
      .Field("m_OnValueChanged", &Dropdown::m_OnValueChanged)
      .Operation("Show", &Dropdown::Show)
      .Operation("Hide", &Dropdown::Hide);
}

}  // namespace fp

/*
 * Builds a dialog from a template, keeps its buttons and body laid out, and takes it down after
 * one answer. Both ways of opening end in the same copy step, which records the copy in current_;
 * until Close clears that record, another open throws. Awake finds the labels and does the first
 * layout, Start connects the buttons to Result, and Result runs the callback and hands over to
 * Leave. The setters skip a null reference and return the dialog, so calls can be chained even on
 * a partly filled template.
 */
#include "game/flow/Dialog/Dialog.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Reflect.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <vector>

namespace fp::game {

fp::Ref<Dialog> Dialog::prefab_;
fp::Ref<Dialog> Dialog::current_;

void Dialog::ResetStatics() {
  prefab_ = nullptr;
  current_ = nullptr;
}

Dialog* Dialog::dialogCurrentOpened() { return current_.get(); }
Dialog* Dialog::dialogPrefab() { return prefab_.get(); }

Dialog& Dialog::OpenDialog(ResultCallback resultCallback) {
  // Each overload has its own static, so the reset may be registered twice; running it twice only
  // nulls the same two references again.
  static const bool once = (fp::StaticResets::Add(&ResetStatics), true);
  (void)once;
  if (!prefab_) prefab_ = fp::Resources::Load<Dialog>(kResourceName);
  return OpenDialog(prefab_.get(), std::move(resultCallback));
}

Dialog& Dialog::OpenDialog(Dialog* prefab, ResultCallback resultCallback) {
  static const bool once = (fp::StaticResets::Add(&ResetStatics), true);
  (void)once;
  // Tested before the template, so a null prefab passed while a dialog is up reports the open
  // dialog, not the missing template.
  if (current_) throw fp::InvalidOperationError("You can't open two dialogs at the same time");
  if (!prefab) {
    fp::Log::Error("[ERROR] [DIALOG] Dialog template <b>{}</b> not found in Resources folder", kResourceName);
    throw fp::NullReferenceError("Dialog template not found");
  }
  Dialog* dialog = fp::Instantiate(prefab);
  if (!dialog) throw fp::NullReferenceError("Dialog template could not be copied");
  dialog->m_ResultCallback = std::move(resultCallback);
  // Recorded only once the copy exists, so a failed open leaves current_ null and the next attempt
  // is not refused.
  current_ = dialog;
  return *dialog;
}

void Dialog::Awake() {
  // A label already assigned is kept; the search only fills a gap.
  if (!m_LeftText && m_Left) m_LeftText = m_Left->GetComponentInChildren<fp::Text>(true);
  if (!m_RightText && m_Right) m_RightText = m_Right->GetComponentInChildren<fp::Text>(true);
  LayoutButtons();
  PlaceBody();
}

void Dialog::Start() {
  // Without this guard a second Start would add both handlers again.
  if (wired_) return;
  wired_ = true;
  if (fp::Button* left = m_Left.get()) left->clicked().Add(fp::Callback<>::Bind(this, &Dialog::OnLeft));
  if (fp::Button* right = m_Right.get()) right->clicked().Add(fp::Callback<>::Bind(this, &Dialog::OnRight));
}

Dialog& Dialog::SetTitlebarActive(bool active) {
  if (fp::GameObject* bar = m_Titlebar.get()) bar->SetActive(active);
  PlaceBody();
  return *this;
}

Dialog& Dialog::SetTitleText(const std::string& text) {
  if (fp::Text* t = m_Title.get()) t->SetText(text);
  return *this;
}

Dialog& Dialog::SetBodyText(const std::string& text) {
  if (fp::Text* t = m_BodyText.get()) t->SetText(text);
  return *this;
}

Dialog& Dialog::SetLeftText(const std::string& text) {
  if (fp::Text* t = m_LeftText.get()) t->SetText(text);
  return *this;
}

Dialog& Dialog::SetRightText(const std::string& text) {
  if (fp::Text* t = m_RightText.get()) t->SetText(text);
  return *this;
}

Dialog& Dialog::ButtonLayout(bool title, bool left, bool right) {
  if (fp::Button* b = m_Left.get()) b->gameObject()->SetActive(left);
  if (fp::Button* b = m_Right.get()) b->gameObject()->SetActive(right);
  // Also places the body. The buttons' active states are set above because LayoutButtons counts
  // active buttons only.
  SetTitlebarActive(title);
  LayoutButtons();
  return *this;
}

Dialog& Dialog::SwapButtonsOrder() {
  fp::Button* left = m_Left.get();
  fp::Button* right = m_Right.get();
  // Sibling indices compare only under one parent. With left at 0 and right at 2, right moves to 0
  // and pushes left to 1, then left moves to 2, and the child between them ends at 1. A second
  // call swaps them back.
  if (left && right && left->transform()->parent() == right->transform()->parent()) {
    const int l = left->transform()->GetSiblingIndex();
    const int r = right->transform()->GetSiblingIndex();
    right->transform()->SetSiblingIndex(l);
    left->transform()->SetSiblingIndex(r);
    LayoutButtons();
  }
  return *this;
}

void Dialog::LayoutButtons() {
  // Either button serves to find the row. Every active child with a Button then takes a slot,
  // whether or not this dialog refers to it.
  fp::Button* any = m_Left ? m_Left.get() : m_Right.get();
  fp::Transform* row = any ? any->transform()->parent() : nullptr;
  if (!row) return;
  std::vector<fp::RectTransform*> shown;
  for (int i = 0; i < row->childCount(); ++i) {
    fp::GameObject* child = row->GetChild(i)->gameObject();
    if (!child->activeSelf() || !child->GetComponent<fp::Button>()) continue;
    if (auto* rt = child->GetComponent<fp::RectTransform>()) shown.push_back(rt);
  }
  const size_t n = shown.size();
  for (size_t i = 0; i < n; ++i) {
    fp::RectTransform* rt = shown[i];
    // Slot i of n across the row, inset by half the gap on each inner edge.
    const float lo = i > 0 ? kButtonGap * 0.5f : 0.0f;
    const float hi = i + 1 < n ? kButtonGap * 0.5f : 0.0f;
    const float p = rt->pivot().x;
    rt->SetAnchorMin({float(i) / float(n), rt->anchorMin().y});
    rt->SetAnchorMax({float(i + 1) / float(n), rt->anchorMax().y});
    rt->SetSizeDelta({-(lo + hi), rt->sizeDelta().y});
    // The pivot term makes the inset land on the right edges. With two buttons and pivot 0.5, the
    // first has lo 0 and hi 16, so its size is -16 and its position -8: the left edge stays put
    // and the right edge draws in by 16. The second gets +8, the mirror image.
    rt->SetAnchoredPosition({lo - p * (lo + hi), rt->anchoredPosition().y});
  }
}

void Dialog::PlaceBody() {
  fp::GameObject* bar = m_Titlebar.get();
  fp::Text* body = m_BodyText.get();
  // Anchors are fractions of the parent, so the bar's values fit the body only when both share
  // one.
  if (!bar || !body || bar->transform()->parent() != body->transform()->parent()) return;
  auto* barRect = bar->GetComponent<fp::RectTransform>();
  auto* bodyRect = body->GetComponent<fp::RectTransform>();
  if (!barRect || !bodyRect) return;
  // The body's top edge sits on the bar's bottom edge, or on its top when the bar is hidden.
  const float top = bar->activeSelf() ? barRect->anchorMin().y : barRect->anchorMax().y;
  // With a bar anchored from 0.8 to 1.0, the body's top is 0.8 while the bar shows and 1.0 once it
  // is hidden.
  bodyRect->SetAnchorMax({bodyRect->anchorMax().x, top});
}

void Dialog::Result(bool isLeft) {
  if (answered_) return;
  // Set before the callback runs, so a callback that ends up in Result again returns at once.
  answered_ = true;
  // The copy keeps the running function alive if the callback replaces m_ResultCallback. current_
  // normally still holds this dialog here, so opening another from inside the callback throws.
  ResultCallback callback = m_ResultCallback;
  try {
    if (callback) callback(isLeft);
  } catch (...) {
    // A dialog that cannot leave would block the menus behind it.
    Leave();
    throw;
  }
  Leave();
}

void Dialog::Leave() {
  static constexpr int kClose = fp::Animator::StringToHash("Close");
  fp::Animator* animator = GetComponent<fp::Animator>();
  // Only an animator that can play the closing animation gets to end the dialog:
  // otherwise the box would stay up for good, blocking every menu behind it.
  if (animator && animator->isActiveAndEnabled() && animator->HasParameter(kClose))
    animator->SetTrigger(kClose);  // the animation's last event calls Close()
  else
    Close();
}

void Dialog::Close() {
  // A dialog that is not the recorded one leaves the record alone. During a closing animation the
  // record stays, so a new dialog can open only after this point.
  if (current_.get() == this) current_ = nullptr;
  fp::Object::Destroy(gameObject());
}

void Dialog::Reflect(fp::TypeBuilder<Dialog>& t) {
  t.Field("m_Titlebar", &Dialog::m_Titlebar)
      .Field("m_Title", &Dialog::m_Title)
      .Field("m_BodyText", &Dialog::m_BodyText)
      .Field("m_Left", &Dialog::m_Left)
      .Field("m_Right", &Dialog::m_Right)
      .Field("m_LeftText", &Dialog::m_LeftText)
      .Field("m_RightText", &Dialog::m_RightText)
      .Operation("Close", &Dialog::Close)
      .Operation("Result", &Dialog::Result);
}

}  // namespace fp::game

/*
 * Runs the stack of menu pages. Enabling a page puts it on top and starts hiding the page that was
 * there. Closing waits in a coroutine, and Finish then either deactivates the page in its place or
 * takes it off and activates the page below, whose OnEnable puts that one back on top. The stack
 * is shared by the pages and holds references that can go null, so it is pruned before its top is
 * used. closing_ keeps a second routine from starting, and closingHide_ holds how the running one
 * will end.
 */
#include "game/flow/PageBehaviour.h"

#include "engine/animation/Animator.h"
#include "engine/animation/NamedEnumRead.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace fp {
template <>
struct Codec<game::CloseAction> {
  static std::string kind() { return "CloseAction"; }
  static bool Read(const Json& j, game::CloseAction& out, LoadContext& ctx) {
    return detail::ReadNamedEnum<game::CloseAction>(j, out, ctx,
                                                    {{"Disable", game::CloseAction::Disable},
                                                     {"Destroy", game::CloseAction::Destroy},
                                                     {"DontDestroy", game::CloseAction::DontDestroy}});
  }
};
}  // namespace fp

namespace fp::game {

std::vector<fp::Ref<PageBehaviour>>& PageBehaviour::Stack() {
  static std::vector<fp::Ref<PageBehaviour>> stack;
  // A local static is initialised once, so the reset that empties the stack is registered a single
  // time, however often Stack is called.
  static const bool once = (fp::StaticResets::Add([] { Stack().clear(); }), true);
  (void)once;
  return stack;
}

void PageBehaviour::Prune() {
  auto& s = Stack();
  s.erase(std::remove_if(s.begin(), s.end(), [](const fp::Ref<PageBehaviour>& p) { return !p.get(); }), s.end());
}

void PageBehaviour::Remove(PageBehaviour* page) {
  auto& s = Stack();
  s.erase(std::remove_if(s.begin(), s.end(),
                         [page](const fp::Ref<PageBehaviour>& p) { return !p.get() || p.get() == page; }),
          s.end());
}

std::vector<PageBehaviour*> PageBehaviour::GetPages() {
  Prune();
  std::vector<PageBehaviour*> out;
  for (const fp::Ref<PageBehaviour>& p : Stack()) out.push_back(p.get());
  return out;
}

void PageBehaviour::Awake() {
  if (!m_Animator) m_Animator = GetComponent<fp::Animator>();
}

void PageBehaviour::OnEnable() {
  if (fp::Canvas* canvas = m_Canvas.get()) canvas->SetSortingOrder(kOpenOrder);
  transform()->SetAsLastSibling();

  // Dead references go first, because the top page's pointer is used below without a null check.
  Prune();
  auto& s = Stack();
  if (!s.empty()) {
    PageBehaviour* top = s.back().get();
    // The top can be this very page when it comes back after the one above it closed; it must not
    // hide itself.
    if (top != this && top->gameObject()->activeInHierarchy()) {
      // The leaving page goes over the arriving one while its animation plays.
      top->transform()->SetAsLastSibling();
      if (fp::Canvas* canvas = top->m_Canvas.get()) canvas->SetSortingOrder(kClosingOrder);
      top->StartClosing(true);
    }
  }
  // Taking the page out before adding it keeps it in the stack once: with A, B in the stack,
  // enabling A gives B, A.
  Remove(this);
  Stack().emplace_back(this);
}

void PageBehaviour::OnDisable() {
  // Deactivation stops the closing routine; a page that comes back is not closing.
  closing_ = false;
}

void PageBehaviour::OnDestroy() { Remove(this); }

void PageBehaviour::Close() {
  if (gameObject()->activeInHierarchy()) {
    StartClosing(false);
    return;
  }
  // Unlike Finish, this path does not activate the page below, since the page being closed was not
  // showing.
  Remove(this);
  ApplyCloseAction();
}

void PageBehaviour::Hide() {
  // An inactive page is hidden already.
  if (gameObject()->activeInHierarchy()) StartClosing(true);
}

void PageBehaviour::StartClosing(bool hide) {
  if (closing_) {
    // A close overrides a hide that is under way, but a hide never turns a running close back into
    // a hide.
    if (!hide) closingHide_ = false;
    return;
  }
  closing_ = true;
  closingHide_ = hide;
  StartCoroutine("Closing", Closing());
}

fp::Routine PageBehaviour::Closing() {
  if (fp::Animator* animator = m_Animator.get()) {
    animator->SetTrigger(m_AnimTrigger);
    if (m_RealtimeDelay)
      co_await fp::WaitForSecondsRealtime{m_Delay};
    else
      co_await fp::WaitForSeconds{m_Delay};
  }
  // The flag is read after the wait, not before it, so a Close made during a hiding animation
  // still takes effect.
  Finish(closingHide_);
}

void PageBehaviour::Finish(bool hide) {
  closing_ = false;
  if (hide) {
    gameObject()->SetActive(false);
    return;
  }
  // This page must be off the stack before the top is read, or it would be taken for the page
  // below itself.
  Remove(this);
  Prune();
  if (!Stack().empty()) {
    PageBehaviour* below = Stack().back().get();
    fp::GameObject* go = below->gameObject();
    // A page still playing its hiding animation (this one was closed before that
    // ended) would switch itself off after it came back: it restarts instead.
    if (go->activeSelf() && below->closing_) go->SetActive(false);
    go->SetActive(true);
  }
  ApplyCloseAction();
}

void PageBehaviour::ApplyCloseAction() {
  // DontDestroy is handled like Disable here: the page is deactivated and its object stays.
  if (m_CloseAction == CloseAction::Destroy)
    fp::Object::Destroy(gameObject());
  else
    gameObject()->SetActive(false);
}

void PageBehaviour::Reflect(fp::TypeBuilder<PageBehaviour>& t) {
  t.Field("m_CloseAction", &PageBehaviour::m_CloseAction)
      .Field("m_Canvas", &PageBehaviour::m_Canvas)
      .Field("m_Animator", &PageBehaviour::m_Animator)
      .Field("m_AnimTrigger", &PageBehaviour::m_AnimTrigger)
      .Field("m_RealtimeDelay", &PageBehaviour::m_RealtimeDelay)
      .Field("m_Delay", &PageBehaviour::m_Delay)
      .Operation("Close", &PageBehaviour::Close)
      .Operation("Hide", &PageBehaviour::Hide);
}

}  // namespace fp::game

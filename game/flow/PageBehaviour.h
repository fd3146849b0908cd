#pragma once
// A menu page. Pages stack: enabling a page puts it on top of the stack and
// hides the page that was on top (its closing animation plays, then it is
// deactivated but stays in the stack); closing the top page plays its closing
// animation, takes it off the stack and activates the page below, which puts
// itself back on top. A page without an animator closes at once.
//
// Drawing order: an opening page's canvas gets order kOpenOrder; a page hiding
// under it is raised to kClosingOrder while its closing animation plays, so the
// leaving page is seen sliding or fading over the arriving one. Pages without
// a canvas keep whatever order they have.
//
// The stack is per context, bottom first; destroyed pages leave it.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/flow/CloseAction.h"

#include <string>
#include <vector>

namespace fp {
class Animator;
class Canvas;
template <class T>
class TypeBuilder;
}  // namespace fp

namespace fp::game {

class PageBehaviour : public fp::Behaviour {
  FP_OBJECT(PageBehaviour, fp::Behaviour)
public:
  static constexpr int kOpenOrder = 4096;
  static constexpr int kClosingOrder = 8192;

  CloseAction m_CloseAction = CloseAction::Disable;
  fp::Ref<fp::Canvas> m_Canvas;      // the page's own drawing layer, or none
  fp::Ref<fp::Animator> m_Animator;  // none: the page's own animator, if it has one
  std::string m_AnimTrigger = "Close";
  bool m_RealtimeDelay = false;  // the closing wait runs on real time (menus of a paused game)
  float m_Delay = 0.0f;          // seconds: the length of the closing animation

  CloseAction closeAction() const { return m_CloseAction; }
  void SetCloseAction(CloseAction action) { m_CloseAction = action; }
  float delay() const { return m_Delay; }

  // Closes this page: animated and then the page below comes back when the page
  // is active; otherwise it leaves the stack and takes its close action at once.
  // Calls while a close is under way change nothing (a hide still under way
  // becomes a close).
  void Close();
  // Plays the closing animation and deactivates the page, keeping it in the stack.
  void Hide();
  bool closing() const { return closing_; }

  // The open pages, bottom first (destroyed ones left out).
  static std::vector<PageBehaviour*> GetPages();

  static void Reflect(fp::TypeBuilder<PageBehaviour>& t);

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  void StartClosing(bool hide);
  fp::Routine Closing();
  void Finish(bool hide);
  void ApplyCloseAction();

  static std::vector<fp::Ref<PageBehaviour>>& Stack();
  static void Prune();
  static void Remove(PageBehaviour* page);

  bool closing_ = false;
  bool closingHide_ = false;  // the running close keeps the page in the stack
};

}  // namespace fp::game

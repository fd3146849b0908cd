// The page stack: opening a page hides the one below with its closing
// animation, closing the top page brings the one below back, and each close
// action is applied once the animation has had its time.

#include "tests/game/flow/FlowFixtures.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "game/flow/PageBehaviour.h"

#include <gtest/gtest.h>

namespace fp::game::test {
namespace {

class PageTest : public FlowTest {
protected:
  PageTest() {
    world.AddScene("Menus");
    world.Start("Menus");
    menus = fp::GameObject::Create("Menus");
    controller = fp::Asset::CreateInstance<fp::AnimatorController>();
    controller->SetHideFlags(fp::HideFlags::DontUnloadUnusedAsset);
    fp::AnimatorControllerParameter close;
    close.name = "Close";
    close.type = fp::AnimatorControllerParameterType::Trigger;
    controller->parameters = {close};
    fp::AnimatorControllerLayer layer;
    layer.name = "Base";
    fp::AnimatorState shown;
    shown.name = "Shown";
    layer.states = {shown};
    controller->layers = {layer};
    controller->Compile();
  }

  // An inactive page under "Menus" with its own canvas and, when `animated`, an
  // animator whose closing animation lasts `delay` seconds.
  PageBehaviour* MakePage(const std::string& name, bool animated = true, float delay = 0.5f,
                          CloseAction action = CloseAction::Disable) {
    fp::GameObject* go = fp::GameObject::CreateChild(name, menus->transform());
    go->SetActive(false);
    auto* canvas = go->AddComponent<fp::Canvas>();
    if (animated) go->AddComponent<fp::Animator>()->SetController(controller);
    auto* page = go->AddComponent<PageBehaviour>();
    page->m_Canvas = canvas;
    page->m_Delay = delay;
    page->m_CloseAction = action;
    return page;
  }
  static bool Active(const PageBehaviour* p) { return p->gameObject()->activeSelf(); }
  static int Order(const PageBehaviour* p) { return p->m_Canvas->sortingOrder(); }
  static bool CloseFired(const PageBehaviour* p) { return p->GetComponent<fp::Animator>()->GetBool("Close"); }
  static std::vector<PageBehaviour*> Stack(std::initializer_list<PageBehaviour*> pages) { return pages; }

  fp::GameObject* menus = nullptr;
  fp::AnimatorController* controller = nullptr;
};

TEST_F(PageTest, OpeningHidesThePageBelowAndClosingBringsItBack) {
  PageBehaviour* a = MakePage("A");
  PageBehaviour* b = MakePage("B");
  a->gameObject()->SetActive(true);
  EXPECT_EQ(Order(a), PageBehaviour::kOpenOrder);
  EXPECT_EQ(PageBehaviour::GetPages(), Stack({a}));

  b->gameObject()->SetActive(true);
  // A plays its closing animation over B, still in the stack under it.
  EXPECT_EQ(Order(b), PageBehaviour::kOpenOrder);
  EXPECT_EQ(Order(a), PageBehaviour::kClosingOrder);
  EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
  EXPECT_TRUE(CloseFired(a));
  EXPECT_FALSE(CloseFired(b));
  EXPECT_EQ(PageBehaviour::GetPages(), Stack({a, b}));
  world.StepSeconds(0.4);
  EXPECT_TRUE(Active(a));
  world.StepSeconds(0.2);
  EXPECT_FALSE(Active(a));
  EXPECT_EQ(PageBehaviour::GetPages(), Stack({a, b}));

  b->Close();
  EXPECT_TRUE(CloseFired(b));
  world.StepSeconds(0.4);
  EXPECT_TRUE(Active(b));
  EXPECT_FALSE(Active(a));
  world.StepSeconds(0.2);
  EXPECT_FALSE(Active(b));
  EXPECT_TRUE(Active(a));
  EXPECT_EQ(Order(a), PageBehaviour::kOpenOrder);
  EXPECT_EQ(PageBehaviour::GetPages(), Stack({a}));
  EXPECT_EQ(world.log().ErrorCount(), 0);
}

TEST_F(PageTest, CloseActionsAfterTheAnimationAndAtOnceForAnInactivePage) {
  struct Case {
    CloseAction action;
    bool destroyed;
  };
  for (Case c : {Case{CloseAction::Disable, false}, Case{CloseAction::Destroy, true},
                 Case{CloseAction::DontDestroy, false}}) {
    SCOPED_TRACE(static_cast<int>(c.action));
    PageBehaviour* base = MakePage("Base");
    base->gameObject()->SetActive(true);

    // Active: the animation plays first.
    PageBehaviour* shown = MakePage("Shown", true, 0.5f, c.action);
    shown->gameObject()->SetActive(true);
    world.StepSeconds(0.6);  // base is hidden now
    fp::Ref<PageBehaviour> shownRef = shown;
    shown->Close();
    world.Step();
    EXPECT_TRUE(shownRef && Active(shown));
    world.StepSeconds(0.6);
    EXPECT_EQ(!shownRef, c.destroyed);
    if (shownRef) {
      EXPECT_FALSE(Active(shown));
    }
    EXPECT_TRUE(Active(base));
    EXPECT_EQ(PageBehaviour::GetPages(), Stack({base}));

    // Inactive (hidden under another page): leaves the stack and takes its
    // action at once, without animation and without waking the page below.
    PageBehaviour* hidden = MakePage("Hidden", true, 0.5f, c.action);
    PageBehaviour* top = MakePage("Top");
    hidden->gameObject()->SetActive(true);
    top->gameObject()->SetActive(true);
    world.StepSeconds(0.6);
    ASSERT_FALSE(Active(hidden));
    fp::Ref<PageBehaviour> hiddenRef = hidden;
    hidden->Close();
    EXPECT_EQ(PageBehaviour::GetPages(), Stack({base, top}));
    world.Step();
    EXPECT_EQ(!hiddenRef, c.destroyed);
    if (hiddenRef) {
      EXPECT_FALSE(CloseFired(hidden));
    }
    EXPECT_FALSE(Active(base));

    fp::Object::DestroyImmediate(base->gameObject());
    fp::Object::DestroyImmediate(top->gameObject());
    if (hiddenRef) fp::Object::DestroyImmediate(hidden->gameObject());
    if (shownRef) fp::Object::DestroyImmediate(shown->gameObject());
    EXPECT_TRUE(PageBehaviour::GetPages().empty());  // destroyed pages leave the stack
  }
  EXPECT_EQ(world.log().ErrorCount(), 0);
}

TEST_F(PageTest, WaitsOnGameOrRealTimeAndClosesAtOnceWithoutAnAnimator) {
  PageBehaviour* base = MakePage("Base", false);
  base->gameObject()->SetActive(true);
  PageBehaviour* plain = MakePage("Plain", false);
  plain->gameObject()->SetActive(true);
  EXPECT_FALSE(Active(base));  // hidden at once: nothing to play
  plain->Close();
  EXPECT_FALSE(Active(plain));
  EXPECT_TRUE(Active(base));

  PageBehaviour* game = MakePage("Game time");
  PageBehaviour* real = MakePage("Real time");
  real->m_RealtimeDelay = true;
  for (PageBehaviour* p : {game, real}) p->gameObject()->SetActive(true);
  world.StepSeconds(0.6);  // "Game time" hidden under "Real time"
  fp::Time::SetTimeScale(0);  // paused
  real->Close();
  world.StepSeconds(0.6);
  EXPECT_FALSE(Active(real));
  EXPECT_TRUE(Active(game));
  game->Close();
  world.StepSeconds(1.0);
  EXPECT_TRUE(Active(game));  // game time stands still
  fp::Time::SetTimeScale(1);
  world.StepSeconds(0.6);
  EXPECT_FALSE(Active(game));
  EXPECT_TRUE(Active(base));
}

TEST_F(PageTest, RepeatedClosesLeaveOnceAndAPageStillHidingComesBack) {
  PageBehaviour* a = MakePage("A");
  PageBehaviour* b = MakePage("B");
  PageBehaviour* c = MakePage("C");
  for (PageBehaviour* p : {a, b}) p->gameObject()->SetActive(true);
  world.StepSeconds(0.6);

  // C closed before B has finished hiding under it: B comes back, not switched off.
  c->gameObject()->SetActive(true);
  world.StepSeconds(0.1);
  c->Close();
  c->Close();  // a second back press while it leaves
  world.StepSeconds(0.45);
  EXPECT_TRUE(Active(c));
  world.StepSeconds(0.1);
  EXPECT_FALSE(Active(c));
  EXPECT_TRUE(Active(b));
  EXPECT_FALSE(CloseFired(b));  // opened afresh
  world.StepSeconds(1.0);
  EXPECT_TRUE(Active(b));
  EXPECT_FALSE(Active(a));
  EXPECT_EQ(PageBehaviour::GetPages(), Stack({a, b}));

  // A hide turned into a close while it plays: the page leaves the stack.
  b->Hide();
  b->Close();
  world.StepSeconds(0.6);
  EXPECT_FALSE(Active(b));
  EXPECT_TRUE(Active(a));
  EXPECT_EQ(PageBehaviour::GetPages(), Stack({a}));
}

}  // namespace
}  // namespace fp::game::test

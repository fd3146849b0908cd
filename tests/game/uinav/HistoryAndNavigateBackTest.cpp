// The focus history (one instance, what it records, when it looks) and the
// control that sends the focus back where it came from.

#include "tests/game/uinav/NavRig.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/uinav/EventSystemTrackHistory.h"
#include "game/uinav/PanelExplicitNavigation.h"
#include "game/uinav/SelectableExplicitNavigateBack.h"

#include <gtest/gtest.h>

namespace fp::game::test {
namespace {

using fp::test::UIWorld;

std::string NameOf(const fp::GameObject* go) { return go ? go->name() : "-"; }

// Focuses its target in Update, as a panel's start highlight does from a routine:
// after the UI events step.
class FocusInUpdate : public fp::Behaviour {
  FP_OBJECT(FocusInUpdate, fp::Behaviour)
public:
  fp::Ref<fp::GameObject> target;

protected:
  void Update() override {
    if (fp::GameObject* t = target.get()) {
      fp::EventSystem::current()->SetSelectedGameObject(t);
      target = nullptr;
    }
  }
};

}  // namespace

TEST(EventSystemTrackHistory, OneInstanceOnItsOwnPersistentObject) {
  UIWorld ui;
  EXPECT_EQ(EventSystemTrackHistory::Existing(), nullptr) << "made on first use only";
  EventSystemTrackHistory* h = EventSystemTrackHistory::GetInstance();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->gameObject()->name(), "EventSystemSelectHistory");
  EXPECT_EQ(EventSystemTrackHistory::GetInstance(), h);
  EXPECT_NE(h->gameObject()->scene(), fp::SceneManager::GetActiveScene()) << "kept across scene loads";

  fp::GameObject* other = fp::GameObject::Create("Other");
  other->AddComponent<EventSystemTrackHistory>();
  EXPECT_EQ(ui.world().log().Count("Multiple instances of EventSystemTrackHistory arent allowed"), 1);
  ui.world().Step();
  EXPECT_EQ(other->GetComponent<EventSystemTrackHistory>(), nullptr) << "the second one is removed";
  EXPECT_EQ(EventSystemTrackHistory::GetInstance(), h);
}

TEST(EventSystemTrackHistory, RecordsEachChangeOfFocusOnce) {
  UIWorld ui;
  fp::Button* x = MakeButton(ui, "X", {300, 360});
  fp::Button* y = MakeButton(ui, "Y", {500, 360});
  std::vector<std::string> raised;
  EventSystemTrackHistory::onSelectEvent().Add(
      fp::Action<fp::GameObject*>::CallbackType::Lambda([&raised](fp::GameObject* go) { raised.push_back(NameOf(go)); }));
  auto state = [] {
    return NameOf(EventSystemTrackHistory::lastSelected()) + " > " + NameOf(EventSystemTrackHistory::currentSelected());
  };
  ui.world().Step();
  EXPECT_EQ(state(), "- > -");
  x->Select();
  ui.world().Step();
  EXPECT_EQ(state(), "- > X");
  ui.world().Step();  // no change: nothing raised
  y->Select();
  ui.world().Step();
  EXPECT_EQ(state(), "X > Y");
  ui.events().SetSelectedGameObject(nullptr);
  ui.world().Step();
  EXPECT_EQ(state(), "Y > -");
  EXPECT_EQ(raised, (std::vector<std::string>{"X", "Y", "-"}));
}

TEST(EventSystemTrackHistory, SeesAFocusSetAfterTheUIEventsInTheSameFrame) {
  UIWorld ui;
  fp::Button* a = MakeButton(ui, "A", {300, 360});
  MakeButton(ui, "B", {500, 360});
  EventSystemTrackHistory::GetInstance();
  ui.world().Step();
  a->Select();
  ui.Keys({1, 0});  // the module moves to B at the UI step
  EXPECT_EQ(NameOf(EventSystemTrackHistory::currentSelected()), "B");
  // Made after the history, so it runs after it in the same update batch.
  auto* late = ui.world().Spawn<FocusInUpdate>("Late");
  late->target = a->gameObject();
  ui.world().Step();
  EXPECT_EQ(NameOf(EventSystemTrackHistory::currentSelected()), "A");
  EXPECT_EQ(NameOf(EventSystemTrackHistory::lastSelected()), "B");
}

// A above and to the left, C straight above B and nearer: B's own up-neighbour is
// C, but reached by moving down from A, up goes back to A.
TEST(SelectableExplicitNavigateBack, UpLeadsBackToWhereTheFocusCameFrom) {
  UIWorld ui;
  fp::GameObject* panel = MakePanel(ui);
  MakeButton(ui, "A", {400, 500}, panel);
  MakeButton(ui, "C", {640, 450}, panel);
  fp::Button* b = MakeButton(ui, "B", {640, 300}, panel);
  auto* back = b->gameObject()->AddComponent<SelectableExplicitNavigateBack>();
  back->up = true;
  EXPECT_NE(EventSystemTrackHistory::Existing(), nullptr) << "made with the first navigate-back";
  auto* nav = panel->AddComponent<PanelExplicitNavigation>();
  nav->m_FristSelectedByDefault = false;
  ui.world().Step();
  nav->ReassignNavigation();
  ASSERT_EQ(NameOf(b->navigation().m_SelectOnUp.get() ? b->navigation().m_SelectOnUp->gameObject() : nullptr), "C");

  GameObject* a = GameObject::Find("A");
  a->GetComponent<fp::Button>()->Select();
  ui.world().Step();
  ui.Keys({0, -1});
  ASSERT_EQ(FocusName(ui), "B");
  ui.Keys({0, 1});
  EXPECT_EQ(FocusName(ui), "A") << "back to where it came from, not to the nearer C";
  EXPECT_EQ(b->navigation().m_Mode, fp::NavigationMode::Explicit);
  EXPECT_EQ(b->navigation().m_SelectOnDown.get(), nullptr) << "unflagged directions are left alone";

  // From C (down to B), up now leads back to C.
  GameObject::Find("C")->GetComponent<fp::Button>()->Select();
  ui.world().Step();
  ui.Keys({0, -1});
  ASSERT_EQ(FocusName(ui), "B");
  ui.Keys({0, 1});
  EXPECT_EQ(FocusName(ui), "C");
}

TEST(SelectableExplicitNavigateBack, WithNothingFocusedBeforeTheNavigationStays) {
  UIWorld ui;
  fp::Button* b = MakeButton(ui, "B", {640, 300});
  fp::Button* c = MakeButton(ui, "C", {640, 450});
  fp::Navigation n;
  n.m_Mode = fp::NavigationMode::Explicit;
  n.m_SelectOnUp = c;
  b->SetNavigation(n);
  b->gameObject()->AddComponent<SelectableExplicitNavigateBack>()->up = true;
  ui.world().Step();
  b->Select();
  ui.world().Step();
  EXPECT_EQ(b->navigation().m_SelectOnUp.get(), c);
  fp::GameObject* plain = fp::GameObject::Create("Plain");
  plain->AddComponent<SelectableExplicitNavigateBack>();
  EXPECT_EQ(ui.world().log().Count("SelectableExplicitNavigateBack on \"Plain\": the object has no selectable"), 1);
}

}  // namespace fp::game::test

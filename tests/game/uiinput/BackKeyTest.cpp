// The back key (Escape): the topmost back button, nothing while a drop-down list
// is open, one button per press, and going to the background only when no back
// button takes the press. Key shortcuts (InvokeEventsOnInput), panel highlights
// (HighlightOnInput) and the touch screen switch on platforms without one.

#include "tests/game/uiinput/UiInputWorld.h"

#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/flow/Input.h"
#include "game/uiinput/HighlightOnInput.h"
#include "game/uiinput/InputAndroidBackMinimize.h"
#include "game/uiinput/InvokeEventsOnInput.h"
#include "game/uiinput/OpenDropdowns.h"
#include "game/uiinput/PressButtonWhenAndroidBackIsPressed.h"
#include "game/uiinput/StandaloneTouchscreen.h"
#include "game/uiinput/UiInputTypes.h"
#include "game/uinav/PanelExplicitNavigation.h"

#include <gtest/gtest.h>

namespace fp::test {
namespace {

using game::PressButtonWhenAndroidBackIsPressed;

struct BackButton {
  GameObject* go;
  PressButtonWhenAndroidBackIsPressed* back;
  int presses = 0;
};

// A back button of `order`, counting its presses (stable address: the callback keeps it).
std::unique_ptr<BackButton> MakeBack(UiInputWorld& ui, const std::string& name, int order) {
  auto b = std::make_unique<BackButton>();
  b->go = ui.ButtonAt(name, {100, 100});
  b->go->SetActive(false);  // order set before it is enabled, as a scene would load it
  b->back = b->go->AddComponent<PressButtonWhenAndroidBackIsPressed>();
  b->back->order = order;
  BackButton* raw = b.get();
  b->go->GetComponent<Button>()->clicked().Add(Callback<>::Lambda([raw] { ++raw->presses; }));
  b->go->SetActive(true);
  return b;
}

int Lines(TestWorld& w, const std::string& text) {
  int n = 0;
  for (const LogRecord& r : w.log().records())
    if (r.text == text) ++n;
  return n;
}

TEST(PressButtonWhenAndroidBackIsPressed, TheHighestOrderTakesThePressAndLogsIt) {
  UiInputWorld ui;
  auto high = MakeBack(ui, "Close", 10);
  auto low = MakeBack(ui, "Quit", 0);  // enabled later, lower order
  ui.Step();
  ui.Tap(SDLK_ESCAPE);
  EXPECT_EQ(high->presses, 1);
  EXPECT_EQ(low->presses, 0);
  EXPECT_EQ(Lines(ui.world(), "Escape pressed, invoking Button(\"Close\").onClick event"), 1);

  // Equal orders: the one enabled last is on top.
  auto again = MakeBack(ui, "Again", 10);
  ui.Tap(SDLK_ESCAPE);
  EXPECT_EQ(again->presses, 1);
  EXPECT_EQ(high->presses, 1);

  // Disabled buttons leave the list.
  again->go->SetActive(false);
  high->back->SetEnabled(false);
  ui.Tap(SDLK_ESCAPE);
  EXPECT_EQ(low->presses, 1);
}

TEST(PressButtonWhenAndroidBackIsPressed, BackspaceAndAControllersBGoBackTooOnePressEach) {
  UiInputWorld ui;
  auto close = MakeBack(ui, "Close", 10);
  ui.Step();
  ui.Tap(SDLK_BACKSPACE);
  EXPECT_EQ(close->presses, 1);
  for (Uint8 button : {Uint8(SDL_CONTROLLER_BUTTON_B), Uint8(SDL_CONTROLLER_BUTTON_A)}) {
    for (bool down : {true, false}) {
      SDL_Event e{};
      e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
      e.cbutton.which = InputService::ReplayControllerId(1);
      e.cbutton.button = button;
      e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
      ui.input().Enqueue(e);
      ui.Step();
    }
  }
  EXPECT_EQ(close->presses, 2) << "B goes back, A does not";
  ui.Tap(SDLK_RETURN);
  EXPECT_EQ(close->presses, 2);
  EXPECT_EQ(Lines(ui.world(), "Escape pressed, invoking Button(\"Close\").onClick event"), 2);
}

TEST(PressButtonWhenAndroidBackIsPressed, OnePressPressesOneButton) {
  UiInputWorld ui;
  auto lower = MakeBack(ui, "Menu", 0);
  auto top = MakeBack(ui, "Panel", 5);
  // Closing the panel leaves the menu's back button on top in the same frame.
  GameObject* panel = top->go;
  top->go->GetComponent<Button>()->clicked().Add(Callback<>::Lambda([panel] { panel->SetActive(false); }));
  ui.Step();
  ui.Tap(SDLK_ESCAPE);
  EXPECT_EQ(top->presses, 1);
  EXPECT_EQ(lower->presses, 0);
  ui.Tap(SDLK_ESCAPE);
  EXPECT_EQ(lower->presses, 1);
}

// A drop-down with one option item in its template (as the engine's widget needs).
Dropdown* MakeDropdown(UiInputWorld& ui) {
  GameObject* go = ui.Box("Choice", {640, 600}, {160, 30});
  GameObject* tmpl = ui.Box("Template", {0, 0}, {0, 150}, go);
  auto* trt = tmpl->GetComponent<RectTransform>();
  trt->SetAnchors({0, 0}, {1, 0});
  trt->SetPivot({0.5f, 1});
  GameObject* item = ui.Box("Item", {0, -15}, {0, 30}, tmpl);
  item->AddComponent<ui::Toggle>();
  GameObject* label = GameObject::CreateChild("Item Label", item->transform());
  label->AddComponent<RectTransform>();
  auto* labelText = label->AddComponent<Text>();
  tmpl->SetActive(false);
  auto* d = go->AddComponent<Dropdown>();
  d->SetTemplate(trt);
  d->SetItemText(labelText);
  d->AddOptions(std::vector<std::string>{"Low", "High"});
  return d;
}

TEST(PressButtonWhenAndroidBackIsPressed, NothingWhileADropdownListIsOpen) {
  UiInputWorld ui;
  auto back = MakeBack(ui, "Close", 0);
  Dropdown* d = MakeDropdown(ui);
  ui.Step();
  d->Show();
  ASSERT_TRUE(d->IsExpanded());
  EXPECT_TRUE(game::OpenDropdowns::any());
  ui.Tap(SDLK_ESCAPE);  // cancels on the list's item, closing it before the behaviours' Update
  EXPECT_FALSE(d->IsExpanded());
  EXPECT_EQ(back->presses, 0);
  EXPECT_FALSE(game::OpenDropdowns::any());
  ui.Tap(SDLK_ESCAPE);
  EXPECT_EQ(back->presses, 1);

  // A widget keeping its own record answers instead.
  bool open = true;
  game::OpenDropdowns::SetQuery([&open] { return open; });
  ui.Tap(SDLK_ESCAPE);
  EXPECT_EQ(back->presses, 1);
  open = false;
  ui.Tap(SDLK_ESCAPE);
  EXPECT_EQ(back->presses, 2);
}

TEST(InputAndroidBackMinimize, GoesToTheBackgroundOnlyWhenNoBackButtonTakesThePress) {
  int minimised = 0;
  game::InputAndroidBackMinimize::SetMoveTaskToBack([&minimised] { ++minimised; });
  {
    UiInputWorld ui(RuntimePlatform::Android);
    game::InputAndroidBackMinimize::AutoCreateInstance();
    auto back = MakeBack(ui, "Close", 0);
    ui.Step();
    ui.Tap(SDLK_ESCAPE);
    EXPECT_EQ(back->presses, 1);
    EXPECT_EQ(minimised, 0);
    // The last back button closes its own panel: the press stays its own.
    GameObject* go = back->go;
    go->GetComponent<Button>()->clicked().Add(Callback<>::Lambda([go] { go->SetActive(false); }));
    ui.Tap(SDLK_ESCAPE);
    EXPECT_EQ(back->presses, 2);
    EXPECT_EQ(minimised, 0);
    ui.Tap(SDLK_ESCAPE);  // nothing left to close
    EXPECT_EQ(minimised, 1);
    game::Input::SetEnableInput(false);
    ui.Tap(SDLK_ESCAPE);
    EXPECT_EQ(minimised, 1);
  }
  game::InputAndroidBackMinimize::SetMoveTaskToBack(nullptr);
}

TEST(InvokeEventsOnInput, KeysAndButtonsMatchingInOneFrameInvokeOnce) {
  UiInputWorld ui;
  GameObject* go = ui.ButtonAt("Shortcut", {100, 100});
  go->SetActive(false);
  auto* invoke = go->AddComponent<game::InvokeEventsOnInput>();
  invoke->Reset();
  invoke->m_Keys = {KeyCode::Return};
  invoke->m_Buttons = {"Submit"};
  int presses = 0;
  go->GetComponent<Button>()->clicked().Add(Callback<>::Lambda([&presses] { ++presses; }));
  go->SetActive(true);
  EXPECT_EQ(Lines(ui.world(), "You are using the obsolete Keys property that will soon be removed, use instead Buttons"), 1);
  ui.Tap(SDLK_RETURN);  // both the key and the "Submit" button went down
  EXPECT_EQ(presses, 1);
  invoke->m_Keys.clear();
  ui.Tap(SDLK_RETURN);
  EXPECT_EQ(presses, 2);
  ui.Tap(SDLK_ESCAPE);
  EXPECT_EQ(presses, 2);
  invoke->m_AnyKey = true;
  ui.Tap(SDLK_ESCAPE);
  EXPECT_EQ(presses, 3);
  game::Input::SetEnableInput(false);
  ui.Tap(SDLK_ESCAPE);
  EXPECT_EQ(presses, 3);
}

TEST(HighlightOnInput, TheStackNamesTheLastEnabledPanel) {
  UiInputWorld ui;
  EXPECT_EQ(game::HighlightOnInput::GetCurrent(), nullptr);
  GameObject* a = ui.ButtonAt("A", {200, 200});
  GameObject* b = ui.ButtonAt("B", {600, 200});
  a->AddComponent<game::HighlightOnInput>();
  auto* hb = b->AddComponent<game::HighlightOnInput>();
  EXPECT_EQ(game::HighlightOnInput::GetCurrent(), b);
  b->SetActive(false);
  EXPECT_EQ(game::HighlightOnInput::GetCurrent(), a);
  b->SetActive(true);
  EXPECT_EQ(game::HighlightOnInput::GetCurrent(), b);
  Object::Destroy(hb);  // on its way out: not the top panel any more
  EXPECT_EQ(game::HighlightOnInput::GetCurrent(), nullptr);
  ui.Step();
  EXPECT_EQ(game::HighlightOnInput::GetCurrent(), a);
}

TEST(HighlightOnInput, StartSelectedFocusesItsControlOneFrameLater) {
  UiInputWorld ui;
  GameObject* panel = ui.Box("Panel", {640, 360}, {400, 400});
  GameObject* play = ui.ButtonAt("Play", {640, 360});
  panel->SetActive(false);
  auto* h = panel->AddComponent<game::HighlightOnInput>();
  h->m_Highlight = play;
  h->m_StartSelected = true;
  panel->SetActive(true);
  EXPECT_EQ(ui.selected(), nullptr);
  ui.Step();
  EXPECT_EQ(ui.selectedName(), "Play");

  // Changing the control moves a focus that is on the old one.
  GameObject* other = ui.ButtonAt("Other", {640, 100});
  h->SetHighlight(other);
  EXPECT_EQ(ui.selectedName(), "Other");
}

TEST(HighlightOnInput, DisablingClearsTheFocusOnItsOwnObjectOnlyWhenAsked) {
  for (bool deselect : {true, false}) {
    UiInputWorld ui;
    GameObject* panel = ui.ButtonAt("Panel", {640, 360});
    auto* h = panel->AddComponent<game::HighlightOnInput>();
    h->m_DeselectOnDisable = deselect;
    ui.events().SetSelectedGameObject(panel);
    h->SetEnabled(false);
    EXPECT_EQ(ui.selected() == nullptr, deselect) << "deselect " << deselect;
  }
  UiInputWorld ui;
  GameObject* panel = ui.Box("Panel", {640, 360}, {100, 100});
  auto* h = panel->AddComponent<game::HighlightOnInput>();
  h->SetDestroyOnDisable(true);
  panel->SetActive(false);
  ui.Step();
  EXPECT_EQ(panel->GetComponent<game::HighlightOnInput>(), nullptr);
}

// A page closing over a panel that starts selected: the keys go back to that
// panel's control once the page's controls are gone, but not when a control
// that is still there holds the focus.
TEST(HighlightOnInput, ThePanelBelowTakesTheFocusBackWhenTheTopOneGoes) {
  for (bool focusElsewhere : {false, true}) {
    SCOPED_TRACE(focusElsewhere ? "focus on a control below" : "focus lost with the page");
    UiInputWorld ui;
    GameObject* resume = ui.ButtonAt("Resume", {640, 200});
    GameObject* sound = ui.ButtonAt("Sound", {640, 100});
    auto* below = resume->AddComponent<game::HighlightOnInput>();
    below->Reset();
    below->SetStartSelected(true);
    ui.Step();
    ASSERT_EQ(ui.selectedName(), "Resume");

    GameObject* page = ui.Box("Page", {640, 500}, {400, 200});
    GameObject* close = ui.ButtonAt("Close", {640, 500});
    close->transform()->SetParent(page->transform(), true);
    auto* top = close->AddComponent<game::HighlightOnInput>();
    top->Reset();
    top->SetStartSelected(true);
    ui.Step();
    ASSERT_EQ(ui.selectedName(), "Close");

    if (focusElsewhere) ui.events().SetSelectedGameObject(sound);
    page->SetActive(false);  // its control keeps the focus, inactive, unless it moved
    ui.Step(2);
    EXPECT_EQ(ui.selectedName(), focusElsewhere ? "Sound" : "Resume");
  }
}

// The start focus waits a frame; a control focused on purpose meanwhile (a
// question answered at once giving the focus back to its button) keeps it.
TEST(HighlightOnInput, AControlFocusedBeforeTheStartFocusKeepsIt) {
  UiInputWorld ui;
  GameObject* quit = ui.ButtonAt("Quit", {640, 100});
  GameObject* no = ui.ButtonAt("No", {640, 400});
  no->SetActive(false);
  auto* h = no->AddComponent<game::HighlightOnInput>();
  h->Reset();
  h->m_StartSelected = true;
  no->SetActive(true);
  ui.events().SetSelectedGameObject(quit);
  ui.Step(2);
  EXPECT_EQ(ui.selectedName(), "Quit");
}

TEST(StandaloneTouchscreen, SaysItIsNotSupportedAndDoesNothing) {
  UiInputWorld ui;
  EXPECT_EQ(game::StandaloneTouchscreen::FindInstance(), nullptr);
  game::StandaloneTouchscreen::Disable();
  EXPECT_EQ(Lines(ui.world(), "StandaloneTouchscreen only supported on windows"), 2);
}

// The game's registration hands explicit-navigation panels their start focus:
// the panel's first control joins the highlight stack and takes the focus.
TEST(HighlightOnInput, AnExplicitNavigationPanelStartsOnItsFirstControl) {
  game::RegisterUiInputTypes();
  UiInputWorld ui;
  GameObject* panel = ui.Box("Panel", {640, 360}, {600, 200});
  panel->SetActive(false);
  GameObject* first = ui.ButtonAt("First", {440, 360});
  GameObject* second = ui.ButtonAt("Second", {840, 360});
  first->transform()->SetParent(panel->transform(), true);
  second->transform()->SetParent(panel->transform(), true);
  auto* nav = panel->AddComponent<game::PanelExplicitNavigation>();
  nav->m_FristSelectedByDefault = true;
  nav->m_ExecuteOnEnable = true;
  panel->SetActive(true);
  ui.Step(3);
  ASSERT_NE(first->GetComponent<game::HighlightOnInput>(), nullptr);
  EXPECT_EQ(game::HighlightOnInput::GetCurrent(), first);
  EXPECT_EQ(ui.selectedName(), "First");
  EXPECT_EQ(second->GetComponent<game::HighlightOnInput>(), nullptr);
}

}  // namespace
}  // namespace fp::test

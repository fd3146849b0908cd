// Toggles and toggle groups, and sliders, driven by taps, drags and keys through
// the event system.

#include "tests/ui/UITestSupport.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

#include <gtest/gtest.h>

namespace fp::test {
namespace {

// Three toggles, T0 to T2, side by side at x = 100, 250 and 400 in one group, with a log of their
// changes. The callbacks hold this object's address, so it must not be copied or moved once built.
struct Toggles {
  explicit Toggles(UIWorld& ui, bool allowSwitchOff) {
    group = ui.world().Spawn<ToggleGroup>("Group");
    group->SetAllowSwitchOff(allowSwitchOff);
    for (int i = 0; i < 3; ++i) {
      GameObject* go = ui.Box("T" + std::to_string(i), {100.0f + 150 * i, 100}, {100, 40});
      // Placed from the parent's lower-left corner, so (50, 20) is the middle of the 100 x 40
      // toggle.
      GameObject* check = ui.Box("Check", {50, 20}, {20, 20}, go);
      auto* t = go->AddComponent<ui::Toggle>();
      // A new toggle starts on. Each is switched off before it joins, so that the group's own rule
      // decides which one is on.
      t->SetIsOnWithoutNotify(false);
      t->SetGraphic(check->GetComponent<ui::Image>());
      t->SetGroup(group);
      // Added after the toggle has joined the group, so nothing done during its setup reaches the
      // log.
      t->valueChanged().Add(Action<bool>::CallbackType::Lambda([this, i](bool on) {
        log += "T" + std::to_string(i) + (on ? "+" : "-") + " ";
      }));
      toggles.push_back(t);
    }
  }
  // One digit for each toggle in order: "010" means only T1 is on.
  std::string On() const {
    std::string s;
    for (ui::Toggle* t : toggles) s += t->isOn() ? '1' : '0';
    return s;
  }
  ToggleGroup* group;
  std::vector<ui::Toggle*> toggles;
  std::string log;
};

}  // namespace

TEST(Toggles, TapsFlipAToggleAndShowItsCheckMark) {
  UIWorld ui;
  GameObject* go = ui.Box("Sound", {100, 100}, {100, 40});
  GameObject* check = ui.Box("Check", {50, 20}, {20, 20}, go);
  auto* t = go->AddComponent<ui::Toggle>();
  t->SetGraphic(check->GetComponent<ui::Image>());
  std::vector<bool> seen;
  t->valueChanged().Add(Action<bool>::CallbackType::Lambda([&seen](bool on) { seen.push_back(on); }));
  // Nothing has set the value yet; this pins down that a new toggle is on, so the first tap turns
  // it off.
  ASSERT_TRUE(t->isOn());
  ui.Tap({100, 100});
  EXPECT_FALSE(t->isOn());
  EXPECT_FLOAT_EQ(check->GetComponent<ui::Image>()->tint().a, 0) << "check mark hidden";
  ui.Keys({0, 0}, true);  // submit on the selected toggle
  EXPECT_TRUE(t->isOn());
  EXPECT_FLOAT_EQ(check->GetComponent<ui::Image>()->tint().a, 1);
  // Changes the value without calling the listener, which is why the list at the end holds only
  // the tap and the submit.
  t->SetIsOnWithoutNotify(false);
  t->SetInteractable(false);
  ui.Tap({100, 100});
  EXPECT_FALSE(t->isOn()) << "not interactable";
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST(Toggles, AGroupKeepsOneOnAndMayForbidSwitchingItOff) {
  {
    UIWorld ui;
    Toggles g(ui, false);
    // All three are off after setup; by the end of this frame the group has to have switched its
    // first one on.
    ui.world().Step();
    EXPECT_EQ(g.On(), "100") << "a group that allows no switching off starts with its first on";
    g.log.clear();
    ui.Tap({250, 100});
    EXPECT_EQ(g.On(), "010");
    // The old toggle reports off before the new one reports on.
    EXPECT_EQ(g.log, "T0- T1+ ");
    ui.Tap({250, 100});
    EXPECT_EQ(g.On(), "010") << "the last one on stays on";
    // The rule also holds against code, not just taps.
    g.group->SetAllTogglesOff();
    EXPECT_EQ(g.On(), "010");
  }
  {
    UIWorld ui;
    Toggles g(ui, true);
    ui.world().Step();
    EXPECT_EQ(g.On(), "000");
    // The first tap switches T2 on and the second switches it off, which this group allows.
    ui.Tap({400, 100});
    ui.Tap({400, 100});
    EXPECT_EQ(g.On(), "000") << "switched off again";
    // Setting toggles from code keeps to one on as well: turning T1 on turns T0 off.
    g.toggles[0]->SetIsOn(true);
    g.toggles[1]->SetIsOn(true);
    EXPECT_EQ(g.On(), "010");
    ASSERT_EQ(g.group->ActiveToggles().size(), 1u);
    g.toggles[1]->gameObject()->SetActive(false);
    EXPECT_EQ(g.group->toggles().size(), 2u) << "an inactive toggle leaves the group";
  }
}

namespace {

// A horizontal slider: a 200 x 20 track at (440..640, 100) with a fill area and a
// handle area spanning it; the handle is 20 wide.
struct SliderRig {
  explicit SliderRig(UIWorld& ui, SliderDirection dir = SliderDirection::LeftToRight) {
    GameObject* go = ui.Box("Slider", {540, 100}, {200, 20});
    GameObject* fillArea = ui.Box("Fill Area", {100, 10}, {200, 20}, go);
    // The fill has no size of its own, so whatever extent it shows comes from the slider.
    fill = ui.Box("Fill", {0, 0}, {0, 0}, fillArea);
    fill->GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
    GameObject* handleArea = ui.Box("Handle Area", {100, 10}, {200, 20}, go);
    handle = ui.Box("Handle", {0, 0}, {20, 0}, handleArea);
    slider = go->AddComponent<Slider>();
    slider->SetDirection(dir);
    slider->SetFillRect(fill->GetComponent<RectTransform>());
    slider->SetHandleRect(handle->GetComponent<RectTransform>());
    // A range of 10 over 200 pixels makes one unit 20 pixels, which the positions in the tests
    // build on.
    slider->SetMinValue(0);
    slider->SetMaxValue(10);
    // Added after the range is set, so setup is not recorded. It holds this object's address, so
    // the rig must stay where it was built.
    slider->valueChanged().Add(Action<float>::CallbackType::Lambda([this](float v) { changes.push_back(v); }));
    ui.world().Step();
  }
  // Corners 0 and 2 are opposite each other, so the mean of their x is the centre.
  float HandleCentreX() const {
    auto c = handle->GetComponent<RectTransform>()->GetWorldCorners();
    return (c[0].x + c[2].x) / 2;
  }
  float FillRight() const { return fill->GetComponent<RectTransform>()->GetWorldCorners()[2].x; }
  Slider* slider;
  GameObject* fill;
  GameObject* handle;
  std::vector<float> changes;
};

}  // namespace

TEST(Sliders, APressOnTheTrackJumpsAndADragFollows) {
  UIWorld ui;
  SliderRig s(ui);
  // (490 - 440) / 200 is 0.25, or 2.5 of 10.
  ui.Finger(0, {490, 100}, TouchPhase::Began);  // a quarter along
  EXPECT_NEAR(s.slider->value(), 2.5f, 1e-4f);
  EXPECT_NEAR(s.HandleCentreX(), 490, 1e-3f);
  EXPECT_NEAR(s.FillRight(), 490, 1e-3f);
  ui.Finger(0, {600, 104}, TouchPhase::Moved);
  EXPECT_NEAR(s.slider->value(), 8, 1e-4f) << "dragging moves at once, with no threshold";
  // The track ends at 640, so this is 60 pixels past it.
  ui.Finger(0, {700, 100}, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(s.slider->value(), 10) << "clamped at the end";
  ui.Finger(0, {700, 100}, TouchPhase::Ended);
  // The values 2.5, 8 and 10; the release in place adds no change.
  EXPECT_EQ(s.changes.size(), 3u);

  // Grabbing the handle off its centre keeps the value; the drag keeps the grip.
  s.changes.clear();
  s.slider->SetValue(5);  // handle centre at 540
  // The handle covers 530 to 550, so this press grabs it 5 pixels right of its centre. A jump
  // would have given 5.25.
  ui.Finger(1, {545, 100}, TouchPhase::Began);
  EXPECT_FLOAT_EQ(s.slider->value(), 5);
  // Less the 5 pixels of grip the centre goes to 560, which is 6.
  ui.Finger(1, {565, 100}, TouchPhase::Moved);
  EXPECT_NEAR(s.slider->value(), 6, 1e-4f);
  ui.Finger(1, {565, 100}, TouchPhase::Ended);
  EXPECT_EQ(s.changes, (std::vector<float>{5, 6}));
}

TEST(Sliders, DirectionsWholeNumbersAndRange) {
  struct Case {
    SliderDirection dir;
    bool whole;
    float pressX;
    float value;
  };
  // At 460 the press is 20 pixels, one unit, from the left end: 1 from the left or 9 from the
  // right.
  const Case cases[] = {
      {SliderDirection::LeftToRight, false, 460, 1},
      {SliderDirection::RightToLeft, false, 460, 9},
      {SliderDirection::LeftToRight, true, 466, 1},   // 1.3 rounds down
      {SliderDirection::LeftToRight, true, 474, 2},   // 1.7 rounds up
  };
  for (const Case& k : cases) {
    UIWorld ui;
    SliderRig s(ui, k.dir);
    s.slider->SetWholeNumbers(k.whole);
    ui.Tap({k.pressX, 100});
    EXPECT_NEAR(s.slider->value(), k.value, 1e-4f) << "direction " << int(k.dir) << " whole " << k.whole;
  }
  UIWorld ui;
  SliderRig s(ui);
  s.slider->SetValue(7.5f);
  // 7.5 is now out of range and has to be clamped by this call, as no frame follows.
  s.slider->SetMaxValue(5);
  EXPECT_FLOAT_EQ(s.slider->value(), 5) << "a smaller range clamps the value";
  s.slider->SetValue(-3);
  EXPECT_FLOAT_EQ(s.slider->value(), 0);
  EXPECT_FLOAT_EQ(s.slider->normalizedValue(), 0);
}

TEST(Sliders, MovesAlongTheAxisStepAndOthersNavigate) {
  UIWorld ui;
  SliderRig s(ui);
  // One target straight below the slider and one level with it on the right, so each move has a
  // single clear place to go.
  auto* below = ui.Box("Below", {540, 40}, {100, 30})->AddComponent<Selectable>();
  auto* right = ui.Box("Right", {800, 100}, {60, 30})->AddComponent<Selectable>();
  (void)below, (void)right;
  ui.world().Step();
  s.slider->Select();
  ui.Keys({1, 0});
  EXPECT_NEAR(s.slider->value(), 1, 1e-4f) << "a tenth of the range";
  // Puts the slider at its maximum, where a step to the right can no longer change the value.
  s.slider->SetValue(10);
  ui.Keys({1, 0});
  EXPECT_EQ(ui.events().currentSelectedGameObject()->name(), "Right") << "at the end a move navigates";
  // The last move took the selection away, and keys act on whatever is selected.
  s.slider->Select();
  // A move across the slider's axis navigates even though the value could still go down.
  ui.Keys({0, -1});
  EXPECT_EQ(ui.events().currentSelectedGameObject()->name(), "Below");
  EXPECT_FLOAT_EQ(s.slider->value(), 10);
}

}  // namespace fp::test

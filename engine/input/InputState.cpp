/*
 * Turns device events into a per-frame picture of keys, controllers, mouse, touches and named
 * axes. BeginFrame clears the edges and motion, the intake calls then change the raw state, and
 * EndFrame derives the named axes and the visible touch list from it. The order matters: an event
 * applied after EndFrame reaches the raw key queries at once but the named axes only at the next
 * EndFrame. Controller buttons go through Press and Release like keyboard keys, so one set of
 * bitsets serves every kind of button.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <cmath>

namespace fp {

namespace {

// Code 0 (None) is invalid on purpose: an axis leaves unused bindings at None, and they must never
// read as held.
bool ValidCode(KeyCode code) { return int(code) > 0 && int(code) < kKeyCodeCount; }
bool ValidSlot(int slot) { return slot >= 1 && slot <= kMaxControllers; }

bool Gone(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }

float MoveTowards(float from, float to, float maxStep) {
  if (std::fabs(to - from) <= maxStep) return to;
  return from + (to > from ? maxStep : -maxStep);
}

// Buttons 11..14 are the d-pad (see InputService's button table); they also feed
// the d-pad axes.
constexpr int kDPadUp = 11, kDPadDown = 12, kDPadLeft = 13, kDPadRight = 14;

}  // namespace

// ---- Frame ----------------------------------------------------------------------

void InputState::BeginFrame() {
  // Only the edges are cleared; held_ carries over, so a key held for many frames reports Down in
  // the first one only.
  down_.reset();
  up_.reset();
  mouseDelta_ = Vector2(0);
  scrollDelta_ = Vector2(0);
  // A touch that is already Ended or Canceled here was visible during the previous frame, so it
  // can go now, and its id becomes free for a new finger.
  std::erase_if(fingers_, [this](const Finger& f) {
    if (!Gone(f.touch)) return false;
    ReleaseTouchId(f.touch.fingerId);
    if (f.reported) --reportedCount_;
    return true;
  });
  // Erasing shifts the later fingers, so the indices in active_ must be rebuilt before any lookup.
  ReindexActive();
  for (Finger& f : fingers_) {
    f.touch.deltaPosition = Vector2(0);
    // A tap that began and lifted in frame 1 showed Began there, shows Ended in frame 2 and is
    // dropped at the start of frame 3.
    if (f.endPending) {
      f.endPending = false;
      f.touch.phase = TouchPhase::Ended;
    } else {
      f.touch.phase = TouchPhase::Stationary;
    }
  }
}

void InputState::EndFrame(double unscaledDeltaTime) {
  for (AxisEntry& e : axes_) {
    bool was = e.pressed;
    e.down = e.up = false;
    switch (e.def.type) {
      case InputAxisType::KeyOrButton: {
        UpdateKeyAxis(e, unscaledDeltaTime);
        const KeyCode keys[] = {e.def.positiveButton, e.def.negativeButton, e.def.altPositiveButton,
                                e.def.altNegativeButton};
        e.pressed = false;
        // The edges come from the keys themselves, not from comparing pressed with the last frame.
        // A key tapped between BeginFrame and EndFrame therefore gives down and up both true while
        // pressed is false.
        for (KeyCode k : keys) {
          e.pressed |= Held(k);
          e.down |= Down(k);
          e.up |= Up(k);
        }
        break;
      }
      case InputAxisType::MouseMovement: {
        // Mouse motion is already an amount per frame, so it is neither scaled by time nor
        // clamped: 40 pixels at sensitivity 0.1 give 4. Such an entry never counts as a button.
        float v = e.def.axis == 0 ? mouseDelta_.x : e.def.axis == 1 ? mouseDelta_.y : scrollDelta_.y;
        v *= e.def.sensitivity * (e.def.invert ? -1.f : 1.f);
        e.value = e.raw = std::fabs(v) < e.def.dead ? 0 : v;
        e.pressed = false;
        break;
      }
      case InputAxisType::ControllerAxis: {
        float v = ControllerAxis(e.def.joyNum, e.def.axis);
        v *= e.def.sensitivity * (e.def.invert ? -1.f : 1.f);
        v = std::clamp(v, -1.f, 1.f);
        // The dead zone is tested after scaling and the rest is not rescaled: with sensitivity 2
        // and dead 0.19, a stick at 0.1 gives 0.2, and one at 0.09 gives 0.
        e.value = e.raw = std::fabs(v) < e.def.dead ? 0 : v;
        float m = std::fabs(e.value);
        // The threshold depends on last frame's state, so with a release threshold below the press
        // threshold a stick resting near the press point does not flicker.
        e.pressed = was ? m >= kAxisReleaseThreshold : m >= kAxisPressThreshold;
        e.down = e.pressed && !was;
        e.up = !e.pressed && was;
        break;
      }
    }
  }
  RebuildVisibleTouches();
}

// Moves the value towards -1, 0 or 1 at a limited speed, while raw takes the target directly. With
// sensitivity 3 and dt 0.1, a held positive key steps 0.3, 0.6, 0.9, 1. Opposite keys held
// together cancel to target 0, so the value falls back by gravity.
void InputState::UpdateKeyAxis(AxisEntry& e, double dt) {
  const InputAxis& d = e.def;
  bool pos = Held(d.positiveButton) || Held(d.altPositiveButton);
  bool neg = Held(d.negativeButton) || Held(d.altNegativeButton);
  float target = float(pos) - float(neg);
  if (d.invert) target = -target;
  // Larger than any distance between two axis values, so MoveTowards lands on the target in one
  // step.
  constexpr float kAtOnce = 1e9f;
  if (target != 0) {
    // Snap drops the old direction first: at 0.5 with a step of 0.3 towards -1, the value becomes
    // -0.3 instead of 0.2.
    if (d.snap && e.value * target < 0) e.value = 0;
    e.value = MoveTowards(e.value, target, d.sensitivity > 0 ? float(d.sensitivity * dt) : kAtOnce);
  } else {
    e.value = MoveTowards(e.value, 0, d.gravity > 0 ? float(d.gravity * dt) : kAtOnce);
  }
  if (std::fabs(e.value) < d.dead) e.value = 0;
  e.raw = target;
}

// ---- Keys -------------------------------------------------------------------------

void InputState::Press(KeyCode code) {
  if (!ValidCode(code) || held_[int(code)]) return;
  held_[int(code)] = true;
  down_[int(code)] = true;
}

void InputState::Release(KeyCode code) {
  if (!ValidCode(code) || !held_[int(code)]) return;
  held_[int(code)] = false;
  up_[int(code)] = true;
}

bool InputState::Held(KeyCode code) const { return ValidCode(code) && held_[int(code)]; }
bool InputState::Down(KeyCode code) const { return ValidCode(code) && down_[int(code)]; }
bool InputState::Up(KeyCode code) const { return ValidCode(code) && up_[int(code)]; }

KeyCode InputState::FirstDown() const {
  if (!down_.any()) return KeyCode::None;
  for (int i = 1; i < kKeyCodeCount; ++i)
    if (down_[i]) return KeyCode(i);
  return KeyCode::None;
}

// ---- Controllers ----------------------------------------------------------------

void InputState::UpdateAnyControllerButton(int button) {
  bool any = false;
  // The shared key goes up only when no controller holds the button. If controllers 1 and 2 both
  // hold button 0 and one lets go, JoystickButton0 stays held without a new edge.
  for (int s = 1; s <= kMaxControllers; ++s) any |= controllers_[s].buttons[button];
  if (any)
    Press(ControllerButtonKey(0, button));
  else
    Release(ControllerButtonKey(0, button));
}

void InputState::SetControllerButton(int slot, int button, bool pressed) {
  if (!ValidSlot(slot) || button < 0 || button >= kControllerButtonCount) return;
  Controller& c = controllers_[slot];
  c.buttons[button] = pressed;
  if (pressed)
    Press(ControllerButtonKey(slot, button));
  else
    Release(ControllerButtonKey(slot, button));
  UpdateAnyControllerButton(button);
  if (button >= kDPadUp && button <= kDPadRight) {
    // Opposite directions cancel to 0, and down is positive on the vertical axis. These writes
    // replace whatever SetControllerAxis last stored for the two axes.
    c.axes[int(ControllerAxisId::DPadX)] = float(c.buttons[kDPadRight]) - float(c.buttons[kDPadLeft]);
    c.axes[int(ControllerAxisId::DPadY)] = float(c.buttons[kDPadDown]) - float(c.buttons[kDPadUp]);
  }
}

void InputState::SetControllerAxis(int slot, int axis, float value) {
  // std::clamp passes NaN through, so non-finite values are refused beforehand and the axis keeps
  // its last value.
  if (!ValidSlot(slot) || axis < 0 || axis >= kControllerAxisCount || !std::isfinite(value)) return;
  controllers_[slot].axes[axis] = std::clamp(value, -1.f, 1.f);
}

void InputState::RemoveController(int slot) {
  if (!ValidSlot(slot)) return;
  // The buttons are released one by one before the reset, so that their up edges appear and the
  // any-controller keys are recomputed. Resetting first would lose which ones were down.
  for (int b = 0; b < kControllerButtonCount; ++b)
    if (controllers_[slot].buttons[b]) SetControllerButton(slot, b, false);
  controllers_[slot] = Controller{};
}

float InputState::ControllerAxis(int slot, int axis) const {
  if (axis < 0 || axis >= kControllerAxisCount) return 0;
  if (ValidSlot(slot)) return controllers_[slot].axes[axis];
  if (slot != 0) return 0;
  float best = 0;
  for (int s = 1; s <= kMaxControllers; ++s) {
    float v = controllers_[s].axes[axis];
    // The sign is kept: 0.4 on one controller and -0.7 on another give -0.7. On a tie the lower
    // slot wins.
    if (std::fabs(v) > std::fabs(best)) best = v;
  }
  return best;
}

// ---- Mouse ------------------------------------------------------------------------

void InputState::MoveMouse(Vector2 position, Vector2 delta) {
  mousePosition_ = position;
  mouseDelta_ += delta;
}

void InputState::ScrollMouse(Vector2 delta) { scrollDelta_ += delta; }

// ---- Touches ----------------------------------------------------------------------

InputState::Finger* InputState::FindActive(int64_t device, int64_t finger) {
  auto it = active_.find({device, finger});
  // The pointer refers into fingers_, so it must not be kept across a FingerDown or BeginFrame,
  // which can move the elements.
  return it == active_.end() ? nullptr : &fingers_[it->second];
}

void InputState::ReindexActive() {
  active_.clear();
  for (size_t i = 0; i < fingers_.size(); ++i) {
    const Finger& f = fingers_[i];
    if (!Gone(f.touch) && !f.endPending) active_[{f.device, f.finger}] = i;
  }
}

// The lowest id no finger holds, as a touch screen numbers its fingers.
int InputState::TakeTouchId() {
  if (!freeIds_.empty()) {
    int id = *freeIds_.begin();
    freeIds_.erase(freeIds_.begin());
    return id;
  }
  return nextId_++;
}

// Keeps every id in freeIds_ below nextId_ and the highest issued id in use. With 0, 1 and 2
// taken, releasing 1 stores it as free; releasing 2 then lowers nextId_ to 2, and the loop absorbs
// the free 1, leaving nextId_ at 1.
void InputState::ReleaseTouchId(int id) {
  if (id != nextId_ - 1) {
    freeIds_.insert(id);
    return;
  }
  --nextId_;
  while (!freeIds_.empty() && *freeIds_.rbegin() == nextId_ - 1) {
    freeIds_.erase(std::prev(freeIds_.end()));
    --nextId_;
  }
}

void InputState::FingerDown(int64_t device, int64_t finger, Vector2 position, float pressure) {
  if (FindActive(device, finger)) {  // a repeated down without an up: treat as motion
    FingerMove(device, finger, position, pressure);
    return;
  }
  Finger f;
  f.device = device;
  f.finger = finger;
  f.touch.fingerId = TakeTouchId();
  f.touch.position = position;
  f.touch.phase = TouchPhase::Began;
  f.touch.pressure = pressure;
  // The decision is made once, at landing. The count falls only in BeginFrame, so a touch that has
  // ended still takes the single place until the next frame.
  f.reported = multiTouch_ || reportedCount_ == 0;
  if (f.reported) ++reportedCount_;
  active_[{device, finger}] = fingers_.size();
  fingers_.push_back(f);
}

void InputState::FingerMove(int64_t device, int64_t finger, Vector2 position, float pressure) {
  Finger* f = FindActive(device, finger);
  if (!f) return;
  // Several moves in one frame add up: from x 10 to 15 to 12 gives 5 - 3 = 2.
  f->touch.deltaPosition += position - f->touch.position;
  f->touch.position = position;
  f->touch.pressure = pressure;
  // Began must survive a move in the same frame, or the game would never see the touch start.
  if (f->touch.phase != TouchPhase::Began) f->touch.phase = TouchPhase::Moved;
}

void InputState::FingerUp(int64_t device, int64_t finger, Vector2 position) {
  Finger* f = FindActive(device, finger);
  if (!f) return;
  f->touch.deltaPosition += position - f->touch.position;
  f->touch.position = position;
  if (f->touch.phase == TouchPhase::Began)
    f->endPending = true;  // so the frame still reports Began, and the next one Ended
  else
    f->touch.phase = TouchPhase::Ended;
  // Forgetting the finger at once lets the same platform id land again within this frame as a new
  // touch, while the old entry stays in fingers_ to be reported.
  active_.erase({device, finger});
}

void InputState::ReleaseEverything() {
  // Controllers go first because their own button bits must be cleared along with the key codes;
  // otherwise a later any-controller update would press the shared key again. The loop below then
  // releases what remains in held_.
  for (int s = 1; s <= kMaxControllers; ++s) RemoveController(s);
  for (int i = 1; i < kKeyCodeCount; ++i)
    if (held_[i]) Release(KeyCode(i));
  for (Finger& f : fingers_) {
    f.endPending = false;
    // A finger waiting for its delayed Ended is still in phase Began, so it becomes Canceled as
    // well.
    if (!Gone(f.touch)) f.touch.phase = TouchPhase::Canceled;
  }
  active_.clear();
  RebuildVisibleTouches();
}

void InputState::SetMultiTouch(bool enabled) {
  multiTouch_ = enabled;
  RebuildVisibleTouches();
}

void InputState::RebuildVisibleTouches() {
  visible_.clear();
  for (const Finger& f : fingers_) {
    if (!f.reported) continue;
    visible_.push_back(f.touch);
    // Several reported fingers may remain from when multi-touch was on; the oldest one stands for
    // them.
    if (!multiTouch_) break;
  }
}

// ---- Named axes and buttons --------------------------------------------------------

void InputState::SetAxes(const std::vector<InputAxis>& axes) {
  axes_.clear();
  axesByName_.clear();
  for (const InputAxis& a : axes) {
    if (!InputAxisProblem(a).empty()) continue;
    // The index is taken before the push, so it points at the entry added next. Several entries
    // may share a name, such as keys and a stick, and the queries combine them.
    axesByName_[a.name].push_back(axes_.size());
    axes_.push_back({a});
  }
}

std::optional<float> InputState::Axis(std::string_view name) const {
  auto it = axesByName_.find(name);
  if (it == axesByName_.end()) return std::nullopt;
  // Entries of the same name compete by magnitude instead of adding up: 0.4 and -0.9 give -0.9. An
  // unknown name has already returned nothing, which differs from an axis at rest.
  float best = 0;
  for (size_t i : it->second)
    if (std::fabs(axes_[i].value) > std::fabs(best)) best = axes_[i].value;
  return best;
}

std::optional<float> InputState::AxisRaw(std::string_view name) const {
  auto it = axesByName_.find(name);
  if (it == axesByName_.end()) return std::nullopt;
  float best = 0;
  for (size_t i : it->second)
    if (std::fabs(axes_[i].raw) > std::fabs(best)) best = axes_[i].raw;
  return best;
}

template <class F>
std::optional<bool> InputState::AnyEntry(std::string_view name, F pick) const {
  auto it = axesByName_.find(name);
  if (it == axesByName_.end()) return std::nullopt;
  for (size_t i : it->second)
    if (pick(axes_[i])) return true;
  return false;
}

std::optional<bool> InputState::Button(std::string_view name) const {
  return AnyEntry(name, [](const AxisEntry& e) { return e.pressed; });
}
std::optional<bool> InputState::ButtonDown(std::string_view name) const {
  return AnyEntry(name, [](const AxisEntry& e) { return e.down; });
}
std::optional<bool> InputState::ButtonUp(std::string_view name) const {
  return AnyEntry(name, [](const AxisEntry& e) { return e.up; });
}

}  // namespace fp

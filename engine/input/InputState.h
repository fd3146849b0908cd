#pragma once
// The per-frame state of every input device: what is held now and what changed
// during this frame. Device events arrive between BeginFrame and EndFrame (the
// input service translates SDL's events into the calls below); queries read the
// state of the current frame until the next BeginFrame.
//
// No SDL here: positions are already in pixels with the origin at the bottom left.

#include "engine/core/Math.h"
#include "engine/input/InputAxis.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

#include <bitset>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace fp {

class InputState {
public:
  // ---- Frame ------------------------------------------------------------------
  // Clears this frame's edges and motion; drops touches reported as ended.
  void BeginFrame();
  // Computes the named axes and buttons from the frame's final device state.
  void EndFrame(double unscaledDeltaTime);

  // ---- Device intake ------------------------------------------------------------
  // Idempotent: pressing a held key (or releasing a free one) changes nothing.
  void Press(KeyCode code);
  void Release(KeyCode code);
  // Controller `slot` is 1..8; button 0..19; axis a ControllerAxisId number.
  void SetControllerButton(int slot, int button, bool pressed);
  void SetControllerAxis(int slot, int axis, float value);
  void RemoveController(int slot);  // releases its buttons, zeroes its axes
  void MoveMouse(Vector2 position, Vector2 delta);
  void ScrollMouse(Vector2 delta);
  // Fingers are told apart by (device, finger) as the platform numbers them.
  void FingerDown(int64_t device, int64_t finger, Vector2 position, float pressure);
  void FingerMove(int64_t device, int64_t finger, Vector2 position, float pressure);
  void FingerUp(int64_t device, int64_t finger, Vector2 position);
  // Focus lost: every held key and button goes up this frame, touches are canceled.
  void ReleaseEverything();

  // ---- Settings -----------------------------------------------------------------
  // Replaces the named axes; entries with an InputAxisProblem are skipped.
  void SetAxes(const std::vector<InputAxis>& axes);
  // Off: only the first touch of a gesture is reported; fingers that land while
  // it is down stay unreported for their whole life.
  void SetMultiTouch(bool enabled);
  bool multiTouch() const { return multiTouch_; }

  // ---- Queries ------------------------------------------------------------------
  bool Held(KeyCode code) const;
  bool Down(KeyCode code) const;  // went down this frame
  bool Up(KeyCode code) const;    // went up this frame
  bool anyHeld() const { return held_.any(); }
  bool anyDown() const { return down_.any(); }
  // The lowest code that went down this frame; KeyCode::None when none did.
  KeyCode FirstDown() const;

  Vector2 mousePosition() const { return mousePosition_; }
  Vector2 mouseDelta() const { return mouseDelta_; }
  Vector2 scrollDelta() const { return scrollDelta_; }

  // The touches reported this frame, in the order they began.
  const std::vector<Touch>& touches() const { return visible_; }

  float ControllerAxis(int slot, int axis) const;  // slot 0: largest magnitude of all

  // Named axes and buttons; nothing when the name is not in the settings.
  std::optional<float> Axis(std::string_view name) const;
  std::optional<float> AxisRaw(std::string_view name) const;
  std::optional<bool> Button(std::string_view name) const;
  std::optional<bool> ButtonDown(std::string_view name) const;
  std::optional<bool> ButtonUp(std::string_view name) const;

private:
  struct Finger {
    int64_t device = 0, finger = 0;
    Touch touch;
    bool reported = false;
    bool endPending = false;  // began and lifted in one frame: Ended is reported next frame
  };
  struct AxisEntry {
    InputAxis def;
    float value = 0, raw = 0;
    bool pressed = false, down = false, up = false;
  };
  struct Controller {
    std::bitset<kControllerButtonCount> buttons;
    float axes[kControllerAxisCount] = {};
  };

  Finger* FindActive(int64_t device, int64_t finger);
  int TakeTouchId();
  void ReleaseTouchId(int id);
  void ReindexActive();
  void RebuildVisibleTouches();
  void UpdateAnyControllerButton(int button);
  void UpdateKeyAxis(AxisEntry& e, double dt);
  template <class F>
  std::optional<bool> AnyEntry(std::string_view name, F pick) const;

  std::bitset<kKeyCodeCount> held_, down_, up_;
  Vector2 mousePosition_{0}, mouseDelta_{0}, scrollDelta_{0};
  std::vector<Finger> fingers_;
  // Active fingers (down, not yet up) by (device, finger) -> index into fingers_,
  // and the touch ids in use, so that however many touch events a frame brings,
  // each costs the same: a finger found or numbered without a scan.
  struct FingerKeyHash {
    size_t operator()(const std::pair<int64_t, int64_t>& k) const {
      return std::hash<int64_t>{}(k.first) * 31u ^ std::hash<int64_t>{}(k.second);
    }
  };
  std::unordered_map<std::pair<int64_t, int64_t>, size_t, FingerKeyHash> active_;
  std::set<int> freeIds_;  // ids below nextId_ that no finger holds
  int nextId_ = 0;
  size_t reportedCount_ = 0;  // fingers with `reported`
  std::vector<Touch> visible_;
  bool multiTouch_ = true;
  Controller controllers_[kMaxControllers + 1];  // index 0 unused: slots are 1-based
  std::vector<AxisEntry> axes_;
  std::map<std::string, std::vector<size_t>, std::less<>> axesByName_;
};

}  // namespace fp

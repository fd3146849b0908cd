#pragma once
// The game's input module for the UI event system, over the engine's pointer
// module (whose raycast, press, hover and drag steps it uses as they are):
// - keys and controllers: the named axes "Horizontal" / "Vertical" send focus
//   moves (dead zone 0.6) with key repeat: a fresh press of an axis's button
//   moves at once, holding it moves again after `repeatDelay` (0.5 s) and then
//   `inputActionsPerSecond` (10) times a second; "Submit" and "Cancel" send
//   submit and cancel to the focused control on their down edge;
// - the update-selected event goes every frame to the focused control, or (as
//   `Hierarchy`) to the first control above it that takes it, so a scroll view
//   can follow the focus;
// - with nothing focused, the first move focuses the top panel's control
//   (HighlightOnInput::GetCurrent) and moves nothing;
// - key navigation (and the mouse wheel) switches the pointer off: no hover and
//   no focus under the resting mouse until the mouse moves or a button is
//   pressed; with `selectOnOver` the interactable control under a live mouse
//   pointer takes the focus;
// - the left mouse button as the engine's module handles it (presses, clicks,
//   double clicks within 0.3 s, drags); the right and middle buttons are not
//   processed; fingers exactly as the engine's module (a frame with touches
//   ignores the mouse), so phones without a mouse run this module too.
// Everything is read through the game's input gate (fp::game::Input): while it is
// off the module sees no input. Times are real (unscaled) seconds.
//
// One per event system, added at start-up:
//   MyStandaloneInputModule::Install(events);

#include "engine/core/Math.h"
#include "engine/ui/PointerInputModule.h"

#include <string>

namespace fp {
class EventSystem;
class GameObject;
class PointerEventData;
}  // namespace fp

namespace fp::game {

class MyStandaloneInputModule : public fp::PointerInputModule {
public:
  enum class ExecuteType : int { Normal = 0, Hierarchy = 1 };

  static constexpr float kMoveDeadZone = 0.6f;

  // Adds a new module to `events` and returns it.
  static MyStandaloneInputModule& Install(fp::EventSystem& events);

  explicit MyStandaloneInputModule(fp::EventSystem& events);

  void UpdateModule() override;
  // With a mouse, with a touch screen, or when forced.
  bool IsModuleSupported() const override;
  bool ShouldActivateModule() override;
  void ActivateModule() override;
  void DeactivateModule() override;
  void Process() override;

  // Each: whether a handler used the event.
  bool SendUpdateEventToSelectedObject();
  bool SendMoveEventToSelectedObject();
  bool SendSubmitEventToSelectedObject();
  // The raw axes; an axis whose button went down this frame reads -1 or 1 (its
  // sign). True when either button went down this frame.
  bool GetRawMoveVector(fp::Vector2& move) const;
  void ProcessMouseEvent();

  ExecuteType executeType() const { return m_ExecuteType; }
  void SetExecuteType(ExecuteType t) { m_ExecuteType = t; }
  bool selectOnOver() const { return m_SelectOnOver; }
  void SetSelectOnOver(bool on) { m_SelectOnOver = on; }
  bool forceModuleActive() const { return m_ForceModuleActive; }
  void SetForceModuleActive(bool on) { m_ForceModuleActive = on; }
  bool disableCursorOnInput() const { return m_DisableCursorOnInput; }
  void SetDisableCursorOnInput(bool on) { m_DisableCursorOnInput = on; }
  float inputActionsPerSecond() const { return m_InputActionsPerSecond; }
  void SetInputActionsPerSecond(float perSecond) { m_InputActionsPerSecond = perSecond; }
  float repeatDelay() const { return m_RepeatDelay; }
  void SetRepeatDelay(float seconds) { m_RepeatDelay = seconds; }
  const std::string& horizontalAxis() const { return m_HorizontalAxis; }
  void SetHorizontalAxis(std::string name) { m_HorizontalAxis = std::move(name); }
  const std::string& verticalAxis() const { return m_VerticalAxis; }
  void SetVerticalAxis(std::string name) { m_VerticalAxis = std::move(name); }
  const std::string& submitButton() const { return m_SubmitButton; }
  void SetSubmitButton(std::string name) { m_SubmitButton = std::move(name); }
  const std::string& cancelButton() const { return m_CancelButton; }
  void SetCancelButton(std::string name) { m_CancelButton = std::move(name); }

  // The pointer is switched off by key navigation or the wheel.
  bool cursorDisabled() const { return m_CursorDisabled; }

private:
  // This frame's pointer input through the game's gate (or the test source).
  fp::PointerFrame ReadGatedFrame();
  // Whether the input settings name any of the axes and buttons. Content with no
  // settings at all (the input service has warned) gets the pointer only, rather
  // than an error for each name; settings that miss some name report it.
  bool NamesSetUp() const;
  void ProcessMousePress(fp::PointerEventData& data, bool pressed, bool released);
  // Exits every pointer and clears the focus.
  void ClearSelection();
  // The innermost object at or above `go` with an interactable control, or null.
  static fp::GameObject* InteractableAt(fp::GameObject* go);

  ExecuteType m_ExecuteType = ExecuteType::Hierarchy;
  std::string m_HorizontalAxis = "Horizontal";
  std::string m_VerticalAxis = "Vertical";
  std::string m_SubmitButton = "Submit";
  std::string m_CancelButton = "Cancel";
  float m_InputActionsPerSecond = 10;
  float m_RepeatDelay = 0.5f;  // seconds
  bool m_ForceModuleActive = false;
  bool m_SelectOnOver = true;
  bool m_DisableCursorOnInput = true;
  bool m_CursorDisabled = false;
  bool m_CursorVisible = true;
  float m_PrevActionTime = 0;  // unscaled seconds of the last move sent
  fp::Vector2 m_LastMoveVector{0};
  int m_ConsecutiveMoveCount = 0;
  fp::Vector2 m_LastMovement{0};  // the discrete direction being held
  fp::Vector2 m_MousePosition{0}, m_LastMousePosition{0};
  fp::PointerFrame frame_;  // read once a frame, at UpdateModule
  bool keysSetUp_ = false;
};

}  // namespace fp::game

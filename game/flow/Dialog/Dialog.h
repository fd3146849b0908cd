#pragma once
// The modal question box: an optional title bar, a body text and up to two
// buttons, copied from a template and answering through a callback (left true,
// right false). At most one dialog exists at a time: opening a second one while
// the first is still there throws fp::InvalidOperationError "You can't open two
// dialogs at the same time" (a button that opens one has it logged by the UI
// dispatch, and nothing else happens).
//
// A dialog answers once: the first button pressed invokes the callback, then the
// dialog's closing animation (trigger "Close") plays and ends by calling Close();
// presses during that animation do nothing. Without an animator that has the
// trigger it closes at once.
//
//   Dialog::OpenDialog([](bool yes) { if (yes) Application::Quit(); })
//       .SetTitleText(Localized::GetString("CONFIRM_DIALOG"))
//       .SetBodyText(Localized::GetString("QUIT_MESSAGE"))
//       .SetLeftText(Localized::GetString("YES")).SetRightText(Localized::GetString("NO"));
//
// Button layout: the visible buttons among the children of the buttons' row
// share its width equally, in sibling order; hiding a button or swapping the
// order lays the row out again. Hiding the title bar lets the body rise into
// its place.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>

namespace fp {
class Button;
class GameObject;
class Text;
template <class T>
class TypeBuilder;
}  // namespace fp

namespace fp::game {

class Dialog : public fp::Behaviour {
  FP_OBJECT(Dialog, fp::Behaviour)
public:
  using ResultCallback = std::function<void(bool isLeft)>;

  // The resource the standard template is loaded from.
  static constexpr const char* kResourceName = "Dialog";
  // Horizontal gap between two buttons of the row, canvas units.
  static constexpr float kButtonGap = 32.0f;

  fp::Ref<fp::GameObject> m_Titlebar;
  fp::Ref<fp::Text> m_Title;
  fp::Ref<fp::Text> m_BodyText;
  fp::Ref<fp::Button> m_Left;
  fp::Ref<fp::Button> m_Right;
  // The buttons' labels; none: the first text below each button.
  fp::Ref<fp::Text> m_LeftText;
  fp::Ref<fp::Text> m_RightText;
  ResultCallback m_ResultCallback;

  // A copy of the standard template (loaded on first use). The template missing
  // is logged, then fp::NullReferenceError is thrown.
  static Dialog& OpenDialog(ResultCallback resultCallback);
  static Dialog& OpenDialog(Dialog* prefab, ResultCallback resultCallback);

  // The dialog opened last, while it exists and has not closed; else null.
  static Dialog* dialogCurrentOpened();
  // The standard template once loaded, else null.
  static Dialog* dialogPrefab();

  Dialog& SetTitlebarActive(bool active);
  Dialog& SetTitleText(const std::string& text);
  Dialog& SetBodyText(const std::string& text);
  Dialog& SetLeftText(const std::string& text);
  Dialog& SetRightText(const std::string& text);
  Dialog& ButtonLayout(bool title, bool left, bool right);
  // Puts the right button before the left one in the row.
  Dialog& SwapButtonsOrder();

  // The answer: the callback (first call only), then the closing animation or Close().
  void Result(bool isLeft);
  bool answered() const { return answered_; }
  // Destroys the dialog; from now on it no longer counts as opened.
  void Close();

  static void Reflect(fp::TypeBuilder<Dialog>& t);

protected:
  void Awake() override;
  void Start() override;

private:
  void OnLeft() { Result(true); }
  void OnRight() { Result(false); }
  void Leave();
  void LayoutButtons();
  void PlaceBody();

  static fp::Ref<Dialog> prefab_;
  static fp::Ref<Dialog> current_;
  static void ResetStatics();

  bool answered_ = false;
  bool wired_ = false;
};

}  // namespace fp::game

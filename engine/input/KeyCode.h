/*
 * Defines the numbering shared by every kind of button as one macro list of names and values. The
 * list is expanded into the enum here and into the name tables in KeyCode.cpp, so a row added once
 * is known to both. InputState uses the numbers directly as bit positions, which is why the
 * highest code fixes the size of its tables. The helper functions compute mouse and controller
 * codes by arithmetic, so those blocks must stay contiguous and in order; keyboard codes may have
 * gaps.
 */
#pragma once
// Key codes: one number per keyboard key, mouse button and controller button, in
// the classic layout the game's input code relies on:
//   below 323   keyboard keys (printable keys carry their ASCII code: 'a' is 97)
//   323 .. 329  mouse buttons Mouse0 (left), Mouse1 (right), Mouse2 (middle), 3..6
//   330 .. 349  JoystickButton0..19: that button on any controller
//   350 .. 509  Joystick<N>Button0..19 for controller N = 1..8, 20 codes each
// Walking the codes in ascending order therefore meets keys, then mouse buttons,
// then controller buttons. Names (KeyCodeName) are the enumerator spellings, used
// by the input settings asset ("LeftArrow", "Return", "JoystickButton0").

#include <optional>
#include <string_view>

namespace fp {

// ENTRY(name, value) for every key code.
#define FP_KEY_CODES(ENTRY) \
  ENTRY(None, 0) ENTRY(Backspace, 8) ENTRY(Tab, 9) ENTRY(Clear, 12) ENTRY(Return, 13) ENTRY(Pause, 19) \
  ENTRY(Escape, 27) ENTRY(Space, 32) ENTRY(Exclaim, 33) ENTRY(DoubleQuote, 34) ENTRY(Hash, 35) \
  ENTRY(Dollar, 36) ENTRY(Percent, 37) ENTRY(Ampersand, 38) ENTRY(Quote, 39) ENTRY(LeftParen, 40) \
  ENTRY(RightParen, 41) ENTRY(Asterisk, 42) ENTRY(Plus, 43) ENTRY(Comma, 44) ENTRY(Minus, 45) \
  ENTRY(Period, 46) ENTRY(Slash, 47) ENTRY(Alpha0, 48) ENTRY(Alpha1, 49) ENTRY(Alpha2, 50) \
  ENTRY(Alpha3, 51) ENTRY(Alpha4, 52) ENTRY(Alpha5, 53) ENTRY(Alpha6, 54) ENTRY(Alpha7, 55) \
  ENTRY(Alpha8, 56) ENTRY(Alpha9, 57) ENTRY(Colon, 58) ENTRY(Semicolon, 59) ENTRY(Less, 60) \
  ENTRY(Equals, 61) ENTRY(Greater, 62) ENTRY(Question, 63) ENTRY(At, 64) ENTRY(LeftBracket, 91) \
  ENTRY(Backslash, 92) ENTRY(RightBracket, 93) ENTRY(Caret, 94) ENTRY(Underscore, 95) ENTRY(BackQuote, 96) \
  ENTRY(A, 97) ENTRY(B, 98) ENTRY(C, 99) ENTRY(D, 100) ENTRY(E, 101) ENTRY(F, 102) ENTRY(G, 103) \
  ENTRY(H, 104) ENTRY(I, 105) ENTRY(J, 106) ENTRY(K, 107) ENTRY(L, 108) ENTRY(M, 109) ENTRY(N, 110) \
  ENTRY(O, 111) ENTRY(P, 112) ENTRY(Q, 113) ENTRY(R, 114) ENTRY(S, 115) ENTRY(T, 116) ENTRY(U, 117) \
  ENTRY(V, 118) ENTRY(W, 119) ENTRY(X, 120) ENTRY(Y, 121) ENTRY(Z, 122) ENTRY(LeftCurlyBracket, 123) \
  ENTRY(Pipe, 124) ENTRY(RightCurlyBracket, 125) ENTRY(Tilde, 126) ENTRY(Delete, 127) ENTRY(Keypad0, 256) \
  ENTRY(Keypad1, 257) ENTRY(Keypad2, 258) ENTRY(Keypad3, 259) ENTRY(Keypad4, 260) ENTRY(Keypad5, 261) \
  ENTRY(Keypad6, 262) ENTRY(Keypad7, 263) ENTRY(Keypad8, 264) ENTRY(Keypad9, 265) ENTRY(KeypadPeriod, 266) \
  ENTRY(KeypadDivide, 267) ENTRY(KeypadMultiply, 268) ENTRY(KeypadMinus, 269) ENTRY(KeypadPlus, 270) \
  ENTRY(KeypadEnter, 271) ENTRY(KeypadEquals, 272) ENTRY(UpArrow, 273) ENTRY(DownArrow, 274) \
  ENTRY(RightArrow, 275) ENTRY(LeftArrow, 276) ENTRY(Insert, 277) ENTRY(Home, 278) ENTRY(End, 279) \
  ENTRY(PageUp, 280) ENTRY(PageDown, 281) ENTRY(F1, 282) ENTRY(F2, 283) ENTRY(F3, 284) ENTRY(F4, 285) \
  ENTRY(F5, 286) ENTRY(F6, 287) ENTRY(F7, 288) ENTRY(F8, 289) ENTRY(F9, 290) ENTRY(F10, 291) \
  ENTRY(F11, 292) ENTRY(F12, 293) ENTRY(F13, 294) ENTRY(F14, 295) ENTRY(F15, 296) ENTRY(Numlock, 300) \
  ENTRY(CapsLock, 301) ENTRY(ScrollLock, 302) ENTRY(RightShift, 303) ENTRY(LeftShift, 304) \
  ENTRY(RightControl, 305) ENTRY(LeftControl, 306) ENTRY(RightAlt, 307) ENTRY(LeftAlt, 308) \
  ENTRY(RightCommand, 309) ENTRY(LeftCommand, 310) ENTRY(LeftWindows, 311) ENTRY(RightWindows, 312) \
  ENTRY(AltGr, 313) ENTRY(Help, 315) ENTRY(Print, 316) ENTRY(SysReq, 317) ENTRY(Break, 318) \
  ENTRY(Menu, 319) ENTRY(Mouse0, 323) ENTRY(Mouse1, 324) ENTRY(Mouse2, 325) ENTRY(Mouse3, 326) \
  ENTRY(Mouse4, 327) ENTRY(Mouse5, 328) ENTRY(Mouse6, 329) ENTRY(JoystickButton0, 330) \
  ENTRY(JoystickButton1, 331) ENTRY(JoystickButton2, 332) ENTRY(JoystickButton3, 333) \
  ENTRY(JoystickButton4, 334) ENTRY(JoystickButton5, 335) ENTRY(JoystickButton6, 336) \
  ENTRY(JoystickButton7, 337) ENTRY(JoystickButton8, 338) ENTRY(JoystickButton9, 339) \
  ENTRY(JoystickButton10, 340) ENTRY(JoystickButton11, 341) ENTRY(JoystickButton12, 342) \
  ENTRY(JoystickButton13, 343) ENTRY(JoystickButton14, 344) ENTRY(JoystickButton15, 345) \
  ENTRY(JoystickButton16, 346) ENTRY(JoystickButton17, 347) ENTRY(JoystickButton18, 348) \
  ENTRY(JoystickButton19, 349) ENTRY(Joystick1Button0, 350) ENTRY(Joystick1Button1, 351) \
  ENTRY(Joystick1Button2, 352) ENTRY(Joystick1Button3, 353) ENTRY(Joystick1Button4, 354) \
  ENTRY(Joystick1Button5, 355) ENTRY(Joystick1Button6, 356) ENTRY(Joystick1Button7, 357) \
  ENTRY(Joystick1Button8, 358) ENTRY(Joystick1Button9, 359) ENTRY(Joystick1Button10, 360) \
  ENTRY(Joystick1Button11, 361) ENTRY(Joystick1Button12, 362) ENTRY(Joystick1Button13, 363) \
  ENTRY(Joystick1Button14, 364) ENTRY(Joystick1Button15, 365) ENTRY(Joystick1Button16, 366) \
  ENTRY(Joystick1Button17, 367) ENTRY(Joystick1Button18, 368) ENTRY(Joystick1Button19, 369) \
  ENTRY(Joystick2Button0, 370) ENTRY(Joystick2Button1, 371) ENTRY(Joystick2Button2, 372) \
  ENTRY(Joystick2Button3, 373) ENTRY(Joystick2Button4, 374) ENTRY(Joystick2Button5, 375) \
  ENTRY(Joystick2Button6, 376) ENTRY(Joystick2Button7, 377) ENTRY(Joystick2Button8, 378) \
  ENTRY(Joystick2Button9, 379) ENTRY(Joystick2Button10, 380) ENTRY(Joystick2Button11, 381) \
  ENTRY(Joystick2Button12, 382) ENTRY(Joystick2Button13, 383) ENTRY(Joystick2Button14, 384) \
  ENTRY(Joystick2Button15, 385) ENTRY(Joystick2Button16, 386) ENTRY(Joystick2Button17, 387) \
  ENTRY(Joystick2Button18, 388) ENTRY(Joystick2Button19, 389) ENTRY(Joystick3Button0, 390) \
  ENTRY(Joystick3Button1, 391) ENTRY(Joystick3Button2, 392) ENTRY(Joystick3Button3, 393) \
  ENTRY(Joystick3Button4, 394) ENTRY(Joystick3Button5, 395) ENTRY(Joystick3Button6, 396) \
  ENTRY(Joystick3Button7, 397) ENTRY(Joystick3Button8, 398) ENTRY(Joystick3Button9, 399) \
  ENTRY(Joystick3Button10, 400) ENTRY(Joystick3Button11, 401) ENTRY(Joystick3Button12, 402) \
  ENTRY(Joystick3Button13, 403) ENTRY(Joystick3Button14, 404) ENTRY(Joystick3Button15, 405) \
  ENTRY(Joystick3Button16, 406) ENTRY(Joystick3Button17, 407) ENTRY(Joystick3Button18, 408) \
  ENTRY(Joystick3Button19, 409) ENTRY(Joystick4Button0, 410) ENTRY(Joystick4Button1, 411) \
  ENTRY(Joystick4Button2, 412) ENTRY(Joystick4Button3, 413) ENTRY(Joystick4Button4, 414) \
  ENTRY(Joystick4Button5, 415) ENTRY(Joystick4Button6, 416) ENTRY(Joystick4Button7, 417) \
  ENTRY(Joystick4Button8, 418) ENTRY(Joystick4Button9, 419) ENTRY(Joystick4Button10, 420) \
  ENTRY(Joystick4Button11, 421) ENTRY(Joystick4Button12, 422) ENTRY(Joystick4Button13, 423) \
  ENTRY(Joystick4Button14, 424) ENTRY(Joystick4Button15, 425) ENTRY(Joystick4Button16, 426) \
  ENTRY(Joystick4Button17, 427) ENTRY(Joystick4Button18, 428) ENTRY(Joystick4Button19, 429) \
  ENTRY(Joystick5Button0, 430) ENTRY(Joystick5Button1, 431) ENTRY(Joystick5Button2, 432) \
  ENTRY(Joystick5Button3, 433) ENTRY(Joystick5Button4, 434) ENTRY(Joystick5Button5, 435) \
  ENTRY(Joystick5Button6, 436) ENTRY(Joystick5Button7, 437) ENTRY(Joystick5Button8, 438) \
  ENTRY(Joystick5Button9, 439) ENTRY(Joystick5Button10, 440) ENTRY(Joystick5Button11, 441) \
  ENTRY(Joystick5Button12, 442) ENTRY(Joystick5Button13, 443) ENTRY(Joystick5Button14, 444) \
  ENTRY(Joystick5Button15, 445) ENTRY(Joystick5Button16, 446) ENTRY(Joystick5Button17, 447) \
  ENTRY(Joystick5Button18, 448) ENTRY(Joystick5Button19, 449) ENTRY(Joystick6Button0, 450) \
  ENTRY(Joystick6Button1, 451) ENTRY(Joystick6Button2, 452) ENTRY(Joystick6Button3, 453) \
  ENTRY(Joystick6Button4, 454) ENTRY(Joystick6Button5, 455) ENTRY(Joystick6Button6, 456) \
  ENTRY(Joystick6Button7, 457) ENTRY(Joystick6Button8, 458) ENTRY(Joystick6Button9, 459) \
  ENTRY(Joystick6Button10, 460) ENTRY(Joystick6Button11, 461) ENTRY(Joystick6Button12, 462) \
  ENTRY(Joystick6Button13, 463) ENTRY(Joystick6Button14, 464) ENTRY(Joystick6Button15, 465) \
  ENTRY(Joystick6Button16, 466) ENTRY(Joystick6Button17, 467) ENTRY(Joystick6Button18, 468) \
  ENTRY(Joystick6Button19, 469) ENTRY(Joystick7Button0, 470) ENTRY(Joystick7Button1, 471) \
  ENTRY(Joystick7Button2, 472) ENTRY(Joystick7Button3, 473) ENTRY(Joystick7Button4, 474) \
  ENTRY(Joystick7Button5, 475) ENTRY(Joystick7Button6, 476) ENTRY(Joystick7Button7, 477) \
  ENTRY(Joystick7Button8, 478) ENTRY(Joystick7Button9, 479) ENTRY(Joystick7Button10, 480) \
  ENTRY(Joystick7Button11, 481) ENTRY(Joystick7Button12, 482) ENTRY(Joystick7Button13, 483) \
  ENTRY(Joystick7Button14, 484) ENTRY(Joystick7Button15, 485) ENTRY(Joystick7Button16, 486) \
  ENTRY(Joystick7Button17, 487) ENTRY(Joystick7Button18, 488) ENTRY(Joystick7Button19, 489) \
  ENTRY(Joystick8Button0, 490) ENTRY(Joystick8Button1, 491) ENTRY(Joystick8Button2, 492) \
  ENTRY(Joystick8Button3, 493) ENTRY(Joystick8Button4, 494) ENTRY(Joystick8Button5, 495) \
  ENTRY(Joystick8Button6, 496) ENTRY(Joystick8Button7, 497) ENTRY(Joystick8Button8, 498) \
  ENTRY(Joystick8Button9, 499) ENTRY(Joystick8Button10, 500) ENTRY(Joystick8Button11, 501) \
  ENTRY(Joystick8Button12, 502) ENTRY(Joystick8Button13, 503) ENTRY(Joystick8Button14, 504) \
  ENTRY(Joystick8Button15, 505) ENTRY(Joystick8Button16, 506) ENTRY(Joystick8Button17, 507) \
  ENTRY(Joystick8Button18, 508) ENTRY(Joystick8Button19, 509)

// The values are written out, so adding a row never shifts another key. The underlying type is
// fixed to int, so a number without an enumerator can still be held as a KeyCode: KeyCode(200) is
// a legal value that simply has no name. A valid cast therefore does not prove that a key exists,
// and InputState checks the range before it indexes with a code. A new code above 509 also needs a
// larger kKeyCodeCount, because the name table is indexed by value.
enum class KeyCode : int {
#define FP_KEY_CODE_ENUMERATOR(name, value) name = value,
  // Each row becomes one enumerator, for example "Tab = 9,". The helper macro is removed straight
  // afterwards, while FP_KEY_CODES stays defined because KeyCode.cpp expands it again with its own
  // row macro. Using a name twice fails to compile here, but using a number twice does not: both
  // names would then read as the same code, and KeyCodeName would return the later one.
  FP_KEY_CODES(FP_KEY_CODE_ENUMERATOR)
#undef FP_KEY_CODE_ENUMERATOR
};

// One past the highest code: state tables are indexed by code.
inline constexpr int kKeyCodeCount = 510;
// Covers Mouse0 to Mouse6, codes 323 to 329. MouseButtonKey adds its argument without a check, so
// callers must stay below this count: button 6 gives 329, but 7 would give 330, which is
// JoystickButton0.
inline constexpr int kMouseButtonCount = 7;
// This is also the distance between the blocks of two controllers, and it sizes the button bitset
// InputState keeps for each. The rows above are written for this value: the any-controller block
// and eight numbered ones make 9 * 20 = 180 codes from 330, ending just before 510. Changing it
// means renumbering the controller rows and kKeyCodeCount together.
inline constexpr int kControllerButtonCount = 20;  // codes per controller
// Slots count from 1 because 0 stands for any controller, both in ControllerButtonKey and in an
// axis's joyNum. Arrays indexed by slot therefore need one element more than this, as InputState's
// controllers_ has. The last button of controller 8 is 330 + 8 * 20 + 19 = 509, the highest code;
// a ninth controller would start at 510, outside the state tables.
inline constexpr int kMaxControllers = 8;           // numbered controllers 1..8

// Mouse button 0..6 as a key code.
constexpr KeyCode MouseButtonKey(int button) { return KeyCode(int(KeyCode::Mouse0) + button); }
// Controller button 0..19 of controller `joystick` (1..8), or of any controller (0).
constexpr KeyCode ControllerButtonKey(int joystick, int button) {
  // Works because the any-controller block sits exactly one block before controller 1, so joystick
  // 0 needs no special case. Button 3 of any controller is 330 + 0 + 3 = 333, and button 5 of
  // controller 2 is 330 + 40 + 5 = 375, Joystick2Button5. Nothing is checked here: button 20 of
  // controller 1 would give 370, which is Joystick2Button0. InputState::SetControllerButton
  // therefore validates slot and button before it calls this.
  return KeyCode(int(KeyCode::JoystickButton0) + joystick * kControllerButtonCount + button);
}

// The enumerator's name; empty for a number that names no key.
std::string_view KeyCodeName(KeyCode code);
// The code named exactly (case-sensitive) by an enumerator; nothing when unknown.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

}  // namespace fp

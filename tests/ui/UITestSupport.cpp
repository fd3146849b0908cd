/*
 * Turns each helper call into one or more frames of scripted input, so a test can check the result
 * straight after it. The helpers fill next_ and step the world; the source installed by the
 * constructor hands that frame to the input module and empties it. Input therefore lasts for one
 * read, and a test must send the mouse position again in each frame that needs it.
 */
#include "tests/ui/UITestSupport.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace fp::test {

// One log for the whole process, so each new UIWorld clears it.
std::vector<std::string>& EventLog() {
  static std::vector<std::string> log;
  return log;
}

UIWorld::UIWorld() {
  EventLog().clear();
  events_ = &EventSystem::Install(world_.engine());
  // The source keeps this object's address, so a UIWorld must not be copied or moved.
  events_->inputModule().SetSource([this] {
    PointerFrame f = next_;
    next_ = PointerFrame{};
    next_.mousePresent = false;  // the mouse stays out of touch tests unless moved
    return f;
  });
  // The source resets this only after a read, so the first frame needs it set here.
  next_.mousePresent = false;
  world_.AddScene("UI");
  world_.Start();
  canvas_ = GameObject::Create("Canvas");
  canvas_->AddComponent<RectTransform>();
  canvas_->AddComponent<Canvas>();
  canvas_->AddComponent<GraphicRaycaster>();
}

GameObject* UIWorld::Box(const std::string& name, Vector2 center, Vector2 size, GameObject* parent) {
  GameObject* go = GameObject::CreateChild(name, (parent ? parent : canvas_)->transform());
  auto* rt = go->AddComponent<RectTransform>();
  // Anchored at the parent's lower-left corner so positions read as screen pixels
  // for children of the canvas.
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetAnchoredPosition(center);
  rt->SetSizeDelta(size);
  go->AddComponent<ui::Image>();
  return go;
}

void UIWorld::Fingers(const std::vector<Touch>& touches) {
  next_.touches = touches;
  world_.Step();
}

void UIWorld::Finger(int id, Vector2 position, TouchPhase phase) {
  Touch t;
  t.fingerId = id;
  t.position = position;
  t.phase = phase;
  Fingers({t});
}

// Takes two frames, as the press and the release must each be read.
void UIWorld::Tap(Vector2 position, int id) {
  Finger(id, position, TouchPhase::Began);
  Finger(id, position, TouchPhase::Ended);
}

void UIWorld::Mouse(Vector2 position, bool down, bool up) {
  next_.mousePresent = true;
  next_.mousePosition = position;
  next_.buttonDown[0] = down;
  next_.buttonUp[0] = up;
  world_.Step();
}

void UIWorld::Scroll(Vector2 position, Vector2 delta) {
  next_.mousePresent = true;
  next_.mousePosition = position;
  next_.scrollDelta = delta;
  world_.Step();
}

void UIWorld::Keys(Vector2 move, bool submit, bool cancel) {
  next_.move = move;
  next_.submit = submit;
  next_.cancel = cancel;
  world_.Step();
}

}  // namespace fp::test

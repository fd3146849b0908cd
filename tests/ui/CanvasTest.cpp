// Canvas modes and sorting as the pointer sees them: a camera canvas at its plane
// distance (hit positions and normals in the world), and a nested canvas that
// overrides sorting drawing and hitting above later siblings.

#include "tests/ui/UITestSupport.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace fp::test {

class HitRecorder : public Behaviour, public IPointerDownHandler {
  FP_OBJECT(HitRecorder, Behaviour)
public:
  void OnPointerDown(PointerEventData& e) override {
    EventLog().push_back(gameObject()->name());
    hit = e.pointerCurrentRaycast;
  }
  RaycastResult hit;
};

namespace {

TEST(CanvasModes, CameraCanvasFillsTheViewAtItsPlaneDistance) {
  UIWorld ui;
  GameObject* camGo = GameObject::Create("Camera");
  camGo->transform()->SetPosition({0, 0, -10});
  auto* cam = camGo->AddComponent<Camera>();
  Canvas* canvas = ui.canvas()->GetComponent<Canvas>();
  canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(cam);
  canvas->SetPlaneDistance(10);
  auto* rec = ui.Box("Centre", {640, 360}, {100, 100})->AddComponent<HitRecorder>();
  ui.Tap({680, 360});
  ASSERT_EQ(EventLog(), (std::vector<std::string>{"Centre"}));
  EXPECT_NEAR(rec->hit.worldPosition.z, 0, 1e-3f);
  EXPECT_NEAR(rec->hit.worldPosition.y, 0, 1e-3f);
  EXPECT_GT(rec->hit.worldPosition.x, 0);
  EXPECT_NEAR(rec->hit.worldNormal.z, -1, 1e-5f);
  EXPECT_NEAR(rec->hit.distance, 10 - cam->nearClipPlane(), 0.05f);  // rays start on the near plane
  EXPECT_EQ(rec->hit.screenPosition, Vector2(680, 360));
  // The box's corners project to 100 screen pixels around the centre.
  auto c = rec->GetComponent<RectTransform>()->GetWorldCorners();
  Vector3 s0 = cam->WorldToScreenPoint(c[0]), s2 = cam->WorldToScreenPoint(c[2]);
  EXPECT_NEAR(s0.x, 590, 0.05f);
  EXPECT_NEAR(s2.y, 410, 0.05f);
  EventLog().clear();
  ui.Tap({700, 360});  // outside the box
  EXPECT_TRUE(EventLog().empty());
}

TEST(CanvasModes, OverrideSortingDrawsANestedCanvasAboveLaterSiblings) {
  UIWorld ui;
  GameObject* popup = ui.Box("Popup", {200, 200}, {100, 100});
  popup->AddComponent<HitRecorder>();
  ui.Box("Later", {200, 200}, {100, 100})->AddComponent<HitRecorder>();
  ui.Tap({200, 200});
  EXPECT_EQ(EventLog(), (std::vector<std::string>{"Later"}));
  EventLog().clear();

  auto* nested = popup->AddComponent<Canvas>();
  nested->SetOverrideSorting(true);
  nested->SetSortingOrder(5);
  ui.Tap({200, 200});
  EXPECT_EQ(EventLog(), (std::vector<std::string>{"Popup"}));
  const auto& drawn = CanvasUpdate::drawn();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn.back().graphic.get()->gameObject()->name(), "Popup");  // drawn last
  EXPECT_EQ(nested->renderOrder(), 5);
  EXPECT_FALSE(nested->isRootCanvas());
}

// The frame's UI pass takes its canvases from the list every canvas joins; it must
// find what a walk of the scenes would: active objects only, in hierarchy order.
TEST(CanvasModes, TheLoadedCanvasesAreTheActiveOnesInHierarchyOrder) {
  UIWorld ui;
  Canvas* first = ui.canvas()->GetComponent<Canvas>();
  auto root = [](const char* name) { return GameObject::Create(name)->AddComponent<Canvas>(); };
  Canvas* second = root("Second");
  Canvas* hidden = root("Hidden");
  hidden->gameObject()->SetActive(false);
  GameObject* holder = GameObject::Create("Holder");
  auto* nested = GameObject::Create("Nested")->AddComponent<Canvas>();
  nested->transform()->SetParent(holder->transform(), false);
  using List = std::vector<Canvas*>;
  EXPECT_EQ(Canvas::InLoadedScenes(), (List{first, second, nested}));

  second->transform()->SetAsFirstSibling();  // the roots' order is the scene's
  EXPECT_EQ(Canvas::InLoadedScenes(), (List{second, first, nested}));
  hidden->gameObject()->SetActive(true);
  Object::DestroyImmediate(first->gameObject());
  EXPECT_EQ(Canvas::InLoadedScenes(), (List{second, hidden, nested}));
}

}  // namespace
}  // namespace fp::test

// Camera maths: the left-handed world with +Z forward, screen pixels from the
// bottom left, viewport rects, and the round trips game code relies on
// (WorldToScreenPoint <-> ScreenToWorldPoint, ScreenPointToRay through the point).

#include "tests/support/TestWorld.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"

#include <gtest/gtest.h>

using namespace fp;
using namespace fp::test;

namespace {

// Both the orthographic size and the field of view are set whatever the projection, so a test can
// switch between the two and know the values. A TestWorld must exist before the call, as the
// object is created in it.
Camera* MakeCamera(const Vector3& pos, const Vector3& euler, bool ortho, Rect rect = {0, 0, 1, 1}) {
  GameObject* go = GameObject::Create("Camera");
  go->transform()->SetPositionAndRotation(pos, math::Euler(euler));
  Camera* c = go->AddComponent<Camera>();
  c->SetOrthographic(ortho);
  c->SetOrthographicSize(4);
  c->SetFieldOfView(60);
  c->SetRect(rect);
  return c;
}

void ExpectNear(const Vector3& a, const Vector3& b, float tol, const char* what) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

TEST(CameraMath, ScreenConventionsAreLeftHandedWithTheOriginBottomLeft) {
  TestWorld world;
  // Set before any conversion, since the aspect ratio and the pixel rect both follow from it.
  RenderWorld::Current().SetScreenSize(1280, 720);
  Camera* c = MakeCamera({0, 0, 0}, {0, 0, 0}, false);
  c->SetFieldOfView(90);
  // With a vertical angle of 90 degrees, half the view's height at depth 10 is 10, and the 16:9
  // screen makes half its width 17.78.
  float halfWidth = 10 * 1280.0f / 720.0f;  // tan(45) = 1
  ExpectNear(c->WorldToScreenPoint({0, 0, 10}), {640, 360, 10}, 1e-3f, "centre");
  ExpectNear(c->WorldToScreenPoint({halfWidth, 0, 10}), {1280, 360, 10}, 1e-2f, "+X is right");
  ExpectNear(c->WorldToScreenPoint({0, 10, 10}), {640, 720, 10}, 1e-2f, "+Y is up");
  EXPECT_LT(c->WorldToScreenPoint({0, 0, -5}).z, 0) << "behind the camera";

  // MakeCamera set the size to 4, so y = 4 lands on the top edge, 720. Depth no longer moves a
  // point on screen: it only comes back as z.
  c->SetOrthographic(true);
  ExpectNear(c->WorldToScreenPoint({0, 4, 3}), {640, 720, 3}, 1e-2f, "orthographic size is half the height");
  ExpectNear(c->WorldToScreenPoint({-4 * 1280.0f / 720.0f, -4, 50}), {0, 0, 50}, 1e-2f, "bottom left");

  // A viewport rect maps into its part of the screen; a rect past the edge is clipped.
  c->SetRect({0.5f, 0, 0.5f, 1});
  EXPECT_EQ(c->pixelRect(), Rect(640, 0, 640, 720));
  // The middle of the right half: 640 + 640 / 2.
  EXPECT_NEAR(c->WorldToScreenPoint({0, 0, 5}).x, 960, 1e-3f);
  // Across, 0.75 to 1.25 is cut at 1, leaving pixels 960 to 1280. Upwards, -0.5 to 0.5 is cut at
  // 0, leaving 360 of the 720 rows.
  c->SetRect({0.75f, -0.5f, 0.5f, 1});
  EXPECT_EQ(c->pixelRect(), Rect(960, 0, 320, 360));
}

struct Case {
  bool ortho;
  Rect rect;
  Vector3 pos, euler;
};

TEST(CameraMath, RoundTripsAndRaysHoldForEveryProjectionAndViewport) {
  TestWorld world;
  RenderWorld::Current().SetScreenSize(800, 600);
  const Case cases[] = {
      {false, {0, 0, 1, 1}, {0, 5, -10}, {30, 0, 0}},
      {false, {0.1f, 0.2f, 0.5f, 0.7f}, {3, 2, 1}, {10, 120, 5}},
      {true, {0, 0, 1, 1}, {0, 10, 0}, {90, 0, 0}},
      {true, {0.5f, 0.5f, 0.5f, 0.5f}, {-2, 1, -8}, {15, -30, 0}},
  };
  for (const Case& k : cases) {
    Camera* c = MakeCamera(k.pos, k.euler, k.ortho, k.rect);
    Rect px = c->pixelRect();
    // x and y are fractions of the camera's own viewport, not of the screen; z is the distance in
    // front of the camera, beyond the near plane in all three.
    for (Vector3 vp : {Vector3(0.5f, 0.5f, 5), Vector3(0.1f, 0.9f, 2), Vector3(0.95f, 0.05f, 40)}) {
      Vector3 screen = c->ViewportToScreenPoint(vp);
      EXPECT_TRUE(screen.x >= px.x && screen.x <= px.xMax() && screen.y >= px.y && screen.y <= px.yMax());
      Vector3 world = c->ScreenToWorldPoint(screen);
      ExpectNear(c->WorldToScreenPoint(world), screen, 2e-2f, "screen -> world -> screen");
      // The world point is vp.z in front of the camera.
      EXPECT_NEAR(glm::dot(world - k.pos, c->transform()->forward()), vp.z, 1e-3f);
      Ray ray = c->ScreenPointToRay(screen);
      // The length of the point's projection on the ray. GetPoint(along) lands on the point only
      // if direction has unit length, so the check below covers that as well.
      float along = glm::dot(world - ray.origin, ray.direction);
      EXPECT_GT(along, 0);
      EXPECT_LT(glm::length(ray.GetPoint(along) - world), 1e-3f) << "the ray passes through the point";
      ExpectNear(c->WorldToScreenPoint(ray.origin), {screen.x, screen.y, c->nearClipPlane()}, 2e-2f,
                 "the ray starts on the near plane under the pixel");
      if (k.ortho) ExpectNear(ray.direction, c->transform()->forward(), 1e-5f, "orthographic rays are parallel");
    }
    Object::Destroy(c->gameObject());
    // Lets the destroyed camera go before the next case makes its own.
    world.Step();
  }
}

TEST(CameraMath, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  TestWorld world;
  Camera* a = MakeCamera({}, {}, false);
  Camera* b = MakeCamera({}, {}, false);
  Camera* c = MakeCamera({}, {}, false);
  EXPECT_EQ(Camera::main(), nullptr);
  b->gameObject()->SetTag("MainCamera");
  c->gameObject()->SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), b);
  // The two ways to take a camera out, disabling the component and deactivating its object, are
  // each tried on a tagged camera. Only the untagged a is left, so main is null while allCameras
  // still lists one.
  b->SetEnabled(false);
  EXPECT_EQ(Camera::main(), c);
  c->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{a});
  EXPECT_EQ(Camera::current(), nullptr);  // only while a frame draws
}

}  // namespace

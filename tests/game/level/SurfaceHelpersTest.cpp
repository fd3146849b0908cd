// Glued (set onto the wall in front at start) and ScreenCollider (a plane that
// fills the camera's view), on the controller's small level.

#include "tests/game/level/GameLogicTestSupport.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/level/Glued.h"
#include "game/level/ScreenCollider.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fp::game {
namespace {

using logic_test::LevelWorld;

float Distance(const fp::Vector3& a, const fp::Vector3& b) { return glm::length(a - b); }

// A wall whose front face is the plane z = 0 (x, y in [-2, 2] and [0, 4]).
fp::GameObject* Wall(int layer) {
  fp::GameObject* wall = fp::GameObject::Create("Wall");
  wall->SetLayer(layer);
  wall->transform()->SetPosition({0, 2, 0.5f});
  wall->AddComponent<fp::BoxCollider>()->SetSize({4, 4, 1});
  return wall;
}

// A sign `gap` in front of the wall, turned a little away from it and leaning,
// with a box of its own just ahead of it, where the search ray passes.
fp::GameObject* Sign(float gap) {
  fp::GameObject* sign = fp::GameObject::Create("Sign");
  sign->SetActive(false);
  sign->transform()->SetPositionAndRotation({0.5f, 1, -gap}, fp::math::Euler(0, 15, 20));
  auto* box = sign->AddComponent<fp::BoxCollider>();
  box->SetCenter({0, 0, 0.15f});
  box->SetSize({0.5f, 0.5f, 0.1f});
  sign->AddComponent<Glued>();
  sign->SetActive(true);
  return sign;
}

TEST(Glued, SetsItsObjectOnTheWallInFrontWithinReachOnLayer0Only) {
  struct Case {
    int wallLayer;
    float gap;
    bool glued;
  };
  // The ray starts 0.1 behind the object and searches 0.5: 0.4 in front.
  const Case cases[] = {{0, 0.3f, true}, {0, 0.0f, true}, {0, 0.42f, false}, {5, 0.3f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "layer " << c.wallLayer << ", gap " << c.gap);
    LevelWorld w;
    fp::GameObject* wall = Wall(c.wallLayer);
    fp::GameObject* sign = Sign(c.gap);
    const fp::Quaternion before = sign->transform()->rotation();
    const fp::Vector3 up = sign->transform()->up();
    // Where its forward ray (from 0.1 behind it) meets the face z = 0.
    const fp::Vector3 f = sign->transform()->forward();
    const fp::Vector3 origin = sign->transform()->position() - f * 0.1f;
    const fp::Vector3 onFace = origin + f * (-origin.z / f.z);
    w.world().Step();
    fp::Transform* t = sign->transform();
    EXPECT_TRUE(sign->GetComponent<fp::BoxCollider>()->enabled()) << "its own box is on again";
    if (!c.glued) {
      EXPECT_LT(Distance(t->position(), {0.5f, 1, -c.gap}), 1e-6f);
      EXPECT_EQ(t->rotation(), before);
      EXPECT_EQ(t->parent(), nullptr);
      continue;
    }
    EXPECT_LT(Distance(t->position(), onFace + fp::Vector3(0, 0, -0.001f)), 1e-4f) << "DoorPlaceOffset off the face";
    EXPECT_LT(Distance(t->forward(), {0, 0, 1}), 1e-4f) << "facing into the wall";
    const fp::Vector3 keptUp = glm::normalize(fp::Vector3(up.x, up.y, 0));
    EXPECT_LT(Distance(t->up(), keptUp), 1e-4f) << "its up axis is the hint";
    EXPECT_EQ(t->parent(), wall->transform());
    wall->transform()->SetPosition({0, 2, 1.5f});
    EXPECT_NEAR(t->position().z, 0.999f, 1e-4f) << "rides along with the wall";
  }
}

TEST(ScreenCollider, ItsPlaneFillsThePerspectiveOrOrthographicViewAndEveryPointerRayMeetsIt) {
  LevelWorld w;
  fp::Camera* cam = w.camera();
  auto* sc = cam->gameObject()->AddComponent<ScreenCollider>();
  sc->Distance = 50;
  w.world().Step();
  fp::GameObject* plane = sc->plane();
  ASSERT_NE(plane, nullptr);
  EXPECT_EQ(plane->name(), "Collider");
  EXPECT_EQ(plane->transform()->parent(), cam->transform());
  EXPECT_EQ(plane->GetComponent<fp::BoxCollider>()->size(), fp::Vector3(1, 1, ScreenCollider::BoxDepth));
  const float h = 2 * 50 * std::tan(glm::radians(cam->fieldOfView()) / 2);
  EXPECT_LT(Distance(plane->transform()->localScale(), {h * cam->aspect(), h, 1}), 1e-3f);
  EXPECT_EQ(plane->transform()->localPosition(), fp::Vector3(0, 0, 50));

  // Pointing at the sky above the level, just inside each corner, the ray still
  // meets the plane (the floor is below, so aim over it: the top corners).
  const float width = float(fp::Screen::width()), height = float(fp::Screen::height());
  for (const fp::Vector2 corner : {fp::Vector2(2, height - 2), fp::Vector2(width - 2, height - 2)}) {
    fp::RaycastHit hit;
    ASSERT_TRUE(fp::Physics::Raycast(cam->ScreenPointToRay(fp::Vector3(corner, 0)), hit, cam->farClipPlane()));
    EXPECT_EQ(hit.gameObject(), plane);
  }

  cam->SetOrthographic(true);
  cam->SetOrthographicSize(5);
  sc->Layer.Set(5);
  w.world().Step();
  EXPECT_LT(Distance(plane->transform()->localScale(), {10 * cam->aspect(), 10, 1}), 1e-3f);
  EXPECT_EQ(plane->layer(), 5);
}

TEST(ScreenCollider, ThePlaneIsShownHiddenAndDestroyedWithTheComponent) {
  LevelWorld w;
  auto* sc = w.camera()->gameObject()->AddComponent<ScreenCollider>();
  w.world().Step();
  fp::GameObject* plane = sc->plane();
  ASSERT_NE(plane, nullptr);
  sc->SetEnabled(false);
  EXPECT_FALSE(plane->activeSelf());
  sc->SetEnabled(true);
  EXPECT_TRUE(plane->activeSelf());
  fp::Ref<fp::GameObject> ref = plane;
  fp::Object::Destroy(sc);
  w.world().Step();
  EXPECT_FALSE(ref) << "destroyed with the component";
}

}  // namespace
}  // namespace fp::game

// The level camera fit: its maths against the engine camera's own projection
// (screen shapes from 9:21 to 21:9, perspective and orthographic), what counts
// as the playfield, and a screen resized between frames.
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/platform/HeadlessDisplay.h"
#include "engine/render/Camera.h"
#include "engine/render/GlobalShaderValues.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Shader.h"
#include "game/level/Key.h"
#include "game/level/LevelCameraFit.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace fp::game {
namespace {

constexpr float kPitch = 50, kFov = 38, kMargin = 0.06f;

class LevelCameraFitTest : public ::testing::Test {
protected:
  LevelCameraFitTest() {
    display = world.engine().AddService(std::make_unique<fp::HeadlessDisplay>(1280, 720));
    world.AddScene("Level");
    world.Start("Level");
    fp::RenderWorld::Current().SetScreenSize(1280, 720);
  }

  void TearDown() override {
    for (const auto& r : world.log().records()) EXPECT_LT(r.severity, fp::LogSeverity::Warning) << r.text;
  }

  // The window and the renderer both learn the new size, as a resize does.
  void SetScreen(int w, int h) {
    display->SetResolution(w, h, false);
    fp::RenderWorld::Current().SetScreenSize(w, h);
  }

  static fp::MeshRenderer* Box(const std::string& name, fp::Transform* parent, fp::Vector3 at, fp::Vector3 size) {
    fp::GameObject* go = parent ? fp::GameObject::CreateChild(name, parent) : fp::GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->AddComponent<fp::MeshFilter>()->SetPrimitive({.size = size});
    return go->AddComponent<fp::MeshRenderer>();
  }

  // A camera pitched down over the origin, `distance` back along its view.
  static fp::Camera* MakeCamera(float distance, bool orthographic = false) {
    fp::GameObject* go = fp::GameObject::Create("Main Camera");
    go->transform()->SetEulerAngles({kPitch, 0, 0});
    go->transform()->SetPosition(-go->transform()->forward() * distance);
    auto* cam = go->AddComponent<fp::Camera>();
    cam->SetFieldOfView(kFov);
    cam->SetOrthographic(orthographic);
    cam->SetOrthographicSize(4);
    cam->SetFarClipPlane(500);
    return cam;
  }

  // Viewport extremes of the points: {min x, max x, min y, max y}, and the least depth.
  struct Extent {
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f, nearest = 1e9f;
  };
  static Extent Project(const fp::Camera& cam, const std::vector<fp::Vector3>& world) {
    Extent e;
    for (const fp::Vector3& p : world) {
      fp::Vector3 v = cam.WorldToViewportPoint(p);
      e.x0 = std::min(e.x0, v.x), e.x1 = std::max(e.x1, v.x);
      e.y0 = std::min(e.y0, v.y), e.y1 = std::max(e.y1, v.y);
      e.nearest = std::min(e.nearest, v.z);
    }
    return e;
  }

  static std::vector<fp::Vector3> Corners(const fp::Bounds& b) {
    std::vector<fp::Vector3> out;
    for (int i = 0; i < 8; ++i)
      out.push_back({i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y, i & 4 ? b.max().z : b.min().z});
    return out;
  }

  fp::test::TestWorld world;
  fp::HeadlessDisplay* display = nullptr;
};

// A wide, shallow level of two tiers, as the levels are: 16 across, 5 deep,
// so that even 4:3 is too narrow for the pose authored for 16:9.
std::vector<fp::Vector3> LevelPoints() {
  std::vector<fp::Vector3> out;
  for (float x : {-8.0f, 8.0f})
    for (float z : {-2.0f, 3.0f})
      for (float y : {-1.0f, 0.0f, 2.0f}) out.push_back({x, z > 0 ? y + 1.5f : y, z});
  return out;
}

TEST_F(LevelCameraFitTest, SolveFramesTheLevelAtEveryScreenShapeAndStaysPutWhereItAlreadyFits) {
  // The authored pose shows the level with room to spare at 16:9 (and so at
  // anything wider); narrower screens need the camera further back.
  struct Case {
    int w, h;
    bool moves;
  };
  const Case cases[] = {{900, 2100, true},  {1080, 2340, true}, {720, 1280, true},  {768, 1024, true},
                        {1000, 1000, true}, {1024, 768, true},  {1280, 720, false}, {2520, 1080, false}};
  const std::vector<fp::Vector3> level = LevelPoints();
  auto toCamera = [&](const fp::Camera& cam) {
    std::vector<fp::Vector3> local;
    const fp::Quaternion inv = glm::inverse(cam.transform()->rotation());
    for (const fp::Vector3& p : level) local.push_back(inv * (p - cam.transform()->position()));
    return local;
  };
  for (bool ortho : {false, true}) {
    // Authored as a designer would: just fitting 16:9, with a little to spare.
    fp::Camera* cam = MakeCamera(8, ortho);
    cam->SetOrthographicSize(1);
    const LevelCameraFit::Fit tight = LevelCameraFit::Solve(
        toCamera(*cam), {.orthographic = ortho, .fieldOfView = kFov, .orthographicSize = 1, .aspect = 16.0f / 9,
                         .nearClipPlane = 0.3f, .margin = kMargin});
    const fp::Vector3 authored = cam->transform()->position() - cam->transform()->forward() * (tight.back + 0.3f);
    const float authoredSize = tight.orthographicSize + 0.05f;
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("{} {}x{}", ortho ? "orthographic" : "perspective", c.w, c.h));
      SetScreen(c.w, c.h);
      cam->transform()->SetPosition(authored);
      cam->SetOrthographicSize(authoredSize);
      const std::vector<fp::Vector3> local = toCamera(*cam);
      LevelCameraFit::Lens lens{.orthographic = ortho, .fieldOfView = kFov, .orthographicSize = authoredSize,
                                .aspect = float(c.w) / c.h, .nearClipPlane = 0.3f, .margin = kMargin};
      const LevelCameraFit::Fit fit = LevelCameraFit::Solve(local, lens);
      if (!c.moves) {
        EXPECT_EQ(fit.back, 0.0f);
        EXPECT_EQ(fit.orthographicSize, authoredSize);
      } else if (ortho) {
        EXPECT_GT(fit.orthographicSize, authoredSize);
        EXPECT_EQ(fit.back, 0.0f);  // an orthographic view is not helped by moving back
      } else {
        EXPECT_GT(fit.back, 0.0f);
      }
      cam->transform()->SetPosition(authored - cam->transform()->forward() * fit.back);
      cam->SetOrthographicSize(fit.orthographicSize);
      const Extent e = Project(*cam, level);
      // Inside, margin included: 0.06 of the half view is 0.03 of the whole.
      const float lo = kMargin / 2 - 1e-4f, hi = 1 - kMargin / 2 + 1e-4f;
      EXPECT_GE(e.x0, lo);
      EXPECT_LE(e.x1, hi);
      EXPECT_GE(e.y0, lo);
      EXPECT_LE(e.y1, hi);
      if (c.moves) {
        // No further than needed: some point touches the margin.
        const float slack = std::min({e.x0 - kMargin / 2, 1 - kMargin / 2 - e.x1, e.y0 - kMargin / 2,
                                      1 - kMargin / 2 - e.y1});
        EXPECT_NEAR(slack, 0.0f, 1e-3f);
      }
    }
  }
}

TEST_F(LevelCameraFitTest, SolveMovesPointsBehindTheCameraInFrontOfTheNearPlane) {
  const fp::Vector3 points[] = {{0, 0, -2}, {0.1f, 0, 5}};
  for (bool ortho : {false, true}) {
    LevelCameraFit::Lens lens{.orthographic = ortho, .fieldOfView = 60, .orthographicSize = 10, .aspect = 1,
                              .nearClipPlane = 0.5f, .margin = 0};
    const LevelCameraFit::Fit fit = LevelCameraFit::Solve(points, lens);
    EXPECT_GE(fit.back, 2.5f) << ortho;
    EXPECT_LT(fit.back, 2.51f) << ortho;
  }
}

TEST_F(LevelCameraFitTest, ThePlayfieldIsTheGeometryAndThePiecesAboveTheFogLine) {
  fp::Shader::SetGlobalFloat("FakeFogHeight", 0.5f);
  fp::Shader::SetGlobalFloat("FakeFogPosition", -1.0f);
  fp::GameObject* geometry = fp::GameObject::Create("Geometry");
  fp::MeshRenderer* grass = Box("Grass", geometry->transform(), {0, -0.15f, 0}, {10, 0.3f, 6});
  fp::MeshRenderer* cliff = Box("Cliff", geometry->transform(), {0, -2.15f, 0}, {10, 3.7f, 6});  // -4 .. -0.3
  Box("Sunk", geometry->transform(), {0, -3, 0}, {1, 1, 1});                                   // -3.5 .. -2.5
  Box("Switched Off", geometry->transform(), {0, 0, 0}, {1, 1, 1})->SetEnabled(false);
  Box("Hidden", geometry->transform(), {0, 0, 0}, {1, 1, 1})->gameObject()->SetActive(false);
  Box("Scenery Islet", nullptr, {30, -2, 0}, {2, 1, 2});
  fp::GameObject* key = fp::GameObject::Create("Key");
  key->AddComponent<Key>();
  fp::MeshRenderer* keyArt = Box("Art", key->transform(), {3, 0.5f, 1}, {0.4f, 0.4f, 0.1f});

  std::vector<LevelCameraFit::PlayfieldBox> boxes = LevelCameraFit::Playfield(geometry->transform());
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].renderer.get(), grass);
  EXPECT_EQ(boxes[0].bounds, grass->bounds());
  EXPECT_EQ(boxes[1].renderer.get(), cliff);
  EXPECT_FLOAT_EQ(boxes[1].bounds.min().y, -1.0f);  // its foot sinks into the fog
  EXPECT_FLOAT_EQ(boxes[1].bounds.max().y, -0.3f);
  EXPECT_EQ(boxes[2].renderer.get(), keyArt);

  // Without height fog nothing is hidden below.
  fp::Shader::SetGlobalFloat("FakeFogHeight", 0);
  boxes = LevelCameraFit::Playfield(geometry->transform());
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_FLOAT_EQ(boxes[1].bounds.min().y, -4.0f);
}

TEST_F(LevelCameraFitTest, AResizedScreenRefitsAndTheAuthoredPoseComesBack) {
  fp::Shader::SetGlobalFloat("FakeFogHeight", 0);
  fp::GameObject* geometry = fp::GameObject::Create("Geometry");
  Box("West", geometry->transform(), {-4, 0, 0}, {4, 0.3f, 5});
  Box("East", geometry->transform(), {4, 0.3f, 1}, {4, 0.3f, 4});
  fp::Camera* cam = MakeCamera(20);
  const fp::Vector3 authored = cam->transform()->position();
  auto* atmosphere = fp::GameObject::Create("Atmosphere")->AddComponent<fp::GlobalShaderValues>();
  atmosphere->m_Floats = {{"FakeFogNear", 18}, {"FakeFogFar", 110}};
  atmosphere->Apply();
  auto* fit = cam->gameObject()->AddComponent<LevelCameraFit>();
  fit->m_Geometry = geometry->transform();
  fit->m_Atmosphere = atmosphere;
  world.Step(1);

  EXPECT_EQ(fit->playfield().size(), 2u);
  EXPECT_EQ(fit->back(), 0.0f);
  EXPECT_EQ(cam->transform()->position(), authored);
  EXPECT_EQ(fp::Shader::GetGlobalFloat("FakeFogNear"), 18.0f);

  std::vector<fp::Vector3> corners;
  for (const auto& b : fit->playfield())
    for (const fp::Vector3& c : Corners(b.bounds)) corners.push_back(c);
  float lastBack = 0, portraitBack = 0;
  for (auto [w, h] : {std::pair{720, 1280}, {1080, 2340}}) {
    SCOPED_TRACE(fmt::format("{}x{}", w, h));
    SetScreen(w, h);
    world.Step(1);
    EXPECT_GT(fit->back(), lastBack);  // the taller the screen, the further back
    lastBack = fit->back();
    if (w == 720) portraitBack = fit->back();
    EXPECT_NEAR(glm::distance(cam->transform()->position(), authored), fit->back(), 1e-3f);
    EXPECT_NEAR(glm::dot(glm::normalize(authored - cam->transform()->position()), cam->transform()->forward()), 1.0f,
                1e-5f);  // straight back along the view
    const Extent e = Project(*cam, corners);
    EXPECT_GE(e.x0, 0.0f);
    EXPECT_LE(e.x1, 1.0f);
    EXPECT_GE(e.y0, 0.0f);
    EXPECT_LE(e.y1, 1.0f);
    // The distance fog keeps its distance to the level.
    EXPECT_FLOAT_EQ(fp::Shader::GetGlobalFloat("FakeFogNear"), 18 + fit->back());
    EXPECT_FLOAT_EQ(fp::Shader::GetGlobalFloat("FakeFogFar"), 110 + fit->back());
  }

  // Objects moving meanwhile do not change the fit: its boxes are the level's at the start.
  geometry->transform()->children().front()->SetPosition({-40, 0, 0});
  SetScreen(1280, 720);
  world.Step(1);
  EXPECT_EQ(fit->back(), 0.0f);
  EXPECT_EQ(cam->transform()->position(), authored);
  EXPECT_EQ(fp::Shader::GetGlobalFloat("FakeFogNear"), 18.0f);
  SetScreen(720, 1280);
  world.Step(1);
  EXPECT_EQ(fit->back(), portraitBack);
}

}  // namespace
}  // namespace fp::game

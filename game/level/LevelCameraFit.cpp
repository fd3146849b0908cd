/*
 * Fits the camera in one pass: Lensed() captures the authored pose and the playfield boxes once,
 * Refit() turns the box corners into camera space, Solve() finds the distance or size needed, and
 * the result goes to the transform, the camera and the fog. Start() runs the pass and Update()
 * repeats it when ViewSize() differs from the size last fitted. Each fit starts from the captured
 * authored values, not from the previous result, so repeated resizes do not add up. ViewSize()
 * needs a camera, so its callers check for one first.
 */
#include "game/level/LevelCameraFit.h"

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GlobalShaderValues.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "game/level/Box.h"
#include "game/level/Door.h"
#include "game/level/Elevator.h"
#include "game/level/FlagPlace.h"
#include "game/level/GenericToggle.h"
#include "game/level/GameLogic.h"
#include "game/level/Hero.h"
#include "game/level/Key.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace fp::game {

namespace {

// Global shader values that PushFog() shifts with the camera; both must move by the same amount to
// keep the width of the haze band.
constexpr const char* kFogNear = "FakeFogNear";
constexpr const char* kFogFar = "FakeFogFar";

// Appends one box for each enabled renderer under root that is not yet in seen, so overlapping
// hierarchies count a renderer once. A box spanning y -4 to 3 with the fog line at -1 is stored as
// -1 to 3; one whose top is at -1 or lower is dropped.
void AddRenderersUnder(fp::GameObject* root, std::set<const fp::Renderer*>& seen,
                       std::vector<LevelCameraFit::PlayfieldBox>& out, float fogLine) {
  for (fp::Renderer* r : root->GetComponentsInChildren<fp::Renderer>()) {
    if (!r->enabled() || !seen.insert(r).second) continue;
    fp::Bounds b = r->bounds();
    if (b.extents == fp::Vector3(0)) continue;  // draws nothing
    fp::Vector3 lo = b.min(), hi = b.max();
    if (hi.y <= fogLine) continue;  // wholly in the fog
    lo.y = std::max(lo.y, fogLine);
    b.SetMinMax(lo, hi);
    out.push_back({r, b});
  }
}

// Piece needs only to be a component type, since the work is done on the object that carries it.
template <class Piece>
void AddPieces(std::set<const fp::Renderer*>& seen, std::vector<LevelCameraFit::PlayfieldBox>& out, float fogLine) {
  for (Piece* p : fp::FindObjectsOfType<Piece>()) AddRenderersUnder(p->gameObject(), seen, out, fogLine);
}

// An elevator's boxes reach over all of its travel, from limitMin to limitMax
// steps of its grid: the platform must stay in view at either end.
void AddElevators(std::set<const fp::Renderer*>& seen, std::vector<LevelCameraFit::PlayfieldBox>& out,
                  float fogLine) {
  for (Elevator* e : fp::FindObjectsOfType<Elevator>()) {
    // Boxes from this index on were added by this elevator; earlier ones belong to other objects
    // and must not be stretched.
    const size_t first = out.size();
    AddRenderersUnder(e->gameObject(), seen, out, fogLine);
    // Clamping against 0 keeps the present box inside the stretched one. Limits -2 and 3 on a grid
    // of 1.5 give -3 down and 4.5 up.
    const float down = std::min(e->limitMin, 0) * e->_snapGrid, up = std::max(e->limitMax, 0) * e->_snapGrid;
    for (size_t i = first; i < out.size(); ++i) {
      fp::Vector3 lo = out[i].bounds.min() + fp::Vector3(0, down, 0), hi = out[i].bounds.max() + fp::Vector3(0, up, 0);
      // Stretching down can take the box below the fog line again, so it is cut a second time.
      lo.y = std::max(lo.y, fogLine);
      if (hi.y > lo.y) out[i].bounds.SetMinMax(lo, hi);
    }
  }
}

}  // namespace

LevelCameraFit::Fit LevelCameraFit::Solve(std::span<const fp::Vector3> points, const Lens& lens) {
  // The share of the half view that points may use: a margin of 0.06 leaves 0.94. The upper clamp
  // keeps it at about 0.1 or more, since it is divided by below.
  const float keep = 1.0f - std::clamp(lens.margin, 0.0f, 0.9f);
  const float aspect = std::max(lens.aspect, 1e-4f);
  Fit fit{0, lens.orthographicSize};
  // In front of the near plane, by a hair more so that nothing is clipped.
  const float nearest = std::max(lens.nearClipPlane, 1e-4f) * 1.001f;
  if (lens.orthographic) {
    // The view is a box: only its size decides what is inside.
    float half = lens.orthographicSize;
    for (const fp::Vector3& p : points) {
      // With keep 0.94 and aspect 0.5, a point at x = 4.7 needs a half height of 4.7 / 0.47 = 10.
      // Starting from the authored size means the result can only grow.
      half = std::max({half, std::abs(p.y) / keep, std::abs(p.x) / (aspect * keep)});
      // Size does not help a point behind the near plane, so an orthographic camera may still have
      // to step back.
      fit.back = std::max(fit.back, nearest - p.z);
    }
    fit.orthographicSize = half;
    return fit;
  }
  // Moving back by t turns a point's distance ahead into z + t while x and y
  // stay: it is inside when |x| <= kx (z + t) and |y| <= ky (z + t).
  const float ky = std::tan(glm::radians(std::clamp(lens.fieldOfView, 1e-3f, 179.0f)) * 0.5f) * keep;
  const float kx = ky * aspect;
  // Each bound is solved for t and the largest wins. With kx = 0.5, a point at x = 3, z = 4 needs
  // 3 / 0.5 - 4 = 2 back. As back starts at 0, a point already inside changes nothing.
  for (const fp::Vector3& p : points)
    fit.back = std::max({fit.back, std::abs(p.x) / kx - p.z, std::abs(p.y) / ky - p.z, nearest - p.z});
  return fit;
}

float LevelCameraFit::FogLine() {
  // The renderer's height fog: pow(clamp((position - y) * height, 0, 1), power),
  // none at or above `position`.
  if (fp::Shader::GetGlobalFloat("FakeFogHeight", 0) <= 0) return -std::numeric_limits<float>::infinity();
  // Used as the cut height because the fog only begins to thicken below it.
  return fp::Shader::GetGlobalFloat("FakeFogPosition", 0);
}

std::vector<LevelCameraFit::PlayfieldBox> LevelCameraFit::Playfield(fp::Transform* geometry) {
  std::vector<PlayfieldBox> out;
  std::set<const fp::Renderer*> seen;
  const float fogLine = FogLine();
  // With neither a given root nor a controller, only the level's pieces supply boxes.
  if (!geometry)
    if (GameLogic* logic = fp::FindObjectOfType<GameLogic>()) geometry = logic->transform();
  if (geometry && geometry->gameObject()->activeInHierarchy())
    AddRenderersUnder(geometry->gameObject(), seen, out, fogLine);
  AddPieces<Door>(seen, out, fogLine);
  AddPieces<Key>(seen, out, fogLine);
  AddPieces<FlagPlace>(seen, out, fogLine);
  AddPieces<Hero>(seen, out, fogLine);
  AddPieces<Box>(seen, out, fogLine);
  AddPieces<GenericToggle>(seen, out, fogLine);
  AddElevators(seen, out, fogLine);
  return out;
}

fp::Camera* LevelCameraFit::Lensed() {
  if (!initialised_) {
    // Set before the camera check, so a missing camera is warned about once and later calls just
    // return null.
    initialised_ = true;
    camera_ = GetComponent<fp::Camera>();
    if (!camera_) {
      fp::Log::Warning("[WARN] [CAMERA] LevelCameraFit on \"{}\" has no Camera beside it: nothing to fit",
                       gameObject()->name());
      return nullptr;
    }
    // Must be read before Refit() first moves the camera, or the moved pose would count as the
    // authored one.
    authoredPosition_ = transform()->position();
    authoredSize_ = camera_->orthographicSize();
    boxes_ = Playfield(m_Geometry.get());
  }
  return camera_.get();
}

fp::Vector2 LevelCameraFit::ViewSize() const {
  // The screen's size straight from the display: the renderer learns a new
  // window size only when it draws, after this frame's updates.
  const fp::Camera* cam = camera_.get();
  if (cam->targetTexture()) return {cam->pixelRect().width, cam->pixelRect().height};
  const fp::Rect r = cam->rect();
  // Only the part of the viewport on the screen counts: x = 0.5 with width 0.75 gives 1 - 0.5 =
  // 0.5 of the screen's width.
  const float w = std::clamp(r.x + r.width, 0.0f, 1.0f) - std::clamp(r.x, 0.0f, 1.0f);
  const float h = std::clamp(r.y + r.height, 0.0f, 1.0f) - std::clamp(r.y, 0.0f, 1.0f);
  return {std::max(0.0f, w) * float(fp::Screen::width()), std::max(0.0f, h) * float(fp::Screen::height())};
}

void LevelCameraFit::Refit() {
  fp::Camera* cam = Lensed();
  if (!cam) return;
  const fp::Vector2 size = ViewSize();
  // Stored before the early return, so a minimised window is not refitted every frame; restoring
  // it changes the size and triggers the fit. The return also keeps a zero height out of the
  // aspect division.
  fittedSize_ = size;
  if (size.x < 1 || size.y < 1) return;  // a minimised window: nothing to see

  // The boxes' corners in the authored camera's space.
  const fp::Quaternion toCamera = glm::inverse(transform()->rotation());
  std::vector<fp::Vector3> points;
  points.reserve(boxes_.size() * 8);
  for (const PlayfieldBox& b : boxes_) {
    const fp::Vector3 lo = b.bounds.min(), hi = b.bounds.max();
    for (int i = 0; i < 8; ++i) {
      // The three bits of i choose low or high on x, y and z: i = 5 takes high x, low y, high z.
      const fp::Vector3 corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
      points.push_back(toCamera * (corner - authoredPosition_));
    }
  }
  // The authored size goes in rather than the camera's current one, so a view that grew on a
  // narrow screen can shrink again on a wider one.
  Lens lens{.orthographic = cam->orthographic(),
            .fieldOfView = cam->fieldOfView(),
            .orthographicSize = authoredSize_,
            .aspect = size.x / size.y,
            .nearClipPlane = cam->nearClipPlane(),
            .margin = m_Margin};
  fit_ = Solve(points, lens);
  transform()->SetPosition(authoredPosition_ - transform()->forward() * fit_.back);
  if (cam->orthographic()) cam->SetOrthographicSize(fit_.orthographicSize);
  // Needs the fit_ just stored, so it comes after Solve().
  PushFog();
  fp::Log::Debug("[DEBUG] [CAMERA] Fit to {}x{}: {:.2f} back{}", int(size.x), int(size.y), fit_.back,
                 cam->orthographic() ? fmt::format(", size {:.2f}", fit_.orthographicSize) : std::string());
}

void LevelCameraFit::PushFog() const {
  const fp::GlobalShaderValues* atmosphere = m_Atmosphere.get();
  if (!atmosphere) return;
  // Adds to the asset's own value, not to the current global, so refits do not pile up: 20 with
  // the camera 3.5 back gives 23.5 each time.
  for (const auto& v : atmosphere->m_Floats)
    if (v.name == kFogNear || v.name == kFogFar) fp::Shader::SetGlobalFloat(v.name, v.value + fit_.back);
}

void LevelCameraFit::Start() { Refit(); }

void LevelCameraFit::Update() {
  // Without a camera there is nothing to refit, and ViewSize() would dereference null.
  if (!camera_) return;
  if (ViewSize() != fittedSize_) Refit();
}

void LevelCameraFit::Reflect(fp::TypeBuilder<LevelCameraFit>& t) {
  t.Field("m_Margin", &LevelCameraFit::m_Margin)
      .Field("m_Geometry", &LevelCameraFit::m_Geometry)
      .Field("m_Atmosphere", &LevelCameraFit::m_Atmosphere);
}

}  // namespace fp::game

/*
 * Runs the whole UI pass: it places the root canvases, lays out their children from the top down,
 * rebuilds pending layouts, then walks the trees to record and draw graphics. The walk happens
 * twice, first to find nested canvases that sort on their own, then to draw all units in sorted
 * order. Results land in one shared list that each pass rebuilds, and the order of these steps
 * matters, since each reads rects or units the step before it produced.
 */
#include "engine/ui/CanvasUpdate.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/render/Camera.h"
#include "engine/render/OverlayBatch.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace fp {

namespace {

std::vector<DrawnGraphic> g_drawn;
bool g_resetAdded = false;
UIMesh g_mesh;  // reused between graphics

// What a subtree inherits from the objects above it. It is passed by value, so a change made for
// one branch never reaches its siblings.
struct WalkState {
  float alpha = 1;
  bool blocks = true;
  bool clipped = false;
  Rect clip;
};

// A canvas drawn in one go at its own place in the order. `state` holds the alpha, blocking and
// clip gathered above a nested canvas, which would otherwise be lost when it is drawn apart from
// its parent.
struct Unit {
  Canvas* canvas;
  Canvas* root;
  int modeRank;  // 0 world / camera, 1 overlay
  int order;
  size_t sequence;
  WalkState state;
};

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Rects that don't meet give zero size, not a negative one: x 0..10 against 20..30 starts at 20
  // with width 0.
  return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

Camera* ProjectionCamera(const Canvas* root) {
  switch (root->renderMode()) {
    case RenderMode::ScreenSpaceOverlay: return nullptr;
    case RenderMode::ScreenSpaceCamera: return root->worldCamera();
    case RenderMode::WorldSpace: return root->worldCamera() ? root->worldCamera() : Camera::main();
  }
  return nullptr;
}

// Places a root canvas and sizes its rect for the screen.
void PlaceRoot(Canvas* c, int w, int h) {
  RectTransform* rt = c->rectTransform();
  Transform* t = c->transform();
  CanvasScaler* scaler = c->GetComponent<CanvasScaler>();
  Camera* cam = c->renderMode() == RenderMode::ScreenSpaceCamera ? c->worldCamera() : nullptr;
  // A world canvas keeps its own transform and size, and its scaler is not consulted.
  if (c->renderMode() == RenderMode::WorldSpace) {
    c->SetScaleFactor(1);
    if (rt) rt->SetRootRect(rt->sizeDelta());
    return;
  }
  Rect px = cam ? cam->pixelRect() : Rect(0, 0, float(w), float(h));
  float s = scaler && scaler->enabled() ? scaler->ComputeScaleFactor({px.width, px.height}) : 1;
  c->SetScaleFactor(s);
  // A 1600 x 1200 screen at scale 2 gives an 800 x 600 canvas; without a camera, the local scale
  // of 2 set below brings its corners back to screen pixels.
  Vector2 size{px.width / s, px.height / s};
  if (rt) {
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetRootRect(size);
  }
  if (!cam) {
    t->SetPositionAndRotation({px.x + px.width * 0.5f, px.y + px.height * 0.5f, 0}, Quaternion(1, 0, 0, 0));
    t->SetLocalScale({s, s, s});  // a root's local scale is its world scale
    return;
  }
  // Facing the camera at the plane distance, filling its view.
  float d = c->planeDistance();
  // Height of the view at distance `d`: with a 60 degree field of view and d = 100 it is about
  // 115.5 world units, so a canvas 600 units high gets a scale of about 0.19.
  float viewH = cam->orthographic() ? 2 * cam->orthographicSize()
                                    : 2 * d * std::tan(cam->fieldOfView() * 0.5f * 3.14159265f / 180.0f);
  float unit = viewH / size.y;
  Transform* ct = cam->transform();
  t->SetPositionAndRotation(ct->position() + ct->forward() * d, ct->rotation());
  t->SetLocalScale({unit, unit, unit});
}

// A parent's rect is computed before its children's, which are measured against it. Children of an
// object without a RectTransform get a default rect, and inactive branches are skipped.
void LayoutChildren(Transform* t) {
  RectTransform* self = t->gameObject()->GetComponent<RectTransform>();
  for (Transform* child : t->children()) {
    if (!child->gameObject()->activeInHierarchy()) continue;
    if (RectTransform* rt = child->gameObject()->GetComponent<RectTransform>()) rt->Layout(self ? self->rect() : Rect());
    LayoutChildren(child);
  }
}

// Pixels per local unit of a graphic: how far one unit of its local y moves on screen.
float PixelsPerUnit(const Camera* cam, Transform* t) {
  Vector3 a = CanvasUpdate::ToScreen(cam, t->TransformPoint({0, 0, 0}));
  Vector3 b = CanvasUpdate::ToScreen(cam, t->TransformPoint({0, 1, 0}));
  float d = std::hypot(b.x - a.x, b.y - a.y);
  // A transform squashed to nothing on screen gives 1, so callers never get a zero. On an overlay
  // canvas at scale 2 the result is 2.
  return d > 1e-6f ? d : 1;
}

// Walks one unit depth first, parents before children, so children land on top. With a null batch
// it only collects nested units and records graphics; with one it also builds and submits their
// triangles.
class Walker {
public:
  Walker(OverlayBatch* batch, std::vector<Unit>& units) : batch_(batch), units_(units) {}

  void Walk(Transform* t, Canvas* unitRoot, Canvas* nearest, Camera* cam, bool screenAligned, WalkState st, bool isUnitTop,
            size_t& sequence) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    if (Canvas* c = go->GetComponent<Canvas>(); c && c->enabled()) {
      // The top of a unit is exempt, or an overriding canvas would register itself again and never
      // be drawn.
      if (!isUnitTop && c->overrideSorting()) {
        units_.push_back({c, unitRoot, units_.empty() ? 0 : RankOf(unitRoot), c->sortingOrder(), sequence++, st});
        return;  // drawn as its own unit
      }
      nearest = c;
    }
    for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
      if (!g->isActiveAndEnabled()) continue;
      // Alpha 0.5 here under 0.5 above gives 0.25, or 0.5 when this group ignores its parents.
      // Ignoring resets alpha and blocking but not the clip.
      if (g->ignoreParentGroups()) st.alpha = g->alpha(), st.blocks = g->blocksRaycasts();
      else st.alpha *= g->alpha(), st.blocks = st.blocks && g->blocksRaycasts();
    }
    if (RectMask2D* m = go->GetComponent<RectMask2D>(); m && m->isActiveAndEnabled()) {
      if (RectTransform* rt = go->GetComponent<RectTransform>()) {
        auto corners = rt->GetWorldCorners();
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (const Vector3& w : corners) {
          Vector3 s = CanvasUpdate::ToScreen(cam, w);
          x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
        }
        // The clip is the upright box around the projected corners, so a rotated mask clips to its
        // bounds. Edges are rounded first and the size taken from them: 10.4 to 20.6 becomes 10 to
        // 21, width 11.
        Rect r(std::round(x0), std::round(y0), std::round(x1) - std::round(x0), std::round(y1) - std::round(y0));
        st.clip = st.clipped ? Intersect(st.clip, r) : r;
        st.clipped = true;
      }
    }
    bool pushed = false;
    // Tests the inherited clip, not just a mask on this object, so a nested unit drawn on its own
    // still gets the clip from above it.
    if (batch_ && st.clipped) {
      batch_->PushClip(st.clip);
      pushed = true;
    }
    for (Graphic* g : go->GetComponents<Graphic>())
      if (g->isActiveAndEnabled() && go->GetComponent<RectTransform>()) Emit(g, nearest, unitRoot, cam, screenAligned, st);
    for (Transform* child : t->children()) Walk(child, unitRoot, nearest, cam, screenAligned, st, false, sequence);
    if (pushed) batch_->PopClip();
  }

  // A camera canvas without a camera ranks as an overlay.
  static int RankOf(const Canvas* root) { return root->renderMode() == RenderMode::ScreenSpaceOverlay ||
                                                 (root->renderMode() == RenderMode::ScreenSpaceCamera && !root->worldCamera()) ? 1 : 0; }

private:
  void Emit(Graphic* g, Canvas* nearest, Canvas* root, Camera* cam, bool screenAligned, const WalkState& st) {
    DrawnGraphic d;
    d.graphic = g;
    d.canvas = nearest;
    d.rootCanvas = root;
    d.camera = cam;
    // The index in the list doubles as the depth, so the list must be empty when the drawing walk
    // begins.
    d.depth = int(g_drawn.size());
    d.blocksRaycasts = st.blocks;
    d.clipped = st.clipped;
    d.clip = st.clip;
    d.alpha = st.alpha;
    g_drawn.push_back(d);
    // The record is already stored, so a fully transparent graphic still appears in `drawn()`.
    if (!batch_ || st.alpha <= 0) return;
    Transform* t = g->transform();
    float ppu = PixelsPerUnit(cam, t);
    g_mesh.Clear();
    // One failing graphic is logged and skipped; if the exception left the walk, the clips pushed
    // above would not be popped.
    try {
      g->PopulateMesh(g_mesh, ppu);
    } catch (const std::exception& e) {
      Log::Error("[ERROR] [UI] Exception in {}.PopulateMesh on \"{}\": {}", g->GetType().name,
                 g->gameObject()->name(), e.what());
      return;
    }
    if (g_mesh.vertices.empty()) return;
    Color tint = g->tint();
    const Matrix4x4& m = t->localToWorldMatrix();
    std::vector<OverlayVertex>& out = scratch_;
    out.clear();
    out.reserve(g_mesh.vertices.size());
    for (const UIVertex& v : g_mesh.vertices) {
      Vector4 w = m * Vector4(v.position.x, v.position.y, 0, 1);
      Vector3 s = CanvasUpdate::ToScreen(cam, Vector3(w));
      Color c = ToColor(v.color);
      out.push_back({Vector2(s.x, s.y), v.uv, MultiplyColor(c, tint, st.alpha)});
    }
    if (screenAligned && g->snapsToPixels() && out.size() % 6 == 0) {
      // Whole glyph quads move together so each keeps its exact pixel size.
      for (size_t q = 0; q < out.size(); q += 6) {
        // The first vertex sets the shift for its six: at x 10.4 it is -0.4, so a corner at 18.4
        // lands on 18 and the width stays 8.
        Vector2 off = Vector2(std::round(out[q].position.x), std::round(out[q].position.y)) - out[q].position;
        for (size_t k = q; k < q + 6; ++k)
          out[k].position = Vector2(std::round(out[k].position.x + off.x), std::round(out[k].position.y + off.y));
      }
    }
    batch_->AddTriangles(out.data(), out.size(), g->mainTexture(), g->material());
  }

  OverlayBatch* batch_;
  std::vector<Unit>& units_;
  std::vector<OverlayVertex> scratch_;
};

}  // namespace

Vector3 CanvasUpdate::ToScreen(const Camera* cam, const Vector3& w) {
  if (!cam) return w;
  return cam->WorldToScreenPoint(w);
}

// The next Refresh rewrites this list, so don't hold on to its elements across one.
const std::vector<DrawnGraphic>& CanvasUpdate::drawn() { return g_drawn; }

void CanvasUpdate::Refresh(OverlayBatch* batch, int w, int h) {
  if (!g_resetAdded) {
    g_resetAdded = true;
    StaticResets::Add([] {
      g_drawn.clear();
      g_drawn.shrink_to_fit();
    });
  }
  g_drawn.clear();
  // Root canvases in hierarchy order.
  std::vector<Canvas*> roots;
  for (Canvas* c : Canvas::InLoadedScenes())
    if (c->enabled() && c->isRootCanvas()) roots.push_back(c);
  for (Canvas* c : roots) {
    PlaceRoot(c, w, h);
    LayoutChildren(c->transform());
  }
  // Layout groups and fitters, now that every rect knows its parent's size.
  LayoutRebuilder::RebuildPending();
  std::vector<Unit> units;
  size_t sequence = 0;
  for (Canvas* c : roots) units.push_back({c, c, Walker::RankOf(c), c->sortingOrder(), sequence++, WalkState{}});
  // Nested override canvases are found while walking; walk units in order, sorting
  // the pending ones as they appear.
  auto less = [](const Unit& a, const Unit& b) {
    if (a.modeRank != b.modeRank) return a.modeRank < b.modeRank;
    if (a.order != b.order) return a.order < b.order;
    return a.sequence < b.sequence;
  };
  // First discover every unit (cheap walk without drawing), then draw in order.
  {
    std::vector<Unit> all = units;
    // `all` grows inside the loop, so overriding canvases nested in other overriding canvases are
    // found too. Index it afresh rather than keeping a reference, as push_back may move the
    // elements.
    for (size_t i = 0; i < all.size(); ++i) {
      std::vector<Unit> found;
      Walker finder(nullptr, found);
      size_t seq = sequence;
      Camera* cam = ProjectionCamera(all[i].root);
      finder.Walk(all[i].canvas->transform(), all[i].root, all[i].canvas, cam, true, all[i].state, true, seq);
      for (Unit& u : found) {
        u.modeRank = Walker::RankOf(u.root);
        // Numbers continue after the roots': with two roots (0 and 1) the first nested unit gets
        // 2, so at equal rank and order it draws above both.
        u.sequence = sequence++;
        all.push_back(u);
      }
    }
    std::stable_sort(all.begin(), all.end(), less);
    // The finding walks recorded graphics as well; without this they would be listed twice and
    // depths would start too high.
    g_drawn.clear();
    for (Unit& u : all) {
      Camera* cam = ProjectionCamera(u.root);
      // Overlay and camera canvases face the screen squarely, so their quads may snap to pixels; a
      // world canvas seen through a camera may be tilted.
      bool aligned = !cam || u.root->renderMode() == RenderMode::ScreenSpaceCamera;
      size_t seq = 0;
      // Nested units turn up again in this walk but are already in `all`, so they are dropped.
      std::vector<Unit> ignored;
      Walker drawer(batch, ignored);
      drawer.Walk(u.canvas->transform(), u.root, u.canvas, cam, aligned, u.state, true, seq);
    }
  }
}

}  // namespace fp

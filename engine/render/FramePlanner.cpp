/*
 * Turns the scene into a FramePlan, one CameraPass for each enabled camera whose rectangle is at
 * least one pixel each way. Build orders the cameras and has BuildPass fill each pass: it culls
 * renderers and collected source draws against the view frustum, then gathers the survivors in
 * scratch_ with their sort keys at the same index in sort_. From there opaque and transparent
 * candidates go separate ways, both ending as runs of DrawItems in pass.items, described by
 * DrawBatches. The scratch vectors are shared by all passes and reused from frame to frame, so a
 * planner builds one pass at a time.
 */
#include "engine/render/FramePlanner.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/DrawSources.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace fp {

namespace {

struct Frustum {
  Vector4 planes[6];
  explicit Frustum(const Matrix4x4& m) {
    // glm stores columns first, so m[0][i] to m[3][i] is row i. Clip x is r0·v and clip w is r3·v,
    // so the visible condition -w <= x becomes (r3 + r0)·v >= 0; the other five planes follow the
    // same way, with GL's depth range of -w to w.
    auto row = [&](int i) { return Vector4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    planes[0] = r3 + r0;
    planes[1] = r3 - r0;
    planes[2] = r3 + r1;
    planes[3] = r3 - r1;
    planes[4] = r3 + r2;
    planes[5] = r3 - r2;
  }
  // n·c + w tells which side the centre is on, and |n|·e is how far the box reaches along n. With
  // n = (1,0,0), w = 1 and c.x = -3, an extent of 1 gives -1 and is outside, while 2 gives 0 and
  // is kept. The planes need no normalising because only the sign counts. A box near a frustum
  // corner can pass although none of it is visible.
  bool Outside(const Vector3& c, const Vector3& e) const {
    for (const Vector4& p : planes) {
      Vector3 n(p);
      if (glm::dot(n, c) + p.w + glm::dot(glm::abs(n), e) < 0) return true;
    }
    return false;
  }
};

uint32_t IdOf(const Object* o) { return o ? o->GetInstanceID() : 0; }

// Draws with equal state can be one instanced draw.
bool SameState(const DrawItem& a, const DrawItem& b) {
  return a.material == b.material && a.mesh == b.mesh && a.mainTexture == b.mainTexture &&
         a.overrides == b.overrides && a.mirrored == b.mirrored && a.stencilRef == b.stencilRef;
}

// Deterministic across runs: instance ids, never addresses.
int CompareState(const DrawItem& a, const DrawItem& b) {
  // Compares instead of subtracting, as the difference of two unsigned ids would wrap.
  auto cmp = [](uint32_t x, uint32_t y) { return x < y ? -1 : x > y ? 1 : 0; };
  if (int c = cmp(IdOf(a.material), IdOf(b.material))) return c;
  if (int c = cmp(IdOf(a.mesh), IdOf(b.mesh))) return c;
  if (int c = cmp(IdOf(a.mainTexture), IdOf(b.mainTexture))) return c;
  // An override block belongs to one renderer, so its id stands for the block. Draws without
  // overrides all count as 0 and can sit next to each other. The fields compared here must match
  // those of SameState, or equal draws would not end up adjacent and would fail to merge.
  if (int c = cmp(a.overrides ? a.rendererId : 0, b.overrides ? b.rendererId : 0)) return c;
  if (int c = cmp(a.mirrored, b.mirrored)) return c;
  return cmp(static_cast<uint32_t>(a.stencilRef), static_cast<uint32_t>(b.stencilRef));
}

int ResolveStencilRef(const Material& m, const MaterialPropertyBlock* overrides) {
  const StencilState& s = m.stencil();
  int ref = s.ref;
  if (!s.refProperty.empty()) {
    int id = Shader::PropertyToID(s.refProperty);
    // The first hit wins: overrides, then material, then globals. A texture value is ignored and
    // leaves s.ref in place. The number is rounded and later clamped to the 8-bit range: 2.6
    // becomes 3, 300 becomes 255 and -4 becomes 0.
    const ShaderValue* v = overrides ? overrides->Find(id) : nullptr;
    if (!v) v = m.properties().Find(id);
    if (!v) v = Shader::FindGlobal(id);
    if (v && v->kind != ShaderValue::Kind::Texture) ref = static_cast<int>(std::lround(v->vector.x));
  }
  return std::clamp(ref, 0, 255);
}

const SortingGroup* GroupOf(const GameObject* go) {
  // Starts at the object itself and walks up, so the nearest active group wins and an inactive one
  // is passed over in favour of an outer one.
  for (const Transform* t = go->transform(); t; t = t->parent())
    if (const SortingGroup* g = t->gameObject()->GetComponent<SortingGroup>(); g && g->isActiveAndEnabled()) return g;
  return nullptr;
}

}  // namespace

void FramePlanner::Build(RenderWorld& world, int width, int height, FramePlan& out) {
  ++frame_;
  world.SetScreenSize(width, height);
  out.width = width;
  out.height = height;
  out.frame = frame_;
  // Passes are counted, not erased: entries past passCount are left from earlier frames and keep
  // their vectors' capacity. Readers must stop at passCount. The overlay is emptied here, so it
  // has to be filled after Build.
  out.passCount = 0;
  out.overlay.Clear();

  std::vector<Camera*> cameras;
  for (const Ref<Camera>& r : world.cameras())
    if (Camera* c = r.get(); c && c->isActiveAndEnabled()) cameras.push_back(c);
  // Lower depth draws first; the stable sort lets cameras of equal depth keep the world's order.
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });

  for (Camera* cam : cameras) {
    Rect px = cam->pixelRect();
    // Skipped before a slot is taken, so passCount covers only passes that were built.
    if (px.width < 1 || px.height < 1) continue;
    if (out.passes.size() <= out.passCount) out.passes.emplace_back();
    CameraPass& pass = out.passes[out.passCount++];
    world.SetCurrentCamera(cam);
    BuildPass(world, *cam, pass);
  }
  world.SetCurrentCamera(nullptr);
}

void FramePlanner::BuildPass(RenderWorld& world, Camera& cam, CameraPass& p) {
  p.cameraId = cam.GetInstanceID();
  p.view = cam.worldToCameraMatrix();
  p.projection = cam.projectionMatrix();
  p.viewProjection = p.projection * p.view;
  p.position = cam.transform()->position();
  p.forward = cam.transform()->forward();
  p.orthographic = cam.orthographic();
  p.viewport = cam.pixelRect();
  p.target = cam.targetTexture();
  p.clear = cam.clearFlags();
  p.background = cam.backgroundColor();
  if (Light* l = world.mainLight()) {
    p.lightDirection = math::Normalized(l->transform()->forward());
    Color c = l->color();
    float i = l->intensity();
    p.lightColor = {c.r * i, c.g * i, c.b * i, 1};
  } else {
    // Without a main light the colour is black, so the direction only needs to be a valid unit
    // vector.
    p.lightDirection = {0, -1, 0};
    p.lightColor = {0, 0, 0, 1};
  }
  p.items.clear();
  p.batches.clear();
  p.opaqueCount = 0;

  const Frustum frustum(p.viewProjection);
  const uint32_t mask = static_cast<uint32_t>(cam.cullingMask());
  const int frameNo = Engine::Current().time().frameCount;
  const bool groups = world.anySortingGroup();
  // Only the order matters, so a perspective camera uses the squared distance and saves the root:
  // an offset of (0,3,4) gives 25. An orthographic camera measures depth along its forward axis,
  // which can be negative.
  auto distanceOf = [&](const Vector3& c) {
    Vector3 d = c - p.position;
    return p.orthographic ? glm::dot(d, p.forward) : glm::dot(d, d);
  };

  scratch_.clear();
  sort_.clear();
  // One candidate: culled by its world box, then kept with its sort attributes.
  auto add = [&](const RendererDraw& d, const Material* mat, const MaterialPropertyBlock* overrides, uint32_t id,
                 const GameObject* go, int sortingLayer, int sortingOrder) {
    // World box of the local box: centre moved, extents through |linear part|.
    Vector3 c = Vector3(d.model * Vector4(d.localBounds.center, 1));
    glm::mat3 a(d.model);
    // Without the absolute values, negative terms would shrink the box. A 45 degree turn about z
    // takes extents (1,1,0) to about (1.41,1.41,0).
    for (int i = 0; i < 3; ++i) a[i] = glm::abs(a[i]);
    Vector3 e = a * d.localBounds.extents;
    if (frustum.Outside(c, e)) return false;

    // Reached only after culling, and followed by the matching sort_ entry below: the two vectors
    // must grow together, since one index addresses both.
    DrawItem& item = scratch_.emplace_back();
    item.mesh = d.mesh;
    item.material = mat;
    item.mainTexture = d.mainTexture;
    item.overrides = overrides;
    item.model = d.model;
    item.color = d.color;
    item.uvRect = d.uvRect;
    item.distance = distanceOf(c);
    item.stencilRef = mat->stencil().enabled() ? ResolveStencilRef(*mat, item.overrides) : 0;
    item.rendererId = id;
    // An odd number of flipped axes reverses the winding: scale (-1,1,1) has determinant -1, while
    // (-1,-1,1) has +1 and is not mirrored.
    item.mirrored = glm::determinant(glm::mat3(d.model)) < 0;

    SortInfo& s = sort_.emplace_back();
    s.queue = mat->renderQueue();
    s.outerLayer = sortingLayer;
    s.outerOrder = sortingOrder;
    s.outerDistance = item.distance;
    if (groups && s.queue > renderqueue::LastOpaque && go)
      if (const SortingGroup* g = GroupOf(go)) {
        // The renderer's own layer and order move to the inner keys and the group supplies the
        // outer ones, distance included, so members tie on the outer keys and are sorted among
        // themselves.
        s.groupId = g->GetInstanceID();
        s.innerLayer = s.outerLayer;
        s.innerOrder = s.outerOrder;
        s.outerLayer = g->sortingLayerID();
        s.outerOrder = g->sortingOrder();
        s.outerDistance = distanceOf(g->transform()->position());
      }
    return true;
  };

  RendererDraw d;
  for (const Ref<Renderer>& ref : world.renderers()) {
    Renderer* r = ref.get();
    if (!r) continue;
    const GameObject* go = r->gameObject();
    // One mask bit for each layer: layer 5 tests bit value 32.
    if (!(mask & (1u << go->layer()))) continue;
    if (!r->GetDraw(d)) continue;
    if (add(d, r->drawMaterial(), r->HasPropertyBlock() ? &r->propertyBlock() : nullptr, r->GetInstanceID(), go,
            r->sortingLayerID(), r->sortingOrder()))
      r->visibleFrame_ = frameNo;
  }

  // Draws of other modules (particles), as if each were a renderer of its owner.
  sourced_.clear();
  DrawSources::Collect(cam, sourced_);
  for (const SourceDraw& sd : sourced_) {
    if (!sd.draw.mesh) continue;
    // A draw without an owner has no layer to test and so is not filtered by the mask.
    if (sd.owner && !(mask & (1u << sd.owner->layer()))) continue;
    const Material* mat = sd.material ? sd.material : world.DefaultMaterial("Sprite");
    add(sd.draw, mat, nullptr, sd.id, sd.owner, sd.sortingLayer, sd.sortingOrder);
  }

  // Split opaque and transparent candidates.
  order_.clear();
  std::vector<uint32_t> transparent;
  for (uint32_t i = 0; i < scratch_.size(); ++i)
    (sort_[i].queue <= renderqueue::LastOpaque ? order_ : transparent).push_back(i);

  // Opaque: group equal states (front to back inside), then order the groups by
  // their nearest draw so the pass still runs roughly front to back.
  std::sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) {
    if (sort_[a].queue != sort_[b].queue) return sort_[a].queue < sort_[b].queue;
    if (int c = CompareState(scratch_[a], scratch_[b])) return c < 0;
    if (scratch_[a].distance != scratch_[b].distance) return scratch_[a].distance < scratch_[b].distance;
    // std::sort is not stable, so the id settles ties and keeps the order the same from frame to
    // frame.
    return scratch_[a].rendererId < scratch_[b].rendererId;
  });
  // Each entry is the position in order_ where a new state or queue starts. Its first draw is also
  // its nearest, which the next sort relies on: runs at distances {5,9} and {2} start at 0 and 2,
  // and the second is emitted first.
  runs_.clear();
  for (uint32_t i = 0; i < order_.size(); ++i)
    if (i == 0 || sort_[order_[i]].queue != sort_[order_[i - 1]].queue ||
        !SameState(scratch_[order_[i]], scratch_[order_[i - 1]]))
      runs_.push_back(i);
  std::vector<uint32_t> runOrder(runs_.size());
  for (uint32_t i = 0; i < runOrder.size(); ++i) runOrder[i] = i;
  std::stable_sort(runOrder.begin(), runOrder.end(), [&](uint32_t a, uint32_t b) {
    const uint32_t fa = order_[runs_[a]], fb = order_[runs_[b]];
    if (sort_[fa].queue != sort_[fb].queue) return sort_[fa].queue < sort_[fb].queue;
    return scratch_[fa].distance < scratch_[fb].distance;
  });
  p.items.reserve(scratch_.size());
  for (uint32_t run : runOrder) {
    uint32_t begin = runs_[run], end = run + 1 < runs_.size() ? runs_[run + 1] : static_cast<uint32_t>(order_.size());
    DrawBatch b;
    b.first = static_cast<uint32_t>(p.items.size());
    b.count = end - begin;
    for (uint32_t i = begin; i < end; ++i) {
      p.items.push_back(scratch_[order_[i]]);
      p.items.back().state = static_cast<uint32_t>(p.batches.size());
    }
    p.batches.push_back(b);
  }
  // Items before this index are opaque, the rest transparent. The loop below also uses it to keep
  // the first transparent draw out of the last opaque batch.
  p.opaqueCount = static_cast<uint32_t>(p.items.size());

  // Transparent: queue, sorting layer and order (a sorting group as one unit),
  // back to front; consecutive draws of equal state share a batch.
  std::sort(transparent.begin(), transparent.end(), [&](uint32_t a, uint32_t b) {
    const SortInfo &x = sort_[a], &y = sort_[b];
    // Queue outranks everything, so members of one group with different queues are drawn apart.
    if (x.queue != y.queue) return x.queue < y.queue;
    if (x.outerLayer != y.outerLayer) return x.outerLayer < y.outerLayer;
    if (x.outerOrder != y.outerOrder) return x.outerOrder < y.outerOrder;
    if (x.outerDistance != y.outerDistance) return x.outerDistance > y.outerDistance;
    // Keeps two groups with the same layer, order and distance from interleaving; ungrouped draws
    // have id 0 and come first.
    if (x.groupId != y.groupId) return x.groupId < y.groupId;
    if (x.innerLayer != y.innerLayer) return x.innerLayer < y.innerLayer;
    if (x.innerOrder != y.innerOrder) return x.innerOrder < y.innerOrder;
    if (scratch_[a].distance != scratch_[b].distance) return scratch_[a].distance > scratch_[b].distance;
    return scratch_[a].rendererId < scratch_[b].rendererId;
  });
  for (uint32_t idx : transparent) {
    const DrawItem& item = scratch_[idx];
    // Only the previous item is compared. Merging with an earlier batch would break the back to
    // front order.
    if (p.items.size() == p.opaqueCount || !SameState(p.items.back(), item)) {
      DrawBatch b;
      b.first = static_cast<uint32_t>(p.items.size());
      b.transparent = true;
      p.batches.push_back(b);
    }
    p.items.push_back(item);
    p.items.back().state = static_cast<uint32_t>(p.batches.size() - 1);
    p.batches.back().count++;
  }
}

}  // namespace fp

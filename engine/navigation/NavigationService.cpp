// The navigation system of one context. Sections: installation and frame steps;
// settings and areas; data registrations; builds; links; agents.

#include "engine/navigation/NavigationService.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshLink.h"
#include "engine/navigation/NavigationServiceImpl.h"
#include "engine/navigation/NavigationTypes.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace fp {

namespace {

// Incremented before use, so the first service gets id 1. Data handles carry this id, which lets a
// service turn down a handle that another one gave out.
std::atomic<uint32_t> gServiceIds{0};
// The current context's service, found once: components ask for it often.
NavigationService* gCached = nullptr;
Engine* gCachedEngine = nullptr;

// Names a source in log messages by its position in the list, plus the object's name when its
// geometry is a component on an object. A source made of plain vertices has null geometry; the
// cast then yields null and only the index is shown.
std::string SourceName(const NavMeshBuildSource& s, size_t index) {
  if (auto* c = dynamic_cast<Component*>(s.geometry.get()))
    if (c->gameObject()) return fmt::format("source {} (\"{}\")", index, c->gameObject()->name());
  return fmt::format("source {}", index);
}

}  // namespace

// ---- Installation and frame steps ----------------------------------------------

NavigationService& NavigationService::Install(Engine& engine) {
  // Installing twice is harmless: the service already in the engine is returned.
  if (NavigationService* existing = engine.GetService<NavigationService>()) return *existing;
  return *engine.AddService(std::make_unique<NavigationService>(engine));
}

// Installs the service on demand, whereas CurrentOrNull only looks it up and may return null.
NavigationService& NavigationService::Current() {
  if (NavigationService* s = CurrentOrNull()) return *s;
  return Install(Engine::Current());
}

NavigationService* NavigationService::CurrentOrNull() {
  Engine* e = Engine::CurrentOrNull();
  if (!e) return nullptr;
  // The cached pointer counts only for the engine it was found in, so switching contexts leads to
  // a fresh lookup.
  if (gCached && gCachedEngine == e) return gCached;
  NavigationService* s = e->GetService<NavigationService>();
  // A missing service is not cached, so one installed later is still found.
  if (s) {
    gCached = s;
    gCachedEngine = e;
  }
  return s;
}

NavigationService::NavigationService(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {
  RegisterNavigationTypes();
}

NavigationService::~NavigationService() {
  impl_->WaitForBuilds();
  // Without this, CurrentOrNull could return a destroyed service, for instance when a new engine
  // is created at the same address. A cache that belongs to another service is left alone.
  if (gCached == this) {
    gCached = nullptr;
    gCachedEngine = nullptr;
  }
}

NavigationService::Impl::Impl(Engine& e) : engine(e), id(++gServiceIds) {
  std::fill(std::begin(costs), std::end(costs), 1.0f);
}

// The order matters: finished builds put their meshes in place first, then changed links are baked
// into them, and the agents move last, over this frame's meshes and links.
void NavigationService::OnAsyncCompletions() {
  impl_->CompleteFinishedBuilds();
  impl_->FlushLinkChanges();
  impl_->StepAgents(Time::deltaTime());
}

// Builds still running are stopped, joined and dropped; their operations never
// complete (nothing is left to resume).
void NavigationService::OnShutdown() { impl_->WaitForBuilds(); }

// ---- Settings and areas --------------------------------------------------------

void NavigationService::Impl::Resolve() {
  // Settings come from the override, else from Resources, else from the defaults. After falling
  // back to the defaults, later calls come past this line again until an asset database exists;
  // the Resources lookup itself is tried once per UseSettings.
  if (resolved && (settingsOverride || fromResources)) return;
  const NavigationSettings* s = settingsOverride.get();
  // Only an asset database that is already there is asked: installing one here
  // would change how the context loads scenes.
  if (!s && !fromResources && engine.GetService<AssetDatabase>()) {
    fromResources = true;
    s = Resources::Load<NavigationSettings>(NavigationSettings::kResourcePath);
  }
  // Nothing new was found, so the areas in use stay, along with costs changed through SetAreaCost.
  if (!s && resolved) return;
  areas = s ? s->areas() : NavigationSettings::DefaultAreas();
  agentTypes = s ? s->agentTypes() : NavigationSettings::DefaultAgentTypes();
  // Costs without a matching area go back to 1. Configured ones are raised to at least 1: 0.5
  // becomes 1 and 3 stays 3. Detour estimates the remaining cost from the straight distance, so
  // cheaper areas could make it miss the cheapest path.
  std::fill(std::begin(costs), std::end(costs), 1.0f);
  for (size_t i = 0; i < areas.size() && i < std::size(costs); ++i) costs[i] = std::max(1.0f, areas[i].cost);
  resolved = true;
}

void NavigationService::UseSettings(NavigationSettings* settings) {
  // Null drops the override, and the cleared flags make Resolve consult Resources again. Resolving
  // anew also replaces costs set through SetAreaCost.
  impl_->settingsOverride = settings;
  impl_->resolved = false;
  impl_->fromResources = false;
  impl_->Resolve();
}

int NavigationService::AreaFromName(std::string_view name) {
  impl_->Resolve();
  // The match is exact and case-sensitive, and the first of two equal names wins.
  for (size_t i = 0; i < impl_->areas.size(); ++i)
    if (impl_->areas[i].name == name) return static_cast<int>(i);
  return -1;
}

int NavigationService::areaCount() {
  impl_->Resolve();
  return static_cast<int>(impl_->areas.size());
}

std::string NavigationService::AreaName(int area) {
  impl_->Resolve();
  return area >= 0 && area < static_cast<int>(impl_->areas.size()) ? impl_->areas[area].name : std::string();
}

float NavigationService::AreaCost(int area) {
  impl_->Resolve();
  // The bound here is the size of the cost table, not areaCount(): an index without a named area
  // still has a cost.
  return area >= 0 && area < nav::kMaxAreas ? impl_->costs[area] : 1.0f;
}

void NavigationService::SetAreaCost(int area, float cost) {
  impl_->Resolve();
  if (area < 0 || area >= nav::kMaxAreas) {
    Log::Error("[ERROR] [NAV] SetAreaCost: area {} is out of range (0..{})", area, nav::kMaxAreas - 1);
    return;
  }
  // Written as a negation so that NaN, which fails every comparison, is caught too and replaced by
  // 1.
  if (!(cost >= 1.0f)) {
    Log::Error("[ERROR] [NAV] SetAreaCost: cost {} of area {} is below 1; 1 is used", cost, area);
    cost = 1.0f;
  }
  impl_->costs[area] = cost;
}

int NavigationService::agentTypeCount() {
  impl_->Resolve();
  return static_cast<int>(impl_->agentTypes.size());
}

NavMeshBuildSettings NavigationService::AgentTypeByIndex(int index) {
  impl_->Resolve();
  if (index >= 0 && index < static_cast<int>(impl_->agentTypes.size())) return impl_->agentTypes[index];
  // An agentTypeID of -1 tells the caller that the index was out of range; the other fields keep
  // their defaults.
  NavMeshBuildSettings none;
  none.agentTypeID = -1;
  return none;
}

// The ID is a stored value and need not equal the position that AgentTypeByIndex takes. As there,
// -1 in the result means not found.
NavMeshBuildSettings NavigationService::AgentTypeByID(int agentTypeID) {
  impl_->Resolve();
  for (const NavMeshBuildSettings& s : impl_->agentTypes)
    if (s.agentTypeID == agentTypeID) return s;
  NavMeshBuildSettings none;
  none.agentTypeID = -1;
  return none;
}

// ---- Data registrations --------------------------------------------------------

NavMeshDataInstance NavigationService::AddData(NavMeshData* data) {
  if (!data) {
    Log::Error("[ERROR] [NAV] AddNavMeshData: the data is null");
    return {};
  }
  // Tracking is separate from registration: link changes reach tracked data even when it has no
  // instance.
  impl_->Track(data);
  // Takes the first free slot, growing the list only when none is free. Adding the same data twice
  // gives two independent registrations.
  auto& slots = impl_->instances;
  size_t i = 0;
  while (i < slots.size() && slots[i].used) ++i;
  if (i == slots.size()) slots.emplace_back();
  slots[i].used = true;
  slots[i].data = data;
  // A new generation makes handles to the slot's earlier use stale: if the slot was last handed
  // out with generation 4, the new handle carries 5 and the old one no longer resolves.
  ++slots[i].generation;
  return NavMeshDataInstance(impl_->id, static_cast<uint32_t>(i), slots[i].generation);
}

void NavigationService::RemoveData(const NavMeshDataInstance& instance) {
  if (instance.service_ != impl_->id || instance.index_ >= impl_->instances.size()) return;
  Impl::InstanceSlot& slot = impl_->instances[instance.index_];
  // A stale handle or a second removal does nothing, so it cannot remove data that has since taken
  // over the slot.
  if (!slot.used || slot.generation != instance.generation_) return;
  slot.used = false;
  slot.data = nullptr;
}

NavMeshData* NavigationService::DataOf(const NavMeshDataInstance& instance) const {
  if (instance.service_ != impl_->id || instance.index_ >= impl_->instances.size()) return nullptr;
  const Impl::InstanceSlot& slot = impl_->instances[instance.index_];
  return slot.used && slot.generation == instance.generation_ ? slot.data.get() : nullptr;
}

NavMeshDataInstance NavigationService::Impl::HandleOf(uint32_t slot) const {
  return NavMeshDataInstance(id, slot, instances[slot].generation);
}

void NavigationService::Impl::Track(NavMeshData* data) {
  for (const Ref<NavMeshData>& d : datas)
    if (d.get() == data) return;
  // Entries whose object is gone are dropped here, when new data arrives, which keeps the list
  // from growing with dead references.
  datas.erase(std::remove_if(datas.begin(), datas.end(), [](const Ref<NavMeshData>& d) { return !d; }), datas.end());
  datas.emplace_back(data);
}

std::shared_ptr<nav::BuiltNavMesh>& NavigationService::Impl::MeshOf(NavMeshData* d) { return d->mesh_; }

// The shared pointer keeps the mesh alive for the caller even if a build or a rebake replaces it
// in the data meanwhile. Null stands for a stale handle, destroyed data, or data with no mesh or
// an empty one.
std::shared_ptr<nav::BuiltNavMesh> NavigationService::Impl::MeshOf(const NavMeshDataInstance& instance) const {
  if (instance.service_ != id || instance.index_ >= instances.size()) return nullptr;
  const InstanceSlot& slot = instances[instance.index_];
  if (!slot.used || slot.generation != instance.generation_) return nullptr;
  NavMeshData* d = slot.data.get();
  if (!d || !d->mesh_ || d->mesh_->empty()) return nullptr;
  return d->mesh_;
}

bool NavigationService::Impl::FindNearest(const Vector3& p, int areaMask, const Vector3* halfExtents, Placement& out) {
  // Pending link changes are baked first, because a rebake replaces the mesh and with it the one a
  // placement would refer to.
  FlushLinkChanges();
  dtQueryFilter filter;
  nav::FillFilter(filter, areaMask, Costs());
  bool found = false;
  for (uint32_t i = 0; i < instances.size(); ++i) {
    if (!instances[i].used) continue;
    NavMeshData* d = instances[i].data.get();
    if (!d || !d->mesh_ || d->mesh_->empty()) continue;
    nav::Nearest n;
    // Without explicit extents the search box follows the agent size that each mesh was built for.
    Vector3 ext = halfExtents ? *halfExtents : nav::QueryExtents(d->mesh_->settings);
    if (!nav::FindNearest(*d->mesh_, p, ext, filter, n)) continue;
    // The closest hit over the registered meshes wins: 0.3 m in slot 0 loses to 0.1 m in slot 2.
    // On a tie the lower slot stays. When nothing is found, `out` is left untouched.
    if (!found || n.distance < out.nearest.distance) {
      found = true;
      out.instance = HandleOf(i);
      out.mesh = d->mesh_;
      out.nearest = n;
    }
  }
  return found;
}

// ---- Builds --------------------------------------------------------------------

bool NavigationService::Impl::MakeInput(NavMeshData* data, const NavMeshBuildSettings& s,
                                        const std::vector<NavMeshBuildSource>& sources, const Bounds& region,
                                        nav::BuildInput& in) {
  if (!data) {
    Log::Error("[ERROR] [NAV] Navigation build: the data is null");
    return false;
  }
  // The faults are gathered into one message, so a caller sees them together, and a refused build
  // leaves the data untouched.
  std::vector<std::string> faults = s.Validate(region);
  if (!faults.empty()) {
    std::string all;
    for (const std::string& f : faults) all += (all.empty() ? "" : "; ") + f;
    Log::Error("[ERROR] [NAV] Navigation build of agent type {} refused: {}", s.agentTypeID, all);
    return false;
  }
  in.settings = s;
  in.bounds = region;
  // The region is widened by one cell on each side for culling. With a cell of 0.2, a region from
  // 0 to 10 keeps triangles that reach into -0.2 to 10.2.
  const float margin = s.cellSize();
  const Vector3 lo = region.min() - Vector3(margin), hi = region.max() + Vector3(margin);
  std::vector<Vector3> localVerts;
  std::vector<uint32_t> localIdx;
  for (size_t si = 0; si < sources.size(); ++si) {
    const NavMeshBuildSource& src = sources[si];
    const std::vector<Vector3>* verts = nullptr;
    const std::vector<uint32_t>* idx = nullptr;
    if (INavGeometrySource* g = src.geometry.get()) {
      // The two buffers are shared by the sources in this loop, so the previous source's triangles
      // have to go first.
      localVerts.clear();
      localIdx.clear();
      g->GetTriangles(localVerts, localIdx);
      verts = &localVerts;
      idx = &localIdx;
    } else if (src.vertices && src.indices) {
      verts = src.vertices.get();
      idx = src.indices.get();
    } else {
      continue;  // a geometry component destroyed since it was gathered
    }
    if (src.area < 0 || src.area >= nav::kMaxAreas) {
      Log::Error("[ERROR] [NAV] Navigation build: {} has area {}, outside 0..{}; it is left out", SourceName(src, si),
                 src.area, nav::kMaxAreas - 1);
      continue;
    }
    // This check must come before the loop below, which uses the indices on `world` unchecked. One
    // bad index leaves out the whole source, not just its triangle.
    if (idx->size() % 3 != 0 ||
        std::any_of(idx->begin(), idx->end(), [&](uint32_t i) { return i >= verts->size(); })) {
      Log::Error("[ERROR] [NAV] Navigation build: {} has a triangle index out of range; it is left out",
                 SourceName(src, si));
      continue;
    }
    // A mirroring matrix turns fronts into backs: swap two corners to keep them.
    const bool flip = glm::determinant(src.transform) < 0;
    // Indices are relative to their own source and must be shifted into the shared list. With 12
    // floats there already, base is 4 and local index 2 becomes 6.
    const int base = static_cast<int>(in.verts.size() / 3);
    bool any = false;
    std::vector<Vector3> world(verts->size());
    for (size_t v = 0; v < verts->size(); ++v) world[v] = Vector3(src.transform * Vector4((*verts)[v], 1.0f));
    for (size_t t = 0; t + 2 < idx->size(); t += 3) {
      uint32_t a = (*idx)[t], b = (*idx)[t + 1], c = (*idx)[t + 2];
      Vector3 mn = glm::min(world[a], glm::min(world[b], world[c]));
      Vector3 mx = glm::max(world[a], glm::max(world[b], world[c]));
      // Only bounding boxes are compared, so a slanted triangle that passes just outside a corner
      // of the region may still be kept.
      if (mx.x < lo.x || mx.y < lo.y || mx.z < lo.z || mn.x > hi.x || mn.y > hi.y || mn.z > hi.z) continue;
      if (flip) std::swap(b, c);
      in.tris.insert(in.tris.end(), {base + static_cast<int>(a), base + static_cast<int>(b), base + static_cast<int>(c)});
      in.triAreas.push_back(static_cast<uint8_t>(src.area));
      any = true;
    }
    // Vertices are added only if a triangle was kept, but then the whole set goes in, as the
    // shifted indices count on their positions.
    if (any)
      for (const Vector3& w : world) in.verts.insert(in.verts.end(), {w.x, w.y, w.z});
  }
  // Links are baked where their objects are now (children of a platform that
  // moved), with their settings now.
  for (LinkSlot& slot : links)
    if (slot.used)
      if (NavMeshLink* link = slot.link.get()) SetLinkGeometry(link, link->Geometry());
  // The list and its serial are taken together, after the refresh above. Apply compares the serial
  // later to see whether links changed during the build.
  in.links = CurrentLinks();
  in.linksSerial = linksSerial;
  Track(data);
  return true;
}

// Puts a finished build into its data. Both Build and CompleteFinishedBuilds end here, so the
// rules for failed, late and outdated results are the same for them.
void NavigationService::Impl::Apply(NavMeshData* data, nav::BuildOutput& out, uint64_t serial) {
  if (!out.mesh) {
    Log::Error("[ERROR] [NAV] Navigation build of \"{}\" failed: {}; the previous mesh stays", data->name(),
               out.error);
    return;
  }
  // For example, request 1 runs on a worker while a blocking Build takes serial 2 and is applied
  // at once; when 1 arrives, 1 < 2 drops it.
  if (serial < data->applied_) return;  // a newer build is already shown
  data->mesh_ = std::move(out.mesh);
  data->applied_ = serial;
  if (data->mesh_->linksSerial != linksSerial) Rebake(data);  // links changed while it was building
  // Needed even when nothing was rebaked: opening or closing a link does not change linksSerial,
  // so the baked flags may be out of date.
  ApplyLinkFlags(*data->mesh_);
}

bool NavigationService::Build(NavMeshData* data, const NavMeshBuildSettings& settings,
                              const std::vector<NavMeshBuildSource>& sources, const Bounds& region) {
  nav::BuildInput in;
  if (!impl_->MakeInput(data, settings, sources, region, in)) return false;
  // Drawn from the same counter as asynchronous requests, so that Apply can order the two kinds
  // against each other.
  uint64_t serial = ++data->requested_;
  nav::BuildOutput out = nav::RunBuild(in);
  // Read before Apply, which moves the mesh out and would leave this pointer null.
  bool ok = out.mesh != nullptr;
  impl_->Apply(data, out, serial);
  return ok;
}

AsyncOperation NavigationService::BuildAsync(NavMeshData* data, const NavMeshBuildSettings& settings,
                                             const std::vector<NavMeshBuildSource>& sources, const Bounds& region) {
  AsyncOperation op = AsyncOperation::Create();
  auto in = std::make_shared<nav::BuildInput>();
  // A refused request has its operation completed with an error before it is returned. This
  // happens before older builds are told to stop, so a bad request does not cancel a good one.
  if (!impl_->MakeInput(data, settings, sources, region, *in)) {
    op.Complete("the build was refused (its fault is logged)");
    return op;
  }
  // A newer build of the same data makes the ones still in flight pointless:
  // they stop at their next stage, and their operations complete as superseded.
  for (Impl::Pending& older : impl_->pending)
    if (older.data.get() == data) older.stop.request_stop();
  Impl::Pending p;
  p.data = data;
  p.serial = ++data->requested_;
  p.requestFrame = Time::frameCount();
  p.op = op;
  // Two workers: enough that one slow build does not hold up the next, few
  // enough to leave the main thread its core on a phone. A worker owns its input
  // and touches nothing else after setting the result.
  if (!impl_->workers) impl_->workers = std::make_unique<nav::BuildWorkers>(2);
  p.result = impl_->workers->Submit(std::move(in), p.stop.get_token());
  impl_->pending.push_back(std::move(p));
  return op;
}

int NavigationService::pendingBuildCount() const { return static_cast<int>(impl_->pending.size()); }

// Operations complete in request order (a build that finishes early waits for the
// ones asked for before it), never in the frame that asked. On the virtual clock
// (tests, headless runs) the next frame waits for the worker, so a run completes
// its builds at the same frames whatever the machine.
void NavigationService::Impl::CompleteFinishedBuilds() {
  // On a virtual clock the poll below is skipped, and get() blocks until the worker is done.
  const bool deterministic = engine.clock().isVirtual();
  while (!pending.empty()) {
    Pending& front = pending.front();
    // A build asked for in frame 10 can complete in frame 11 at the earliest. Requests are queued
    // in frame order, so those behind this one need no look.
    if (front.requestFrame >= Time::frameCount()) break;
    if (!deterministic && front.result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) break;
    // The entry leaves the queue before its operation completes, since code resumed by the
    // completion may call BuildAsync and change `pending`.
    Pending p = std::move(front);
    pending.pop_front();
    nav::BuildOutput out = p.result.get();
    std::string error;
    if (out.cancelled) {
      error = "superseded by a newer build";
    } else if (NavMeshData* d = p.data.get()) {
      Apply(d, out, p.serial);
      if (!out.mesh) error = out.error;
    }
    p.op.Complete(std::move(error));  // may start another build: `pending` is not being walked
  }
}

void NavigationService::Impl::WaitForBuilds() {
  // Stop requests go out before the join; otherwise the join would wait for whole builds. A second
  // call finds no workers and an empty queue, so shutdown followed by destruction is fine.
  for (Pending& p : pending) p.stop.request_stop();
  workers.reset();  // joins: running builds return at their next stage
  pending.clear();
}

// ---- Links ---------------------------------------------------------------------

void NavigationService::Impl::RegisterLink(NavMeshLink* link) {
  // A link whose slot and generation still match is registered already and keeps both. Generation
  // 0 marks a link that has no slot.
  if (link->slot_ < links.size() && links[link->slot_].used && links[link->slot_].generation == link->generation_ &&
      link->generation_ != 0)
    return;
  size_t i = 0;
  while (i < links.size() && links[i].used) ++i;
  if (i == links.size()) links.emplace_back();
  LinkSlot& s = links[i];
  s.used = true;
  s.link = link;
  ++s.generation;
  // A new link starts closed and stays so until SetLinkPassable opens it. The reset input keeps no
  // geometry from the slot's former owner.
  s.passable = false;
  s.input = {};
  s.input.slot = static_cast<uint32_t>(i);
  s.input.generation = s.generation;
  link->slot_ = static_cast<uint32_t>(i);
  link->generation_ = s.generation;
  ++linksSerial;
}

void NavigationService::Impl::SetLinkGeometry(NavMeshLink* link, const nav::LinkInput& g) {
  RegisterLink(link);
  LinkSlot& s = links[link->slot_];
  nav::LinkInput& cur = s.input;
  // Unchanged geometry must not raise linksSerial, since each rise makes FlushLinkChanges bake the
  // tracked meshes again. MakeInput relies on this when it refreshes the links before a build.
  if (cur.start == g.start && cur.end == g.end && cur.width == g.width && cur.area == g.area &&
      cur.bidirectional == g.bidirectional)
    return;
  cur.start = g.start;
  cur.end = g.end;
  cur.width = g.width;
  cur.area = g.area;
  cur.bidirectional = g.bidirectional;
  ++linksSerial;
}

// Opens or closes a link without a rebake by changing polygon flags in the tracked meshes. With
// flags 0 a polygon matches no include mask, so Detour's filter rejects it; the area's flag brings
// it back.
void NavigationService::Impl::SetLinkPassable(NavMeshLink* link, bool passable) {
  if (link->generation_ == 0 || link->slot_ >= links.size()) return;
  LinkSlot& s = links[link->slot_];
  if (!s.used || s.generation != link->generation_) return;
  s.passable = passable;
  for (const Ref<NavMeshData>& d : datas)
    if (NavMeshData* data = d.get())
      if (data->mesh_ && data->mesh_->mesh)
        for (const nav::BakedLink& b : data->mesh_->links)
          if (b.link.slot == link->slot_ && b.link.generation == s.generation)
            data->mesh_->mesh->setPolyFlags(b.polyRef, passable ? nav::AreaFlag(b.link.area) : 0);
}

void NavigationService::Impl::UnregisterLink(NavMeshLink* link) {
  if (link->generation_ == 0 || link->slot_ >= links.size()) return;
  // Has to run while the slot still matches the link: it closes the baked polygons at once, while
  // their removal waits for the next rebake.
  SetLinkPassable(link, false);
  LinkSlot& s = links[link->slot_];
  if (s.used && s.generation == link->generation_) {
    s.used = false;
    s.link = nullptr;
    ++linksSerial;
  }
  link->generation_ = 0;
}

// Finds the link behind a baked connection. The generation check gives null, not the new owner, if
// the slot was reused after the bake.
NavMeshLink* NavigationService::Impl::LinkOwner(uint32_t slot, uint32_t generation) const {
  if (slot >= links.size() || !links[slot].used || links[slot].generation != generation) return nullptr;
  return links[slot].link.get();
}

std::vector<nav::LinkInput> NavigationService::Impl::CurrentLinks() const {
  std::vector<nav::LinkInput> out;
  for (const LinkSlot& s : links)
    if (s.used && s.link) out.push_back(s.input);
  return out;
}

void NavigationService::Impl::ApplyLinkFlags(nav::BuiltNavMesh& m) const {
  if (!m.mesh) return;
  for (const nav::BakedLink& b : m.links) {
    const LinkSlot* s = b.link.slot < links.size() ? &links[b.link.slot] : nullptr;
    // A baked link is open only if its slot still belongs to the same registration and that link
    // is passable; a removed or replaced link ends up closed.
    bool passable = s && s->used && s->generation == b.link.generation && s->passable && s->link;
    m.mesh->setPolyFlags(b.polyRef, passable ? nav::AreaFlag(b.link.area) : 0);
  }
}

// Connects the current links to a surface that is already built: the polygon mesh, bounds and
// ground are reused, so no source geometry is needed.
void NavigationService::Impl::Rebake(NavMeshData* data) {
  std::shared_ptr<nav::BuiltNavMesh>& m = data->mesh_;
  if (!m) return;
  if (!m->poly) {  // nothing to connect
    m->linksSerial = linksSerial;
    return;
  }
  std::string error;
  std::shared_ptr<nav::BuiltNavMesh> next =
      nav::Bake(m->poly, m->settings, m->bounds, m->ground, CurrentLinks(), linksSerial, error);
  if (!next) {
    Log::Error("[ERROR] [NAV] Baking the links of \"{}\" failed: {}; the links stay as they were", data->name(), error);
    // Recorded despite the failure, so that FlushLinkChanges does not repeat the same failing
    // bake; the next link change tries again.
    m->linksSerial = linksSerial;
    return;
  }
  // Replaces the pointer in the data itself, as `m` is a reference to it. The flags must follow,
  // because passability is not among the inputs of the bake.
  m = std::move(next);
  ApplyLinkFlags(*m);
}

// Several link changes cost one rebake per mesh, since only the serials are compared. Meshes that
// are up to date are skipped.
void NavigationService::Impl::FlushLinkChanges() {
  for (const Ref<NavMeshData>& d : datas)
    if (NavMeshData* data = d.get())
      if (data->mesh_ && data->mesh_->linksSerial != linksSerial) Rebake(data);
}

// ---- Agents --------------------------------------------------------------------

void NavigationService::Impl::AddAgent(NavMeshAgent* agent) {
  // Adding an agent twice keeps one entry, so it is not stepped twice in a frame.
  for (const Ref<NavMeshAgent>& a : agents)
    if (a.get() == agent) return;
  agents.emplace_back(agent);
}

void NavigationService::Impl::RemoveAgent(NavMeshAgent* agent) {
  // Null entries of destroyed agents are cleared out along the way.
  agents.erase(std::remove_if(agents.begin(), agents.end(),
                              [agent](const Ref<NavMeshAgent>& a) { return !a || a.get() == agent; }),
               agents.end());
}

void NavigationService::Impl::StepAgents(float dt) {
  // Works on a copy, because a step may add or remove agents. One added during the loop first
  // moves in the next round; one removed or destroyed is passed over by the check below.
  std::vector<Ref<NavMeshAgent>> snapshot = agents;
  for (const Ref<NavMeshAgent>& ref : snapshot) {
    NavMeshAgent* a = ref.get();
    if (!a || !a->registered_) continue;
    // An exception from one agent is logged and the others still move.
    try {
      a->Step(dt);
    } catch (const std::exception& e) {
      Log::Error("[ERROR] [NAV] Moving the agent of \"{}\" failed: {}", a->gameObject()->name(), e.what());
    }
  }
}

// ---- NavMeshDataInstance (defined here: it resolves through the service) ----------

bool NavMeshDataInstance::valid() const { return data() != nullptr; }

// Resolves through the current context, so a handle from another context's service gives null, as
// does one whose data was removed or destroyed.
NavMeshData* NavMeshDataInstance::data() const {
  NavigationService* s = NavigationService::CurrentOrNull();
  return s ? s->DataOf(*this) : nullptr;
}

// Does nothing when no service is installed; one is not created just to remove data from it.
void NavMeshDataInstance::Remove() {
  if (NavigationService* s = NavigationService::CurrentOrNull()) s->RemoveData(*this);
}

}  // namespace fp

/*
 * Fills a grid with one button per level and handles the clicks on them. Awake moves the two
 * templates out of the contents and makes a pool for each. Build, a coroutine started on enable,
 * frees the old entries, repairs the unlock state, requests new entries in level order and sets
 * the selection some frames later. The repair has to come first, because a level's unlock state
 * picks its pool and click handler. `done` tells OnEnable whether to build or only reselect, and
 * `here` carries the selected entry from one showing to the next.
 */
#include "game/flow/CompleteListLevelSelector.h"

#include "engine/animation/Tweens.h"
#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/Transition.h"
#include "game/progress/GameSceneAsset.h"
#include "game/progress/LevelData.h"
#include "game/progress/LevelDataHelper.h"
#include "game/progress/PackageData.h"
#include "game/progress/PackageDataHelper.h"
#include "game/uinav/PanelExplicitNavigation.h"
#include "game/util/PoolInstance.h"
#include "game/util/PoolObject.h"

#include <map>
#include <vector>

namespace fp::game {

namespace {
constexpr const char* kBuildRoutine = "Build";

// The entry's position as the shake moves it: UI entries by anchored position
// (the layout pass rewrites a UI object's local x and y from it), others by
// local position.
fp::Vector2 ShakePosition(fp::GameObject* go) {
  if (auto* rt = go->GetComponent<fp::RectTransform>()) return rt->anchoredPosition();
  const fp::Vector3 p = go->transform()->localPosition();
  return {p.x, p.y};
}
void SetShakePosition(fp::GameObject* go, fp::Vector2 p) {
  if (auto* rt = go->GetComponent<fp::RectTransform>()) {
    rt->SetAnchoredPosition(p);
    return;
  }
  const fp::Vector3 old = go->transform()->localPosition();
  go->transform()->SetLocalPosition({p.x, p.y, old.z});
}

// Puts an entry back where its running shake began.
void StopShake(LevelSelectorItem* item) {
  if (!item->shake.IsActive()) return;
  item->shake.Kill();
  SetShakePosition(item->gameObject(), item->shakeOrigin);
}
}  // namespace

void CompleteListLevelSelector::Reflect(fp::TypeBuilder<CompleteListLevelSelector>& t) {
  t.Field("m_UseFristPack", &CompleteListLevelSelector::m_UseFristPack)
      .Field("m_Pack", &CompleteListLevelSelector::m_Pack)
      .Field("m_Title", &CompleteListLevelSelector::m_Title)
      .Field("m_ShakeEnabled", &CompleteListLevelSelector::m_ShakeEnabled)
      .Field("m_ShakeMagnitude", &CompleteListLevelSelector::m_ShakeMagnitude)
      .Field("m_ShakeDuration", &CompleteListLevelSelector::m_ShakeDuration);
}

// Setting the same package again keeps the built list. A new one only clears the flag, so a list
// already on screen stays as it is until the next enable.
void CompleteListLevelSelector::SetPack(PackageData* pack) {
  if (pack == m_Pack.get()) return;
  m_Pack = pack;
  done = false;
}

void CompleteListLevelSelector::Awake() {
  fp::GameObject* holder = fp::GameObject::Create("Prefabs", gameObject()->scene());
  holder->transform()->SetParent(transform(), false);
  prefabs = holder;
  fp::GameObject* templates[2] = {nullptr, nullptr};
  if (fp::RectTransform* c = contents()) {
    const char* names[2] = {"Item", "Item_Locked"};
    for (int k = 0; k < 2; ++k)
      for (int i = 0; i < c->transform()->childCount(); ++i)
        if (fp::Transform* child = c->transform()->GetChild(i); child->gameObject()->name() == names[k]) {
          templates[k] = child->gameObject();
          break;
        }
  }
  // The templates leave the contents so that they do not appear in the grid as entries. A template
  // that was not found stays null, and MakePool logs it.
  for (fp::GameObject* templ : templates)
    if (templ) templ->transform()->SetParent(holder->transform(), false);
  poolItem = MakePool(templates[0]);
  poolItemLocked = MakePool(templates[1]);
  // Switching off the holder hides both templates while their own active flags stay as authored.
  holder->SetActive(false);
  // This replaces a package authored in m_Pack with the one at index 0.
  if (m_UseFristPack) m_Pack = PackageDataHelper::GetPackageData(0);
}

PoolObject* CompleteListLevelSelector::MakePool(fp::GameObject* templ) {
  if (!templ) {
    Log::Error("[ERROR] [SELECTOR] \"{}\" has no entry template under its contents", gameObject()->name());
    return nullptr;
  }
  fp::GameObject* go = fp::GameObject::Create("Pool(" + templ->name() + ")", gameObject()->scene());
  go->SetHideFlags(fp::HideFlags::HideInHierarchy);
  go->transform()->SetParent(transform(), false);
  auto* pool = go->AddComponent<PoolObject>();
  pool->count = kPoolSize;
  pool->prefab = templ;
  // Build reads the Item of each entry without a check, so the template must carry one before the
  // pool copies it.
  if (!templ->GetComponent<Item>()) templ->AddComponent<Item>();
  return pool;
}

void CompleteListLevelSelector::OnEnable() {
  if (done) {
    StartCoroutine(SelectHere());
    return;
  }
  // A build from an earlier enable may still be waiting; two running at once would both fill the
  // contents.
  StopCoroutine(kBuildRoutine);
  StartCoroutine(kBuildRoutine, Build());
}

void CompleteListLevelSelector::OnDisable() {
  fp::EventSystem* events = fp::EventSystem::current();
  fp::RectTransform* c = contents();
  if (!events || !c) return;
  fp::GameObject* selected = events->currentSelectedGameObject();
  // Only a direct child of the contents counts as an entry. With the selection elsewhere, `here`
  // keeps its earlier value.
  if (selected && selected->transform()->parent() == c->transform()) here = selected;
}

fp::Routine CompleteListLevelSelector::Build() {
  PackageData* pack = m_Pack.get();
  // Leaving early keeps `done` false, so the next enable tries again.
  if (!pack) {
    Log::Error("[ERROR] [SELECTOR] Package is empty or null");
    co_return;
  }
  // The old list's selection names an entry that is about to go back to its pool.
  here = nullptr;
  if (fp::Text* title = m_Title.get()) title->SetText(pack->GetTitle());

  const std::string checkpoint = LevelDataHelper::GetCheckpoint().value_or("");
  std::vector<LevelData*> levels;
  levels.reserve(pack->scenes.size());
  for (const GameSceneAsset& scene : pack->scenes) levels.push_back(LevelDataHelper::GetLevelDataByName(scene.name));

  fp::RectTransform* c = contents();
  if (!c) {
    Log::Error("[ERROR] [SELECTOR] \"{}\" has no contents to fill", gameObject()->name());
    co_return;
  }
  // Runs backwards so that an entry leaving the contents does not shift the indexes still to be
  // visited.
  for (int i = c->transform()->childCount() - 1; i >= 0; --i) {
    fp::GameObject* child = c->transform()->GetChild(i)->gameObject();
    auto* instance = child->GetComponent<PoolInstance>();
    if (!instance) continue;  // authored decoration, not an entry
    if (auto* item = child->GetComponent<Item>()) {
      // Ends the shake and restores the resting position before the entry is freed, so its next
      // use does not start out of place.
      StopShake(item);
      item->SetThumbnail(nullptr);
    }
    instance->FreeInstance();
  }

  // Unlock gaps: walking back from the last level, every locked level before
  // the furthest unlocked one, and the checkpoint, is unlocked and saved now.
  int furthest = -1;
  // Example with five levels, 0 and 3 unlocked and the checkpoint at 1: level 4 stays locked, 3
  // becomes the furthest, 2 and 1 are unlocked and saved, and 0 needs nothing.
  for (int i = static_cast<int>(levels.size()) - 1; i >= 0; --i) {
    LevelData* level = levels[i];
    if (level->unlocked()) {
      if (furthest < 0) furthest = i;
    } else if (i < furthest || level->name() == checkpoint) {
      level->SetUnlocked(true);
      level->Save();
    }
  }

  std::map<const PackageData*, fp::SpriteAtlas*> atlases;  // looked up once per build
  for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
    LevelData* level = levels[i];
    if (i == 0) level->SetUnlocked(true);  // written at the next flush
    const bool open = level->unlocked();
    PoolObject* pool = open ? poolItem.get() : poolItemLocked.get();
    fp::GameObject* entry = pool ? pool->Request() : nullptr;
    // Without a pool or a free entry the level is left out of the list and the rest still go in.
    if (!entry) continue;
    Item* item = entry->GetComponent<Item>();
    if (fp::Button* button = item->button()) {
      // Entries are reused, so handlers from the level shown before must go, or one click would
      // act for both levels.
      button->onClick().Clear();
      button->clicked().Clear();
    }
    // The click handlers outlive this call, so they hold refs and look them up at the click
    // instead of keeping raw pointers.
    fp::Ref<CompleteListLevelSelector> self(this);
    fp::Ref<Item> target(item);
    const std::string name = level->name();
    if (open) {
      const PackageData* owner = PackageDataHelper::GetPackageDataByLevel(name);
      if (!owner) owner = pack;
      // A package without an atlas is stored as null, so it is not looked up again for its other
      // levels.
      auto found = atlases.find(owner);
      if (found == atlases.end())
        found = atlases.emplace(owner, dynamic_cast<fp::SpriteAtlas*>(owner->GetThumbanilsSpriteAtlas())).first;
      if (fp::SpriteAtlas* atlas = found->second) item->SetThumbnail(atlas->GetSprite("Thumb_" + name));
      item->SetCheckpoint(name == checkpoint);
      if (name == checkpoint) here = entry;
      if (fp::Button* button = item->button())
        button->clicked().Add(fp::Callback<>::Lambda([self, target, name] {
          if (CompleteListLevelSelector* s = self.get()) s->LoadLevel(target.get(), name);
        }));
    } else if (fp::Button* button = item->button()) {
      button->clicked().Add(fp::Callback<>::Lambda([self, target] {
        CompleteListLevelSelector* s = self.get();
        if (s && target.get()) s->LockedLevel(target.get());
      }));
    }
    // The number is the level's place in the package, not a count of entries made: index 0 shows
    // 1, and a level left out leaves a gap in the numbers.
    item->SetNumber(i + 1);
    entry->transform()->SetParent(c->transform(), false);
    entry->transform()->SetLocalScale({1, 1, 1});
    // Going last each time keeps the entries in level order, after any authored decoration.
    entry->transform()->SetAsLastSibling();
  }

  fp::LayoutRebuilder::ForceRebuildLayoutImmediate(c);
  co_await fp::WaitForEndOfFrame{};
  if (auto* nav = c->GetComponent<PanelExplicitNavigation>()) nav->ReassignNavigation();
  co_await fp::NextFrame{};
  if (fp::GameObject* select = here.get())
    if (fp::EventSystem* events = fp::EventSystem::current()) events->SetSelectedGameObject(select);
  // Set only after the waits: a build cut short before this point leaves it false, and the next
  // enable builds afresh.
  done = true;
}

fp::Routine CompleteListLevelSelector::SelectHere() {
  if (!here.get()) co_return;
  co_await fp::NextFrame{};
  fp::EventSystem* events = fp::EventSystem::current();
  if (!events) co_return;
  co_await fp::WaitForEndOfFrame{};
  // The dispatcher is a service of the context: still there when it is still current.
  fp::GameObject* select = here.get();
  // `here` is read again after the two waits, since the entry may have gone in the meantime.
  if (select && fp::EventSystem::current() == events) events->SetSelectedGameObject(select);
}

void CompleteListLevelSelector::LoadLevel(Item*, const std::string& levelName) {
  // Enabling the selector again does not clear this flag, so one load request blocks the later
  // ones.
  if (ignore) return;
  ignore = true;
  Transition::ChangeTo(levelName, {});
}

void CompleteListLevelSelector::LockedLevel(Item* target) {
  if (!m_ShakeEnabled) return;
  // A click during a shake must not take the displaced position as the new origin. An entry
  // resting at x 100 and now at 112 goes back to 100 before the origin is read; otherwise repeated
  // clicks would make it drift.
  StopShake(target);
  fp::GameObject* go = target->gameObject();
  fp::Ref<fp::GameObject> entry(go);
  target->shakeOrigin = ShakePosition(go);
  // The tween reads and writes the entry through a ref: once the entry is gone, reads give zero
  // and writes do nothing.
  target->shake = fp::Tweens::Shake(
                      [entry] {
                        fp::GameObject* g = entry.get();
                        const fp::Vector2 p = g ? ShakePosition(g) : fp::Vector2{0, 0};
                        return fp::Vector3{p.x, p.y, 0};
                      },
                      [entry](const fp::Vector3& v) {
                        if (fp::GameObject* g = entry.get()) SetShakePosition(g, {v.x, v.y});
                      },
                      m_ShakeDuration, {m_ShakeMagnitude.x, m_ShakeMagnitude.y, 0})
                      .SetTarget(target);
}

}  // namespace fp::game

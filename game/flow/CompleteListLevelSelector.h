#pragma once
// The level selector: a scrolling grid of one numbered button per level of a
// package, filled from two pools of copies of the templates "Item" (a playable
// level: thumbnail, checkpoint flag, a click loads it) and "Item_Locked" (a
// click shakes it). Building the list also repairs the package's progress:
// every level before the furthest unlocked one, and the checkpoint level, are
// unlocked and saved at once.
//
// The list is built the first time the selector is enabled for a package and
// kept while the package stays; a re-enable then selects the entry that was
// selected when it closed (or the checkpoint's).

#include "game/flow/LevelSelectorItem.h"
#include "game/flow/Selector.h"
#include "game/progress/PackageData.h"

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string>

namespace fp {
class GameObject;
class Text;
template <class T>
class TypeBuilder;
}  // namespace fp

namespace fp::game {

class PoolObject;

class CompleteListLevelSelector : public Selector {
  FP_OBJECT(CompleteListLevelSelector, Selector)
public:
  using Item = LevelSelectorItem;
  static void Reflect(fp::TypeBuilder<CompleteListLevelSelector>& t);

  static constexpr int kPoolSize = 8;

  PackageData* Pack() const { return m_Pack.get(); }
  // Another package clears `done`, so the next enable rebuilds.
  void SetPack(PackageData* pack);

  bool m_UseFristPack = false;
  fp::Ref<PackageData> m_Pack;
  fp::Ref<fp::Text> m_Title;
  bool m_ShakeEnabled = true;
  fp::Vector2 m_ShakeMagnitude{20, 0};  // UI units
  float m_ShakeDuration = 0.5f;         // seconds

  fp::Ref<PoolObject> poolItem, poolItemLocked;
  fp::Ref<fp::GameObject> prefabs;  // the inactive holder of the two templates
  bool ignore = false;              // a level load was requested: later presses do nothing
  bool done = false;                // the list is built for the current package
  fp::Ref<fp::GameObject> here;     // the entry to select

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  fp::Routine Build();
  fp::Routine SelectHere();
  void LoadLevel(Item* target, const std::string& levelName);
  void LockedLevel(Item* target);
  PoolObject* MakePool(fp::GameObject* templ);
};

}  // namespace fp::game

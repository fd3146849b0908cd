/*
 * Loads the project's layer list on demand, caches it in a static reference, and answers lookups
 * by linear search. Ids and positions are separate numbers: NameOf goes from id to position
 * through IndexOf, then reads the name there.
 */
#include "game/Shell/SortingLayers.h"

#include "engine/assets/Reflect.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace fp::game {

Ref<SortingLayers> SortingLayers::project_;
bool SortingLayers::warnedMissing_ = false;

void SortingLayers::ResetStatics() {
  project_.Reset();
  warnedMissing_ = false;
}

SortingLayers* SortingLayers::Project() {
  if (SortingLayers* p = project_.get()) return p;
  // Registers the reset on the first call that gets this far, and only then, however often loading
  // is tried.
  static const bool once = (StaticResets::Add(&ResetStatics), true);
  (void)once;
  SortingLayers* p = Resources::Load<SortingLayers>(kResourceName);
  if (!p && !warnedMissing_) {
    warnedMissing_ = true;
    Log::Warning("[WARN] [SHELL] Resources/{}: no SortingLayers asset; sorting layer names are unknown",
                 kResourceName);
  }
  // A failed load stores null, so the next call tries again, without a second warning.
  project_ = p;
  return p;
}

std::optional<int> SortingLayers::IdOf(std::string_view layerName) const {
  for (const Layer& l : layers)
    if (l.name == layerName) return l.id;
  // No number could stand for "none" here, since 0 is an ordinary id.
  return std::nullopt;
}

std::string SortingLayers::NameOf(int id) const {
  int i = IndexOf(id);
  return i < 0 ? std::string() : layers[static_cast<size_t>(i)].name;
}

int SortingLayers::IndexOf(int id) const {
  // With ids 0, 7, 3, looking up 3 gives position 2; of duplicate ids the first wins.
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i].id == id) return static_cast<int>(i);
  return -1;
}

void SortingLayers::Layer::Reflect(fp::StructBuilder<Layer>& s) {
  s.Field("name", &Layer::name).Field("id", &Layer::id);
}

void SortingLayers::Reflect(fp::TypeBuilder<SortingLayers>& t) { t.Field("layers", &SortingLayers::layers); }

}  // namespace fp::game

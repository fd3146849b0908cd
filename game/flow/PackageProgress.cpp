/*
 * Walks a package's levels once, gathers their records into flags and counts, and turns the counts
 * into a label and a bar fill.
 */
#include "game/flow/PackageProgress.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progress/GameSceneAsset.h"
#include "game/progress/LevelData.h"
#include "game/progress/LevelDataHelper.h"
#include "game/progress/PackageData.h"


namespace fp::game {

PackageProgress PackageProgress::Of(const PackageData& pack) {
  PackageProgress p;
  // An absent checkpoint becomes an empty string, which the loop rules out, so a scene with an
  // empty name cannot match it.
  const std::string checkpoint = LevelDataHelper::GetCheckpoint().value_or("");
  for (const GameSceneAsset& scene : pack) {
    const LevelData* level = LevelDataHelper::GetLevelDataByName(scene.name);
    if (!checkpoint.empty() && scene.name == checkpoint) p.continueHere = true;
    if (level->played()) p.anyLevelPlayed = true;
    if (level->complete()) ++p.complete;
    ++p.levels;
  }
  return p;
}

std::string PackageProgress::Text() const { return std::to_string(complete) + "/" + std::to_string(levels); }

// The cast keeps this from being an integer division: 3 of 12 levels gives 0.25, not 0.
float PackageProgress::Fill() const { return levels > 0 ? static_cast<float>(complete) / levels : 0.0f; }

void PackageProgress::ShowOn(fp::Text* text, fp::Text* textAlt, fp::ui::Image* bar) const {
  if (text) text->SetText(Text());
  if (textAlt) textAlt->SetText(Text());
  if (bar) bar->SetFillAmount(Fill());
}

}  // namespace fp::game

#pragma once
// What a package entry of the menus shows of a package's progress: whether the
// checkpoint lies in it, whether any level was played, how many are complete.

#include <string>

namespace fp {
class Text;
namespace ui {
class Image;
}
}  // namespace fp

namespace fp::game {

class PackageData;

struct PackageProgress {
  bool continueHere = false;  // the checkpoint is one of the package's levels
  bool anyLevelPlayed = false;
  int complete = 0;
  int levels = 0;

  // From the level records (an absent checkpoint is no level).
  static PackageProgress Of(const PackageData& pack);

  // "complete/levels".
  std::string Text() const;
  // complete / levels; 0 for a package without levels.
  float Fill() const;
  // The text on both labels and the fill on the bar; absent widgets are skipped.
  void ShowOn(fp::Text* text, fp::Text* textAlt, fp::ui::Image* bar) const;
};

}  // namespace fp::game

/*
 * Keeps the completion count and last scene name in file-level statics, which Note() updates and
 * the registered Reset() clears.
 */
#include "game/level/LevelCompletion.h"

#include "engine/core/Engine.h"

namespace fp::game {
namespace {
int completions = 0;
std::string last;
void Reset() {
  completions = 0;
  last.clear();
}
void Track() {
  // The static initialiser runs once, so repeated notes register Reset() a single time.
  static const bool once = (fp::StaticResets::Add(&Reset), true);
  (void)once;
}
}  // namespace

void LevelCompletion::Note(const std::string& sceneName) {
  Track();
  ++completions;
  last = sceneName;
}

int LevelCompletion::count() { return completions; }
const std::string& LevelCompletion::lastScene() { return last; }

}  // namespace fp::game

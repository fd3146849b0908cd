#pragma once
// The per-user persistent data folder of the game.

#include <string>

namespace fp {

// Linux: $XDG_DATA_HOME/<product>, else $HOME/.local/share/<product>; empty when
// neither variable is set. The folder is not created here.
std::string DefaultDataFolder(const std::string& productName);

// Creates the folder and its parents, durably (FileSystem::CreateFolders). False
// (with a logged error naming it) on failure.
bool EnsureFolder(const std::string& path);

}  // namespace fp

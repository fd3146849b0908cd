/*
 * Works out the per-user data path from the environment, and creates folders, turning the file
 * layer's reason text into a log line and a bool.
 */
#include "engine/io/DataFolder.h"

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"

#include <cstdlib>

namespace fp {

std::string DefaultDataFolder(const std::string& productName) {
  // An empty variable counts as unset; otherwise the path would start at the root.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/" + productName;
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/" + productName;
  return {};
}

bool EnsureFolder(const std::string& path) {
  if (std::string reason = FileSystem::CreateFolders(path); !reason.empty()) {
    Log::Error("[ERROR] [IO] Cannot create folder \"{}\": {}", path, reason);
    return false;
  }
  return true;
}

}  // namespace fp

#include "engine/io/DataFolder.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <filesystem>

namespace fp {

std::string DefaultDataFolder(const std::string& productName) {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/" + productName;
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/" + productName;
  return {};
}

bool EnsureFolder(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec && !std::filesystem::is_directory(path)) {
    Log::Error("[ERROR] [IO] Cannot create folder \"{}\": {}", path, ec.message());
    return false;
  }
  return true;
}

}  // namespace fp

// libFuzzer target: the content reader — the same bytes as a scene, a prefab
// and an asset file — in a fresh engine context each run: whatever the bytes,
// no crash, no hang, no runaway memory (deep nesting, huge numbers, truncation).

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("flagpeak_content_fuzz_" + std::to_string(::getpid()));
    fs::create_directories(d / "Scenes");
    fs::create_directories(d / "Prefabs");
    fs::create_directories(d / "Resources");
    std::ofstream(d / "BuildSettings.json") << R"({"scenes": ["Fuzz"]})";
    return d;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    fp::Log::SetStderr(false);
    return true;
  }();
  (void)quiet;
  const fs::path& dir = Folder();
  for (const char* rel : {"Scenes/Fuzz.json", "Prefabs/Fuzz.json", "Resources/Fuzz.json"})
    std::ofstream(dir / rel, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
  fp::EngineConfig config;
  config.contentDir = dir.string();
  fp::Engine engine(config);
  fp::AssetDatabase& db = fp::AssetDatabase::Install(engine);
  engine.Start("Fuzz");
  engine.Frame();
  db.LoadPrefab("Prefabs/Fuzz.json");
  db.LoadAsset("Resources/Fuzz.json");
  engine.Frame();
  engine.Shutdown();
  return 0;
}

// The preferences store with a 1,000-key table: a flush (serialise, encrypt,
// crash-safe write with its fsyncs) and a load in a fresh context (read,
// decrypt, parse, create the host). Goal: under 2 ms each. Also the same work
// without the disk, to tell the codec from the file system.

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/progress/PlayerPrefs.h"
#include "game/progress/PrefsText.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using fp::game::PlayerPrefs;
using fp::game::PrefsTable;
using fp::game::PrefsText;

constexpr int kKeys = 1000;

class Folder {
public:
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "flagpeak-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    path = pattern;
  }
  ~Folder() { std::filesystem::remove_all(path); }
  std::string path;
};

fp::EngineConfig Config(const Folder& folder) {
  fp::Log::SetStderr(false);
  fp::EngineConfig config;
  config.dataDir = folder.path;
  return config;
}

// Keys and values shaped like the game's, in every kind, some needing escapes.
void Fill() {
  for (int i = 0; i < kKeys; ++i) {
    switch (i % 5) {
      case 0: PlayerPrefs::SetFloat(fmt::format("Level({}).volume", i), 0.8f + static_cast<float>(i) * 1e-3f); break;
      case 1: PlayerPrefs::SetBool(fmt::format("Level({}).unlocked", i), i % 2 == 0); break;
      case 2: PlayerPrefs::SetInt(fmt::format("Level({}).stars", i), i); break;
      case 3: PlayerPrefs::SetLong(fmt::format("Level({}).time", i), 1700000000000LL + i); break;
      default: PlayerPrefs::SetString(fmt::format("Level({}).name", i), fmt::format("L{}: a name; with separators", i));
    }
  }
}

void BM_Flush1000Keys(benchmark::State& state) {
  Folder folder;
  fp::Engine engine(Config(folder));
  Fill();
  int counter = 0;
  for (auto _ : state) {
    PlayerPrefs::SetInt("counter", ++counter);  // changed, so every flush writes
    PlayerPrefs::Flush();
  }
}
BENCHMARK(BM_Flush1000Keys)->Unit(benchmark::kMillisecond);

void BM_Load1000Keys(benchmark::State& state) {
  Folder folder;
  {
    fp::Engine engine(Config(folder));
    Fill();
    PlayerPrefs::Flush();
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<fp::Engine>(Config(folder));
    state.ResumeTiming();
    benchmark::DoNotOptimize(PlayerPrefs::HasKey("counter"));  // the first call loads
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Load1000Keys)->Unit(benchmark::kMillisecond);

PrefsTable Table() {
  PrefsTable table;
  for (int i = 0; i < kKeys; ++i) table[fmt::format("Level({}).volume", i)] = 0.8f + static_cast<float>(i) * 1e-3f;
  return table;
}

void BM_EncodeOnly1000Keys(benchmark::State& state) {
  fp::Log::SetStderr(false);
  const PrefsTable table = Table();
  for (auto _ : state) benchmark::DoNotOptimize(PrefsText::EncryptFileText(PrefsText::Serialize(table)));
}
BENCHMARK(BM_EncodeOnly1000Keys)->Unit(benchmark::kMillisecond);

void BM_DecodeOnly1000Keys(benchmark::State& state) {
  fp::Log::SetStderr(false);
  const std::string file = PrefsText::EncryptFileText(PrefsText::Serialize(Table()));
  for (auto _ : state) {
    PrefsTable table;
    PrefsText::Deserialize(PrefsText::DecryptFileText(file).value(), table, "bench");
    benchmark::DoNotOptimize(table);
  }
}
BENCHMARK(BM_DecodeOnly1000Keys)->Unit(benchmark::kMillisecond);

}  // namespace

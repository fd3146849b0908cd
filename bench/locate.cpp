// Loading a language file of 500 lines: parsing the text alone, and the whole
// switch (read from disk, parse, replace the table, notify). Goal: under 1 ms.

#include "game/Locate/LanguageFile.h"
#include "game/Locate/Localized.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using fp::game::Locate::LanguageFile;
using fp::game::Locate::Localized;

// 500 lines shaped like a real file: a comment, a key, two or three text lines
// (some with an empty line between them, some with escapes) and a blank line.
std::string LanguageText(const char* flavour) {
  std::string text;
  int lines = 0;
  for (int entry = 0; lines < 500; ++entry) {
    const std::string key = "MENU_ENTRY_" + std::to_string(entry);
    text += "# " + key + "\n:" + key + "\n";
    text += std::string(flavour) + " label number " + std::to_string(entry) + " for the menus,\n";
    text += "with a second line that is joined with a space\\n and one escape.\n";
    lines += 4;
    if (entry % 3 == 0) {
      text += "\nA paragraph after an empty line: \\u00e9\\t\\x41.\n";
      lines += 2;
    }
    text += "\n";
    ++lines;
  }
  return text;
}

void BM_ParseLanguageFile500Lines(benchmark::State& state) {
  const std::string text = LanguageText("Menu");
  for (auto _ : state) {
    LanguageFile::Parsed parsed = LanguageFile::Parse(text);
    benchmark::DoNotOptimize(parsed.values.size());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["lines"] = static_cast<double>(std::count(text.begin(), text.end(), '\n'));
}
BENCHMARK(BM_ParseLanguageFile500Lines)->Unit(benchmark::kMicrosecond);

// Each iteration switches to the other language: one file read and parse.
void BM_LoadLanguage500Lines(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("flagpeak-bench-locate-" + std::to_string(::getpid()));
  fs::create_directories(root / "Resources/Localized");
  for (const char* language : {"en-US", "pt-BR"}) {
    std::ofstream(root / "Resources/Localized" / (std::string(language) + ".txt"), std::ios::binary)
        << LanguageText(language);
  }
  fp::Log::SetStderr(false);  // every load logs its "Language = " line
  {
    fp::Engine engine;
    engine.app().contentPath = root.string();
    Localized::Load("en-US");
    bool portuguese = true;
    for (auto _ : state) {
      Localized::Load(portuguese ? "pt-BR" : "en-US");
      portuguese = !portuguese;
    }
  }
  fp::Log::SetStderr(true);
  fs::remove_all(root);
}
BENCHMARK(BM_LoadLanguage500Lines)->Unit(benchmark::kMicrosecond);

}  // namespace

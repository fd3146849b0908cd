#pragma once
// Shared pieces of the localisation tests: a fresh folder per test holding a
// data folder and a content folder with language files, a world whose device
// language and folders are set, and a text widget stand-in.

#include "game/Locate/ITextTarget.h"
#include "tests/support/TestWorld.h"

#include "engine/core/Component.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fp::test {

// A new folder under the system temp folder, removed with everything in it.
class LocateFolder {
public:
  LocateFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "flagpeak-locate-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    path_ = pattern;
    std::filesystem::create_directories(dataDir());
    std::filesystem::create_directories(localizedDir());
  }
  ~LocateFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  LocateFolder(const LocateFolder&) = delete;
  LocateFolder& operator=(const LocateFolder&) = delete;

  std::string dataDir() const { return path_ + "/data"; }
  std::string contentDir() const { return path_ + "/content"; }
  std::string localizedDir() const { return contentDir() + "/Resources/Localized"; }
  std::string preferencePath() const { return dataDir() + "/LocateData.json"; }

  void WriteLanguage(std::string_view language, std::string_view text) const {
    Write(localizedDir() + "/" + std::string(language) + ".txt", text);
  }

  static void Write(const std::string& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

private:
  std::string path_;
};

// A world (one run of the game) on `folder`'s data and content, on a device set
// to `systemLanguage`.
inline std::unique_ptr<TestWorld> MakeLocateWorld(const LocateFolder& folder, const std::string& systemLanguage = "English") {
  WorldOptions options;
  options.dataDir = folder.dataDir();
  auto world = std::make_unique<TestWorld>(options);
  // Set directly rather than through WorldOptions::contentDir, which would also
  // want a scene list these tests do not need.
  world->engine().app().contentPath = folder.contentDir();
  world->engine().app().systemLanguage = systemLanguage;
  return world;
}

// Stands in for the UI module's text widgets.
class FakeText : public Component, public game::Locate::ITextTarget {
  FP_OBJECT(FakeText, Component)
public:
  void SetText(const std::string& text) override {
    this->text = text;
    ++sets;
  }
  std::string text;
  int sets = 0;
};

}  // namespace fp::test

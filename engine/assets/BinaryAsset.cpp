/*
 * Reads the whole data file named by the asset's `file` field into memory once its fields are
 * loaded. OnLoaded begins by clearing the old state and sets loaded_ last, so every early return
 * leaves the asset without bytes.
 */
#include "engine/assets/BinaryAsset.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Log.h"

#include <fstream>
#include <iterator>

namespace fp {

void BinaryAsset::Reflect(TypeBuilder<BinaryAsset>& t) { t.Field("file", &BinaryAsset::file); }

void BinaryAsset::OnLoaded() {
  bytes_.clear();
  loaded_ = false;
  if (file.empty()) {
    Log::Error("[ERROR] [ASSETS] {}: a binary asset needs \"file\"", assetPath());
    return;
  }
  const std::string dir = AssetDatabase::Current().contentDir();
  // Looks for ".." anywhere in the text, so a name like "a..b.gif" is refused as well.
  if (file.find("..") != std::string::npos || file.front() == '/') {
    Log::Error("[ERROR] [ASSETS] {}/{}: \"{}\" leaves the content folder", dir, assetPath(), file);
    return;
  }
  const std::string path = dir + "/" + file;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("[ERROR] [ASSETS] {}: cannot read the data file (named by {})", path, assetPath());
    return;
  }
  bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    Log::Error("[ERROR] [ASSETS] {}: reading the data file failed (named by {})", path, assetPath());
    bytes_.clear();
    return;
  }
  loaded_ = true;
}

}  // namespace fp

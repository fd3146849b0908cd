/*
 * Moves JSON object trees between memory and the saves folder for the templates in the header.
 * Saving makes the folder before it writes the binary form; loading decodes inside the callback
 * given to CrashSafeFile. A missing file and an unusable one both end as nullopt, so callers
 * cannot tell them apart.
 */
#include "game/progress/JSONHelper.h"

#include "game/progress/CrashSafeFile.h"
#include "game/progress/Paths.h"

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"

#include <fmt/format.h>

#include <filesystem>

namespace fp::game {

namespace {
constexpr std::string_view kArea = "FILES";
}

std::string JSONHelper::FullPath(const std::string& path) {
  const std::string& folder = Paths::savesPath();
  return folder.empty() ? std::string() : folder + "/" + path;
}

Status JSONHelper::SaveNode(const JSONNode& root, const std::string& path) {
  const std::string full = FullPath(path);
  if (full.empty()) return Status::Failure(fmt::format("Cannot save \"{}\": there is no persistent data folder", path));
  if (!EnsureFolder(std::filesystem::path(full).parent_path().string()))
    return Status::Failure(fmt::format("Cannot save \"{}\": its folder cannot be created", full));
  if (Status s = CrashSafeFile::Save(full, root.SaveToBinary()); !s) return s;
  Log::Info("Saved {}", full);
  return Status::Ok();
}

std::optional<JSONNode> JSONHelper::LoadNode(const std::string& path) {
  const std::string full = FullPath(path);
  if (full.empty()) return std::nullopt;
  // Filled by the callback only when the bytes decode to an object, so it answers for success by
  // itself and the result of Load can be dropped.
  std::optional<JSONNode> root;
  (void)CrashSafeFile::Load(
      full,
      [&](const std::vector<uint8_t>& bytes) -> std::string {
        Expected<JSONNode> node = JSONNode::LoadFromBinary(bytes);
        if (!node) return node.error();
        // An array or plain value would decode, but Find gives null for each name on it, so it is
        // refused as damage.
        if (node.value().kind() != JSONNode::Kind::Object) return "the root node is not an object";
        root = std::move(node).value();
        return {};
      },
      kArea);
  return root;
}

void JSONHelper::WarnUnreadable(const std::string& path, const std::string& field, const std::string& text) {
  Log::Warning("[WARN] [FILES] \"{}\": the member \"{}\" (\"{}\") does not fit its field, which is left as it was",
               FullPath(path), field, text);
}

}  // namespace fp::game

#include "game/progress/XMLHelper.h"

#include "game/progress/CrashSafeFile.h"
#include "game/progress/FileHelper.h"
#include "game/progress/Paths.h"

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Utf8.h"

#include <fmt/format.h>

#include <filesystem>

namespace fp::game {

namespace {
constexpr std::string_view kArea = "FILES";
}

std::string XMLHelper::SecurePath(const std::string& path) {
  const std::string& folder = Paths::savesPath();
  return folder.empty() ? std::string() : FileHelper::ReplaceExtension(folder + "/SAFE/" + path, ".enc");
}

std::string XMLHelper::PlainPath(const std::string& path) {
  const std::string& folder = Paths::savesPath();
  return folder.empty() ? std::string() : folder + "/" + path;
}

Status XMLHelper::SaveText(const std::string& file, const std::string& xml) {
  if (file.empty()) return Status::Failure("Cannot save an object: there is no persistent data folder");
  if (std::optional<size_t> bad = Utf8::FirstInvalidByte(xml))
    return Status::Failure(fmt::format("Cannot save \"{}\": a text field is not valid UTF-8 (at byte {})", file, *bad));
  if (!EnsureFolder(std::filesystem::path(file).parent_path().string()))
    return Status::Failure(fmt::format("Cannot save \"{}\": its folder cannot be created", file));
  if (Status s = CrashSafeFile::Save(file, FileHelper::Encode(xml, true)); !s) return s;
  Log::Info("Object saved in {}", file);
  return Status::Ok();
}

void XMLHelper::LoadText(const std::string& path, const std::function<std::string(std::string_view)>& parse) {
  const std::string secure = SecurePath(path);
  if (secure.empty()) return;
  const auto decoder = [&parse](bool encrypted) {
    return [&parse, encrypted](const std::vector<uint8_t>& bytes) -> std::string {
      Expected<std::string> text = FileHelper::Decode(bytes, encrypted);
      if (!text) return text.error();
      return parse(text.value());
    };
  };
  const CrashSafeFile::Loaded loaded =
      CrashSafeFile::Load(secure, decoder(true), kArea, [](const std::string& file, const std::string& reason) {
        Log::Error("Error decrypting {}", file);
        Log::Error(reason);
      });
  // A damaged secure file is not replaced by the plain one: that is older data
  // of another build, not a backup of this one.
  if (loaded.loaded() || loaded.damaged()) return;
  (void)CrashSafeFile::Load(PlainPath(path), decoder(false), kArea);
}

void XMLHelper::ParseDocument(pugi::xml_document& doc, std::string_view xml) {
  // Whitespace-only text of a leaf element is kept (a text field of spaces is
  // still those spaces), and line ends are not normalised: the writer puts a
  // text's CR out as it is, so reading must keep it for the text to come back.
  const unsigned options = (pugi::parse_default | pugi::parse_ws_pcdata_single) & ~pugi::parse_eol;
  const pugi::xml_parse_result r = doc.load_buffer(xml.data(), xml.size(), options, pugi::encoding_utf8);
  if (!r) throw XmlFormatError(fmt::format("XML error at offset {}: {}", r.offset, r.description()));
  if (!doc.document_element()) throw XmlFormatError("the document has no root element");
}

}  // namespace fp::game

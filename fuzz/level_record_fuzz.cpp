// Level record files: any bytes, as the record's JSON text and as the whole
// encrypted file (cipher, byte-order mark, text), must parse or be refused;
// a parsed record must write back as the fixed three-member form.

#include "game/progress/FileHelper.h"
#include "game/progress/LevelData.h"

#include "engine/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

namespace {

void CheckRecordText(std::string_view text) {
  fp::game::LevelData record("L01");
  if (!record.ApplyJson(text)) return;
  fp::game::LevelData again("L01");
  if (!again.ApplyJson(record.ToJson()) || again.ToJson() != record.ToJson()) std::abort();
  if (record.valuesChanged()) std::abort();  // reading never marks the record changed
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    fp::Log::SetStderr(false);
    return true;
  }();
  (void)quiet;
  CheckRecordText(std::string_view(reinterpret_cast<const char*>(data), size));
  const fp::Expected<std::string> decoded = fp::game::FileHelper::Decode(std::span(data, size), true);
  if (decoded) CheckRecordText(decoded.value());
  return 0;
}

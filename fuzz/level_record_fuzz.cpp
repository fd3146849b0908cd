// Level record text from a save file: any bytes must parse or be refused,
// and a parsed record must write back as the fixed three-member form.

#include "game/progress/LevelData.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fp::game::LevelData record("L01");
  if (record.ApplyJson(std::string_view(reinterpret_cast<const char*>(data), size))) {
    fp::game::LevelData again("L01");
    if (!again.ApplyJson(record.ToJson()) || again.ToJson() != record.ToJson()) std::abort();
    if (record.valuesChanged()) std::abort();  // reading never marks the record changed
  }
  return 0;
}

// libFuzzer target: the replay reader (--replay), on any bytes. Besides not
// crashing, a replay it accepts must write text that reads back, and writing
// that again must give the same text (positions settle on six decimals).

#include "app/Replay.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fp::Expected<fp::Replay> replay = fp::Replay::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!replay) {
    if (replay.error().empty()) std::abort();  // a refusal always says why
    return 0;
  }
  const std::string once = replay.value().ToText();
  fp::Expected<fp::Replay> again = fp::Replay::Parse(once);
  if (!again) {
    std::fprintf(stderr, "replay_fuzz: the writer's text does not read back: %s\n%s\n", again.error().c_str(), once.c_str());
    std::abort();
  }
  if (again.value().ToText() != once) {
    std::fprintf(stderr, "replay_fuzz: a second write differs from the first\n%s\n", once.c_str());
    std::abort();
  }
  if (again.value().events.size() != replay.value().events.size()) std::abort();
  return 0;
}

// libFuzzer target: the binary JSON node reader, on any bytes. Besides not
// crashing, a tree it accepts must be written and read back to the same bytes
// (values settle into their canonical tags on the first write).

#include "game/progress/JSONNode.h"

#include "engine/core/Log.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using fp::game::JSONNode;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    fp::Log::SetStderr(false);
    return true;
  }();
  (void)quiet;
  const fp::Expected<JSONNode> node = JSONNode::LoadFromBinary(std::span(data, size));
  if (!node) return 0;
  const std::vector<uint8_t> once = node.value().SaveToBinary();
  const fp::Expected<JSONNode> again = JSONNode::LoadFromBinary(once);
  if (!again) {
    std::fprintf(stderr, "json_node_fuzz: the writer's output does not read back: %s\n", again.error().c_str());
    std::abort();
  }
  if (again.value().SaveToBinary() != once) {
    std::fprintf(stderr, "json_node_fuzz: a second write differs from the first\n");
    std::abort();
  }
  return 0;
}

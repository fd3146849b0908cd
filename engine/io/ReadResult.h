#pragma once
// What reading a whole file gave: its bytes, or that it does not exist (a first
// run, nothing to load), or that it exists and could not be read (worth a logged
// error and keeping the file aside).

#include <cstdint>
#include <string>
#include <vector>

namespace fp {

enum class ReadStatus { Ok, Missing, Failed };

struct [[nodiscard]] ReadResult {
  ReadStatus status = ReadStatus::Failed;
  std::vector<uint8_t> bytes;  // the whole file when Ok, else empty
  std::string error;           // names the path and the fault when not Ok

  bool ok() const { return status == ReadStatus::Ok; }
  bool missing() const { return status == ReadStatus::Missing; }
  bool failed() const { return status == ReadStatus::Failed; }
};

}  // namespace fp

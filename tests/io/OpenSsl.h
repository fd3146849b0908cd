#pragma once
// Runs the openssl command-line tool: the independent peer the cipher tests
// compare against. Files only, no shell.

#include "IoTestSupport.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace fp::test {

// The game's key and IV ("Qm7$vR2k"), as openssl takes them.
inline constexpr const char* kCipherHex = "516d37247652326b";
inline constexpr std::array<uint8_t, 8> kCipherKey = {0x51, 0x6d, 0x37, 0x24, 0x76, 0x52, 0x32, 0x6b};

struct OpenSslRun {
  bool ok = false;          // exit status 0
  Bytes output;
  std::string diagnostics;  // the command and what openssl wrote to stderr
};

// `openssl enc -des-cbc` with the game's key and IV and the providers single DES
// needs, plus `options` ("-d", "-base64", "-A", "-nopad", ...), over `input`.
OpenSslRun OpenSslDes(const TempFolder& folder, const Bytes& input, const std::vector<std::string>& options);

}  // namespace fp::test

// libFuzzer target: the preferences text parser and the secure file's decoding,
// on any bytes. Besides not crashing, what the parser reads must survive a
// write and a read unchanged, and any UTF-8 text must survive encryption.

#include "game/progress/PrefsText.h"

#include "engine/core/Log.h"
#include "engine/io/Utf8.h"

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string_view>

using fp::game::PrefsTable;
using fp::game::PrefsText;
using fp::game::PrefsValue;

namespace {

[[noreturn]] void Broken(const char* what) {
  std::fprintf(stderr, "prefs_fuzz: %s\n", what);
  std::abort();
}

// A key without a value is written as the text "null".
PrefsValue AfterReload(const PrefsValue& v) {
  if (std::holds_alternative<std::monostate>(v)) return PrefsValue(std::string("null"));
  return v;
}

void CheckRoundTrip(const PrefsTable& read) {
  const std::string text = PrefsText::Serialize(read);
  PrefsTable again;
  const PrefsText::ReadReport report = PrefsText::Deserialize(text, again, "round trip");
  if (report.skipped != 0) Broken("a record the writer wrote was skipped");
  size_t expected = 0;
  for (const auto& [key, value] : read) {
    if (key.empty()) continue;  // skipped by the writer, by design
    ++expected;
    const auto it = again.find(key);
    if (it == again.end()) Broken("a key was lost");
    const PrefsValue want = AfterReload(value);
    if (want.index() != it->second.index()) Broken("a value changed its kind");
    // Floats keep 7 significant digits, so compare the written forms.
    if (PrefsText::ValueText(want) != PrefsText::ValueText(it->second)) Broken("a value changed");
  }
  if (again.size() != expected) Broken("keys appeared");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    fp::Log::SetStderr(false);
    return true;
  }();
  (void)quiet;
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  PrefsTable table;
  PrefsText::Deserialize(input, table, "fuzz");
  CheckRoundTrip(table);

  // The bytes as a secure file.
  if (fp::Expected<std::string> plain = PrefsText::DecryptFileText(input)) {
    PrefsTable secure;
    PrefsText::Deserialize(plain.value(), secure, "fuzz");
  }

  // And as a text to be saved encrypted.
  if (fp::Utf8::IsValid(input) && !fp::Utf8::HasBom(input)) {
    const fp::Expected<std::string> back = PrefsText::DecryptFileText(PrefsText::EncryptFileText(input));
    if (!back.ok() || back.value() != input) Broken("a text did not survive encryption");
  }
  return 0;
}

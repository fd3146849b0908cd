#pragma once
// The player's stored language preference: "LocateData.json" in the persistent
// data folder, one line such as {"PreferredLanguage":"pt-BR"}.
//
// Read at most once per run. A file that cannot be used never stops the game:
//   - not JSON, not an object, or "PreferredLanguage" not a string: logged with
//     its path, moved aside as "LocateData.json.corrupt", and the previous good
//     file ("LocateData.json.bak", kept by every save) is used when it is sound,
//     else the defaults;
//   - a language this build does not ship (a newer build's choice, a hand edit):
//     logged, and "en-US" is used for this run; the file is left as it is.
// Saves are crash-safe (temporary file, flush, rename over the old one).

#include "engine/io/Status.h"

#include <string>
#include <string_view>

namespace fp::game::Locate {

struct LocateData {
  static constexpr std::string_view kFileName = "LocateData.json";

  // The file has been read in this run; never written to the file.
  bool Loaded = false;
  // A shipped language code, or empty while undecided.
  std::string PreferredLanguage;

  // "<persistent data folder>/LocateData.json"; empty when the run has no data folder.
  static std::string FilePath();

  // Overwrites the members from the file once per run (members missing from the
  // file keep their values); every fault is logged here.
  void Load();
  // Replaces the file with {"PreferredLanguage":"..."}. The failure names the path;
  // the caller logs it.
  Status Save() const;
};

}  // namespace fp::game::Locate

#pragma once
// Progress of one level (a scene whose name begins with "L"): unlocked, played,
// complete. Stored encrypted as "Save_<level>.enc" in the saves folder, as the
// one-line JSON {"_unlocked":true,"_complete":false,"_played":true}.

#include <string>
#include <string_view>

namespace fp::game {

class LevelData {
public:
  explicit LevelData(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  bool unlocked() const { return _unlocked; }
  bool complete() const { return _complete; }
  // A finished level counts as played.
  bool played() const { return _played || _complete; }
  // A write that changes a flag marks the record changed; the same value does not.
  void SetUnlocked(bool v) { Set(_unlocked, v); }
  void SetComplete(bool v) { Set(_complete, v); }
  void SetPlayed(bool v) { Set(_played, v); }
  bool valuesChanged() const { return valuesChanged_; }

  // Writes the record when it changed; true when it wrote. The changed flag is
  // cleared only once the file is safely written, so a failed write (logged with
  // its path) is retried at the next flush.
  bool Save();

  std::string ToJson() const;
  // Applies the members present onto the flags (absent members stay as they
  // are, unknown ones are ignored); false when the text is not a JSON object.
  // Does not mark the record changed.
  bool ApplyJson(std::string_view text);

private:
  void Set(bool& field, bool v) {
    if (field != v) {
      field = v;
      valuesChanged_ = true;
    }
  }
  std::string name_;
  bool _unlocked = false;
  bool _complete = false;
  bool _played = false;
  bool valuesChanged_ = false;
};

}  // namespace fp::game

#pragma once
// The game's key-value store of small settings and progress marks (volumes, the
// checkpoint, rating answers, play time, package marks).
//
// Static: the table lives in memory, loads itself from the saves folder on the
// first call, and Flush writes it back as "EncryptedPlayerPrefs.enc" (the text of
// PrefsText, DES-CBC encrypted, one line of Base64). An older plain
// "PlayerPrefs.txt" is read only when there is no encrypted file, and the first
// write replaces it. Flush runs every 60 s of real time, when the application
// is paused or loses focus, and at quit, driven by a hidden host object carrying
// this component; savers of other files hook into it through onBeforeFlush.
//
// Writes are crash-safe and keep "<name>.bak"; a file that does not decode (an
// empty one included) or is not a regular file is logged, moved aside as
// "<name>.corrupt", and the store carries on from its backup or from defaults.
// A successful write clears the changed mark, so a flush with nothing new
// writes nothing; a write that fails leaves the old file in place and the table
// still marked changed, so the next flush writes again.
//
// Main thread only. Everything resets when the engine context ends.

#include "game/progress/PrefsText.h"

#include "engine/core/Action.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>

namespace fp::game {

class PlayerPrefs final : public fp::Behaviour {
  FP_OBJECT(PlayerPrefs, fp::Behaviour)
  // Last in every phase: its quit flush then sees what other behaviours stored
  // in their own OnApplicationQuit.
  static constexpr int ExecutionOrder = 30000;
public:
  static constexpr const char* PARAMETERS_SEPERATOR = ";";
  static constexpr const char* KEY_VALUE_SEPERATOR = ":";
  // Seconds of real time between automatic flushes.
  static constexpr float saveForEachSeconds = 60.0f;

  static constexpr const char* kFileName = "PlayerPrefs.txt";
  static constexpr const char* kSecureFileName = "EncryptedPlayerPrefs.enc";

  // Each operation on the table or the file first loads the store and creates
  // the host, in that order.
  static bool HasKey(const std::string& key);
  // The setters mark the table changed, unless the key already holds the same
  // value with the same kind. nullopt stores the key without a value (written
  // as the text "null").
  static void SetString(const std::string& key, std::optional<std::string> value);
  static void SetInt(const std::string& key, int32_t value);
  static void SetFloat(const std::string& key, float value);
  static void SetBool(const std::string& key, bool value);
  static void SetLong(const std::string& key, int64_t value);

  // The text form of whatever the key holds; nullopt when absent or without a value.
  static std::optional<std::string> GetString(const std::string& key);
  // Absent: 0, 0, 0.0, false. A key of another kind (or without a value) gives
  // the same fallback, with a warning once per key and run.
  static int32_t GetInt(const std::string& key);
  static int64_t GetLong(const std::string& key);
  static float GetFloat(const std::string& key);
  static bool GetBool(const std::string& key);
  // Absent (or without a value): stores `defaultValue` with the getter's kind,
  // marks the table changed, and returns it. A key of another kind returns
  // `defaultValue` and leaves the table alone, with a warning once per key.
  static std::string GetString(const std::string& key, const std::string& defaultValue);
  static int32_t GetInt(const std::string& key, int32_t defaultValue);
  static int64_t GetLong(const std::string& key, int64_t defaultValue);
  static float GetFloat(const std::string& key, float defaultValue);
  static bool GetBool(const std::string& key, bool defaultValue);

  // Neither marks the table changed.
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  // Raises onBeforeFlush, writes the table when it changed (or when the file it
  // writes to does not exist yet), then raises onAfterFlush. A failed write logs
  // "PlayerPrefs::Flush() opening file for writing failed: <path> (<reason>)" and
  // skips onAfterFlush.
  static void Flush();
  static void EnableEncryption(bool enabled);
  static bool WasReadPlayerPrefsFileEncrypted();
  // Creates the hidden host once and switches encryption on.
  static void InstantiatePlayerPrefs();

  // The characters escaped inside keys and values: ";" and ":".
  static const std::array<std::string, 2> seperators;
  // Neither loads the store nor creates the host.
  static std::string EscapeNonSeperators(std::string_view inputToEscape, std::span<const std::string> seperators);
  static std::string DeEscapeNonSeperators(std::string_view inputToDeEscape, std::span<const std::string> seperators);

  // Handlers take no arguments; adding or removing them neither loads the store
  // nor creates the host. A handler that throws is logged; the flush goes on.
  static fp::Action<> onBeforeFlush;
  static fp::Action<> onAfterFlush;

  // The files of the current context's saves folder; empty without one.
  static std::string PlainFilePath();
  static std::string SecureFilePath();

protected:
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;

private:
  static void Init();
  static void EnsureReady();
  static void Deserialize(std::string_view source);
  static void Serialize();
  static void ResetStatics();
  static void MarkChanged();
  // Inserts or replaces; marks the table changed unless the key already held
  // this value with this kind.
  static void Store(const std::string& key, PrefsValue value);
  enum class Lookup { Absent, NoValue, Found, OtherKind };
  template <class V>
  static Lookup Find(const std::string& key, const char* requested, V& out);
  template <class V>
  static V GetValue(const std::string& key);
  template <class V>
  static V GetValueOr(const std::string& key, V defaultValue);
  fp::Routine AutoFlush();

  static PrefsTable playerPrefsHashtable;
  static bool hashTableChanged;
  static std::string serializedOutput;
  static std::string serializedInput;
  static bool wasEncrypted;
  static bool securityModeEnabled;
  static bool initialized;
  static bool isInstantiated;
  static std::string fileName;
  static std::string secureFileName;
  // Keys already warned about being read with another kind.
  static std::unordered_set<std::string> kindWarnings;
  static const bool resetRegistered;
};

}  // namespace fp::game

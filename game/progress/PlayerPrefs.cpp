/*
 * Keeps one static table of typed settings that loads itself on first use and is written back to
 * one of two files, encrypted or plain. Public operations on the table go through EnsureReady,
 * which runs Init to read a file through CrashSafeFile and PrefsText, then creates the hidden host
 * whose engine callbacks and coroutine call Flush. Setters, and getters that store a default, set
 * hashTableChanged; Flush tests that mark and clears it after a good write. The host component
 * holds no data of its own. ResetStatics returns the class to its unloaded state, so the next
 * operation loads again.
 */
#include "game/progress/PlayerPrefs.h"

#include "game/progress/CrashSafeFile.h"
#include "game/progress/Paths.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Utf8.h"

#include <filesystem>
#include <system_error>

namespace fp::game {

PrefsTable PlayerPrefs::playerPrefsHashtable;
// Loading a file does not set this, so a session that changes nothing has nothing to rewrite once
// the target file exists.
bool PlayerPrefs::hashTableChanged = false;
std::string PlayerPrefs::serializedOutput;
std::string PlayerPrefs::serializedInput;
// For callers of the two escape methods; the file itself is escaped with the list inside
// PrefsText, so a change here alone would not alter the file format.
const std::array<std::string, 2> PlayerPrefs::seperators = {PARAMETERS_SEPERATOR, KEY_VALUE_SEPERATOR};
bool PlayerPrefs::wasEncrypted = false;
// False just until the host is created, which switches it on; it selects the file Flush writes,
// not the one Init reads.
bool PlayerPrefs::securityModeEnabled = false;
bool PlayerPrefs::initialized = false;
bool PlayerPrefs::isInstantiated = false;
std::string PlayerPrefs::fileName;
std::string PlayerPrefs::secureFileName;
std::unordered_set<std::string> PlayerPrefs::kindWarnings;
fp::Action<> PlayerPrefs::onBeforeFlush;
fp::Action<> PlayerPrefs::onAfterFlush;
// Handlers may be added before the first operation, so the reset is known from
// the start rather than from the first load.
const bool PlayerPrefs::resetRegistered = (StaticResets::Add(&PlayerPrefs::ResetStatics), true);

namespace {

constexpr std::string_view kArea = "PREFS";

// A view without a copy: it is valid only while `bytes` lives and is not resized.
std::string_view AsText(const std::vector<uint8_t>& bytes) {
  return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Puts a decoded file text in `out`; empty on success, else the fault.
std::string Take(Expected<std::string> decoded, std::string& out) {
  if (!decoded) return decoded.error();
  out = std::move(decoded).value();
  return {};
}

// Invalid bytes (keys or values built from raw bytes) become U+FFFD, so the file
// written always decodes again.
std::string ReplaceInvalidUtf8(std::string_view text) {
  // Each bad byte becomes three, a growth of two, so the 16 spare bytes cover eight replacements
  // before the string has to grow. For example 'a', 0xFF, 'b' gives 'a', EF BF BD, 'b'.
  std::string out;
  out.reserve(text.size() + 16);
  while (std::optional<size_t> bad = Utf8::FirstInvalidByte(text)) {
    out.append(text.substr(0, *bad));
    out.append("\xEF\xBF\xBD");
    // Skips the one bad byte and scans on from the next, so a run of three bad bytes gives three
    // replacement characters.
    text.remove_prefix(*bad + 1);
  }
  out.append(text);
  return out;
}

void Raise(const fp::Action<>& event, const char* name) {
  if (event.empty()) return;
  // An exception stopped here cannot keep Flush from writing the table after a failing
  // onBeforeFlush handler.
  try {
    event.Invoke();
  } catch (const std::exception& e) {
    Log::Error("[ERROR] [PREFS] A {} handler failed: {}", name, e.what());
  }
}

}  // namespace

// ---- Load and write ----------------------------------------------------------

void PlayerPrefs::Init() {
  if (initialized) return;
  initialized = true;
  StaticResets::Add(&PlayerPrefs::ResetStatics);

  const std::string& folder = Paths::savesPath();
  // Both file names stay empty in this case, and Flush takes an empty target as the sign to skip
  // the write; its two events are still raised.
  if (folder.empty()) {
    Log::Warning("[WARN] [PREFS] There is no persistent data folder: the preferences are kept in memory only");
    return;
  }
  fileName = folder + "/" + kFileName;
  secureFileName = folder + "/" + kSecureFileName;

  std::string text;
  std::string source = secureFileName;
  // The decoder returns an empty string to accept the bytes and a reason to refuse them, and
  // leaves the decoded text in `text` as a side effect.
  CrashSafeFile::Loaded loaded = CrashSafeFile::Load(
      secureFileName,
      [&](const std::vector<uint8_t>& bytes) { return Take(PrefsText::DecryptFileText(AsText(bytes)), text); }, kArea);
  if (loaded.loaded()) {
    wasEncrypted = true;
  } else {
    // No usable secure file: an older build's plain file, when there is one.
    source = fileName;
    loaded = CrashSafeFile::Load(
        fileName,
        [&](const std::vector<uint8_t>& bytes) { return Take(PrefsText::CheckPlainFileText(AsText(bytes)), text); },
        kArea);
  }
  if (!loaded.loaded()) return;
  // `source` is used for log messages, so it names the file that was really read.
  if (loaded.source == CrashSafeFile::Source::Backup) source += ".bak";

  serializedInput = std::move(text);
  if (!serializedInput.empty()) {
    // Drops one final line break, LF or CRLF, as a text editor may add. Left in place it would
    // become part of the last record's type name: "System.Int32" followed by a newline matches no
    // known type, and that key would lose its value.
    if (serializedInput.back() == '\n') serializedInput.pop_back();
    if (!serializedInput.empty() && serializedInput.back() == '\r') serializedInput.pop_back();
    Deserialize(source);
  }
}

void PlayerPrefs::Deserialize(std::string_view source) {
  PrefsText::Deserialize(serializedInput, playerPrefsHashtable, source);
}

void PlayerPrefs::Serialize() {
  serializedOutput = PrefsText::Serialize(playerPrefsHashtable);
  // Checked on the whole output, after escaping, so the table in memory keeps its raw bytes and
  // only the written text changes.
  if (!Utf8::IsValid(serializedOutput)) {
    Log::Warning("[WARN] [PREFS] Some keys or values are not valid UTF-8: their bad bytes are saved as U+FFFD");
    serializedOutput = ReplaceInvalidUtf8(serializedOutput);
  }
}

void PlayerPrefs::Flush() {
  EnsureReady();
  // Comes before the mark is tested and the target chosen, so values that handlers store now are
  // part of this same write.
  Raise(onBeforeFlush, "onBeforeFlush");

  const std::string& target = securityModeEnabled ? secureFileName : fileName;
  const std::string& other = securityModeEnabled ? fileName : secureFileName;
  if (!target.empty()) {
    // Also written when unchanged but missing: a first run, a plain file still
    // to be replaced, or a damaged file that was moved aside.
    std::error_code ec;
    // With an error code exists() does not throw; when the state of the file cannot be read it
    // returns false, and the write is then attempted.
    const bool missing = !std::filesystem::exists(target, ec);
    if (hashTableChanged || missing) {
      Log::Debug("[DEBUG] [PREFS] Saving ...");
      Serialize();
      const std::string bytes = securityModeEnabled ? PrefsText::EncryptFileText(serializedOutput) : serializedOutput;
      // The early return leaves hashTableChanged as it was and the other file untouched.
      if (Status s = CrashSafeFile::Save(target, bytes); !s) {
        Log::Warning("PlayerPrefs::Flush() opening file for writing failed: {} ({})", target, s.error());
        return;
      }
      // Written: until something changes again, a flush has nothing to write
      // (and does not push the backup out with a copy of the same table).
      hashTableChanged = false;
      // Only now that the new file is in place: until then the other one may be
      // the only copy of the player's settings.
      if (Status s = CrashSafeFile::Remove(other); !s) Log::Warning("[WARN] [PREFS] {}", s.error());
      serializedOutput.clear();
    }
  }
  Raise(onAfterFlush, "onAfterFlush");
}

// ---- Operations ----------------------------------------------------------------

void PlayerPrefs::EnsureReady() {
  // The load comes first, so the file names and the table are ready before the host exists. Later
  // calls cost two flag tests.
  Init();
  InstantiatePlayerPrefs();
}

void PlayerPrefs::MarkChanged() { hashTableChanged = true; }

template <class V>
PlayerPrefs::Lookup PlayerPrefs::Find(const std::string& key, const char* requested, V& out) {
  // `out` is written only for Found; callers must not rely on it for the other results.
  EnsureReady();
  const auto it = playerPrefsHashtable.find(key);
  if (it == playerPrefsHashtable.end()) return Lookup::Absent;
  if (std::holds_alternative<std::monostate>(it->second)) return Lookup::NoValue;
  // The kind must match exactly and no number is converted: a key stored by SetLong and read by
  // GetInt gives OtherKind even when the value would fit.
  if (const V* v = std::get_if<V>(&it->second)) {
    out = *v;
    return Lookup::Found;
  }
  // insert() reports true just for a key not yet in the set, which limits the warning to once per
  // key until the reset.
  if (kindWarnings.insert(key).second)
    Log::Warning("[WARN] [PREFS] \"{}\" holds a {}, not a {}: the fallback value is used", key,
                 PrefsText::TypeName(it->second), requested);
  return Lookup::OtherKind;
}

bool PlayerPrefs::HasKey(const std::string& key) {
  EnsureReady();
  // Also true for a key that is present without a value, for which GetString returns nullopt.
  return playerPrefsHashtable.contains(key);
}

void PlayerPrefs::Store(const std::string& key, PrefsValue value) {
  EnsureReady();
  // The same value of the same kind leaves the table as it was: marking it
  // changed would make the flush rewrite the file (and push out the backup)
  // for nothing, as the package marks, stored again at every flush, would.
  if (const auto it = playerPrefsHashtable.find(key); it != playerPrefsHashtable.end() && it->second == value) return;
  playerPrefsHashtable.insert_or_assign(key, std::move(value));
  MarkChanged();
}

void PlayerPrefs::SetString(const std::string& key, std::optional<std::string> value) {
  Store(key, value ? PrefsValue(std::move(*value)) : PrefsValue());
}

void PlayerPrefs::SetInt(const std::string& key, int32_t value) { Store(key, PrefsValue(value)); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Store(key, PrefsValue(value)); }
void PlayerPrefs::SetBool(const std::string& key, bool value) { Store(key, PrefsValue(value)); }
void PlayerPrefs::SetLong(const std::string& key, int64_t value) { Store(key, PrefsValue(value)); }

std::optional<std::string> PlayerPrefs::GetString(const std::string& key) {
  EnsureReady();
  const auto it = playerPrefsHashtable.find(key);
  // Does not use Find, since a value of whatever kind has a text form: an int32 5 comes back as
  // "5", without a warning.
  if (it == playerPrefsHashtable.end() || std::holds_alternative<std::monostate>(it->second)) return std::nullopt;
  return PrefsText::ValueText(it->second);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  EnsureReady();
  const auto it = playerPrefsHashtable.find(key);
  if (it != playerPrefsHashtable.end() && !std::holds_alternative<std::monostate>(it->second))
    return PrefsText::ValueText(it->second);
  // Reached for an absent key and for one without a value; the latter is replaced by the default.
  // A key holding another kind has already returned its text above.
  playerPrefsHashtable.insert_or_assign(key, PrefsValue(defaultValue));
  MarkChanged();
  return defaultValue;
}

namespace {
template <class V>
constexpr const char* RequestedName() {
  // These names must match PrefsText::TypeName, as the warning in Find prints one of each side by
  // side.
  if constexpr (std::is_same_v<V, int32_t>) return "System.Int32";
  else if constexpr (std::is_same_v<V, int64_t>) return "System.Int64";
  else if constexpr (std::is_same_v<V, float>) return "System.Single";
  else return "System.Boolean";
}
}  // namespace

template <class V>
V PlayerPrefs::GetValue(const std::string& key) {
  V out{};
  return Find(key, RequestedName<V>(), out) == Lookup::Found ? out : V{};
}

template <class V>
V PlayerPrefs::GetValueOr(const std::string& key, V defaultValue) {
  V out{};
  switch (Find(key, RequestedName<V>(), out)) {
    case Lookup::Found: return out;
    // Returns before the insert below, so a default of one kind does not overwrite a value stored
    // with another.
    case Lookup::OtherKind: return defaultValue;
    case Lookup::Absent:
    case Lookup::NoValue: break;
  }
  playerPrefsHashtable.insert_or_assign(key, PrefsValue(defaultValue));
  MarkChanged();
  return defaultValue;
}

int32_t PlayerPrefs::GetInt(const std::string& key) { return GetValue<int32_t>(key); }
int64_t PlayerPrefs::GetLong(const std::string& key) { return GetValue<int64_t>(key); }
float PlayerPrefs::GetFloat(const std::string& key) { return GetValue<float>(key); }
bool PlayerPrefs::GetBool(const std::string& key) { return GetValue<bool>(key); }
int32_t PlayerPrefs::GetInt(const std::string& key, int32_t defaultValue) { return GetValueOr(key, defaultValue); }
int64_t PlayerPrefs::GetLong(const std::string& key, int64_t defaultValue) { return GetValueOr(key, defaultValue); }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return GetValueOr(key, defaultValue); }
bool PlayerPrefs::GetBool(const std::string& key, bool defaultValue) { return GetValueOr(key, defaultValue); }

void PlayerPrefs::DeleteKey(const std::string& key) {
  EnsureReady();
  playerPrefsHashtable.erase(key);
}

void PlayerPrefs::DeleteAll() {
  EnsureReady();
  playerPrefsHashtable.clear();
}

void PlayerPrefs::EnableEncryption(bool enabled) {
  // Must come before the assignment: on first use it creates the host, which switches encryption
  // on and would undo a `false` set earlier.
  EnsureReady();
  // Does not mark the table changed. The next Flush still writes if the newly chosen file is
  // missing, and then removes the other one.
  securityModeEnabled = enabled;
}

bool PlayerPrefs::WasReadPlayerPrefsFileEncrypted() {
  EnsureReady();
  // Tells how the load went, also when the secure file's backup was used; later writes and
  // EnableEncryption do not alter it.
  return wasEncrypted;
}

std::string PlayerPrefs::EscapeNonSeperators(std::string_view inputToEscape, std::span<const std::string> seperators) {
  return PrefsText::EscapeNonSeperators(inputToEscape, seperators);
}

std::string PlayerPrefs::DeEscapeNonSeperators(std::string_view inputToDeEscape,
                                               std::span<const std::string> seperators) {
  return PrefsText::DeEscapeNonSeperators(inputToDeEscape, seperators);
}

std::string PlayerPrefs::PlainFilePath() {
  // Asks Paths directly instead of using fileName, so the path is available without loading the
  // store.
  const std::string& folder = Paths::savesPath();
  return folder.empty() ? std::string() : folder + "/" + kFileName;
}

std::string PlayerPrefs::SecureFilePath() {
  const std::string& folder = Paths::savesPath();
  return folder.empty() ? std::string() : folder + "/" + kSecureFileName;
}

// ---- The host ------------------------------------------------------------------

void PlayerPrefs::InstantiatePlayerPrefs() {
  if (isInstantiated) return;
  // Set before the work below, because EnableEncryption calls EnsureReady and so comes back here;
  // the second call must return at once or it would create another host.
  isInstantiated = true;
  StaticResets::Add(&PlayerPrefs::ResetStatics);
  GameObject* host = GameObject::Create("PlayerPrefs");
  host->SetHideFlags(HideFlags::HideInHierarchy | HideFlags::HideInInspector | HideFlags::DontSave);
  host->AddComponent<PlayerPrefs>();
  if (Application::isPlaying()) Object::DontDestroyOnLoad(host);
  EnableEncryption(true);
}

void PlayerPrefs::Start() {
  Log::Debug("[DEBUG] [PREFS] Save file is \"{}\"", secureFileName);
  StartCoroutine("AutoFlush", AutoFlush());
  Object::DontDestroyOnLoad(gameObject());
}

fp::Routine PlayerPrefs::AutoFlush() {
  for (;;) {
    // The wait comes first, so the first automatic flush is one full interval after Start.
    co_await fp::WaitForSecondsRealtime{saveForEachSeconds};
    Flush();
  }
}

void PlayerPrefs::OnApplicationPause(bool paused) {
  if (paused) Flush();
}

void PlayerPrefs::OnApplicationFocus(bool focused) {
  if (!focused) Flush();
}

void PlayerPrefs::OnApplicationQuit() {
  Flush();
  // isInstantiated stays true, so operations still to come in this context do not create a second
  // host.
  Object::Destroy(gameObject());
}

void PlayerPrefs::ResetStatics() {
  // Nothing is written here: changes since the last flush are dropped.
  playerPrefsHashtable.clear();
  hashTableChanged = false;
  serializedOutput.clear();
  serializedInput.clear();
  wasEncrypted = false;
  securityModeEnabled = false;
  initialized = false;
  isInstantiated = false;
  fileName.clear();
  secureFileName.clear();
  kindWarnings.clear();
  // Subscribers are dropped too and must add their handlers again for the next context.
  onBeforeFlush.Clear();
  onAfterFlush.Clear();
}

}  // namespace fp::game

/*
 * Keeps one static set of used tags, shared by all instances, and checks it as each component
 * awakes. Awake goes through CheckThenDisable, which either hides the object or records its tag;
 * Enable takes a tag out again.
 */
#include "game/util/DisableByTheRestOfTheSession.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace fp::game {

// The transparent comparator lets find take a string_view without building a std::string.
std::set<std::string, std::less<>> DisableByTheRestOfTheSession::state;

namespace {
void ResetState() { DisableByTheRestOfTheSession::state.clear(); }
[[maybe_unused]] const bool kResetRegistered = (fp::StaticResets::Add(&ResetState), true);
}  // namespace

void DisableByTheRestOfTheSession::Reflect(fp::TypeBuilder<DisableByTheRestOfTheSession>& t) {
  t.Field("disableTag", &DisableByTheRestOfTheSession::disableTag);
}

void DisableByTheRestOfTheSession::Awake() { CheckThenDisable(disableTag, gameObject()); }

void DisableByTheRestOfTheSession::Enable(std::string_view tag) {
  auto it = state.find(tag);
  if (it == state.end()) {
    Log::Warning("Tag \"{}\" already enabled.", tag);
    return;
  }
  state.erase(it);
}

// Adding a tag that is already in the set changes nothing.
void DisableByTheRestOfTheSession::Disable(std::string_view tag) { state.emplace(tag); }

bool DisableByTheRestOfTheSession::IsDisabled(std::string_view tag) { return state.find(tag) != state.end(); }

// With two objects tagged "*", the first finds no entry, stores "*" and stays visible; the second
// finds it and is deactivated. The tag is recorded even when target is null.
void DisableByTheRestOfTheSession::CheckThenDisable(std::string_view tag, fp::GameObject* target) {
  if (IsDisabled(tag)) {
    if (target) target->SetActive(false);
  } else {
    Disable(tag);
  }
}

}  // namespace fp::game

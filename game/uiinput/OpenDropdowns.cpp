/*
 * Answers from a frame number that Remember() stores, good until the frame count moves on, or else
 * from a live look by OpenNow(); a static reset puts both that number and the query back to their
 * defaults.
 */
#include "game/uiinput/OpenDropdowns.h"

#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/ui/Dropdown.h"

namespace fp::game {

namespace {

struct State {
  std::function<bool()> query;
  int openFrame = -1;  // the frame Remember() found a list open in
};

State& GetState() {
  static State state;
  static const bool once = (fp::StaticResets::Add([] { GetState() = State{}; }), true);
  (void)once;
  return state;
}

bool OpenNow() {
  // An installed query replaces the scene search altogether: its false is final.
  if (const auto& q = GetState().query) return q();
  for (fp::Dropdown* d : fp::FindObjectsOfType<fp::Dropdown>())
    if (d->IsExpanded()) return true;
  return false;
}

}  // namespace

bool OpenDropdowns::any() { return GetState().openFrame == fp::Time::frameCount() || OpenNow(); }

void OpenDropdowns::Remember() {
  if (OpenNow()) GetState().openFrame = fp::Time::frameCount();
}

void OpenDropdowns::SetQuery(std::function<bool()> query) { GetState().query = std::move(query); }

}  // namespace fp::game

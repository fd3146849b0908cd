#pragma once
// Defers work to content tooling. In the running game there is no tool to run
// it, so scheduling does nothing: the action is dropped, never called.

#include <functional>
#include <string_view>

namespace fp::game {

struct EditorSchedule {
  static void Schedule(const std::function<void()>& /*action*/, std::string_view /*description*/) {}
};

}  // namespace fp::game

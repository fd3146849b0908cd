#pragma once
// Platform kinds as flags, for components that behave differently on phones and
// tablets (Mobile) and on desktops (Standalone). Authored as numbers: 3 is both.

namespace fp::game {

enum class Plataform : int {
  None = 0,
  Standalone = 1,
  Mobile = 2,
  Any = -1,
};

struct Plataforms {
  // Mobile on phones and tablets, Standalone otherwise.
  static Plataform Running();
  static bool Has(Plataform set, Plataform kind) { return (int(set) & int(kind)) != 0; }
};

}  // namespace fp::game

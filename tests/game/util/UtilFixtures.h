#pragma once
// Shared pieces of the utility tests: a counting component for authored calls, and
// a world on the content folder tests/data/util with the game's types registered.

#include "tests/support/TestWorld.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <string>

namespace fp::game::test {

// tests/data/util (FLAGPEAK_TEST_DATA is set by ctest).
std::string UtilContentDir();

// Counts authored calls ("Hit") and its own first activations.
class HitCounter : public fp::Behaviour {
  FP_OBJECT(HitCounter, fp::Behaviour)
public:
  int hits = 0;
  int awakes = 0;
  void Hit() { ++hits; }
  static void Reflect(fp::TypeBuilder<HitCounter>& t);

protected:
  void Awake() override { ++awakes; }
};

// Registers the game's types and the test types (idempotent).
void RegisterTypes();

// A fresh world on tests/data/util with the asset database installed.
class ContentWorldTest : public ::testing::Test {
protected:
  ContentWorldTest();
  // The first object of that name in the loaded scenes, active or not.
  fp::GameObject* Named(const std::string& name);

  fp::test::TestWorld world;
};

}  // namespace fp::game::test

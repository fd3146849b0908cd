// The event system's choice of input module: the engine's own as the fallback,
// added modules by support and by what the frame's input asks for.

#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerInputModule.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace fp::test {
namespace {

class ScriptedModule : public PointerInputModule {
public:
  using PointerInputModule::PointerInputModule;
  void UpdateModule() override { ++updates; }
  bool IsModuleSupported() const override { return supported; }
  bool ShouldActivateModule() override { return wants; }
  void ActivateModule() override { ++activations; }
  void DeactivateModule() override { ++deactivations; }
  void Process() override { ++processed; }
  bool supported = false, wants = false;
  int updates = 0, activations = 0, deactivations = 0, processed = 0;
};

struct Modules {
  Modules() : events(EventSystem::Install(world.engine())) {
    a = &Add();
    b = &Add();
    world.AddScene("UI");
    world.Start();
  }
  ScriptedModule& Add() {
    return static_cast<ScriptedModule&>(events.AddInputModule(std::make_unique<ScriptedModule>(events)));
  }
  PointerInputModule* current() { return &events.inputModule(); }
  TestWorld world;
  EventSystem& events;
  ScriptedModule* a = nullptr;
  ScriptedModule* b = nullptr;
};

TEST(InputModuleChoice, TheEnginesOwnRunsUntilAnAddedModuleIsSupported) {
  Modules m;
  m.world.Step(2);
  EXPECT_EQ(m.current(), &m.events.defaultInputModule());
  EXPECT_EQ(m.a->processed + m.b->processed, 0);
  EXPECT_EQ(m.a->updates, 2);  // every module hears of every frame
  m.b->supported = true;       // asks for nothing, yet the fallback gives way
  m.world.Step();
  EXPECT_EQ(m.current(), m.b);
  EXPECT_EQ(m.b->activations, 1);
  EXPECT_EQ(m.b->processed, 1);
}

TEST(InputModuleChoice, TheFirstThatAsksTakesOverAndTheCurrentStaysWhileSupported) {
  Modules m;
  m.a->supported = m.b->supported = true;
  m.world.Step();
  EXPECT_EQ(m.current(), m.a);  // none asks: the first supported
  m.b->wants = true;
  m.world.Step();
  EXPECT_EQ(m.current(), m.b);
  EXPECT_EQ(m.a->deactivations, 1);
  m.b->wants = false;
  m.world.Step(3);
  EXPECT_EQ(m.current(), m.b);
  EXPECT_EQ(m.b->processed, 4);
  m.a->wants = m.b->wants = true;  // both ask: the one added first
  m.world.Step();
  EXPECT_EQ(m.current(), m.a);
  m.a->wants = m.b->wants = false;
  m.a->supported = false;  // unplugged: the next supported one
  m.world.Step();
  EXPECT_EQ(m.current(), m.b);
  m.b->supported = false;
  m.world.Step();
  EXPECT_EQ(m.current(), &m.events.defaultInputModule());
}

TEST(InputModuleChoice, AnEventSystemSwitchedOffRunsNoModule) {
  Modules m;
  m.a->supported = true;
  m.world.Step();
  m.events.SetEnabled(false);
  m.world.Step(2);
  EXPECT_EQ(m.a->processed, 1);
  m.events.SetEnabled(true);
  m.world.Step();
  EXPECT_EQ(m.a->processed, 2);
}

}  // namespace
}  // namespace fp::test

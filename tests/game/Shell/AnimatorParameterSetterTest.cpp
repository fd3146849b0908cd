// AnimatorParameterSetter on a two-state gauge controller (Low until "Fill" is
// above 0.5, then High until it drops below): the parameter follows the variable
// every frame, in time for that frame's transitions.

#include "engine/animation/Animator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "game/Shell/AnimatorParameterSetter.h"
#include "game/Shell/FloatVariable.h"
#include "tests/game/Shell/ShellFixtures.h"

#include <gtest/gtest.h>

namespace fp::game {
namespace {

using shelltest::ShellWorldOptions;

class AnimatorParameterSetterTest : public ::testing::Test {
protected:
  AnimatorParameterSetterTest() : world(ShellWorldOptions()) { AssetDatabase::Install(world.engine()); }
  test::TestWorld world;
};

TEST_F(AnimatorParameterSetterTest, AuthoredSetterDrivesTheParameterEveryFrame) {
  ASSERT_TRUE(world.Start("Gauge"));
  auto* setter = GameObject::Find("Driver")->GetComponent<AnimatorParameterSetter>();
  auto* animator = GameObject::Find("Gauge")->GetComponent<Animator>();
  ASSERT_TRUE(setter && animator);
  ASSERT_EQ(setter->Animator.get(), animator);
  // The authored hash is replaced by the hash of the name.
  EXPECT_EQ(setter->parameterHash, Animator::StringToHash("Fill"));
  FloatVariable* fill = setter->Variable.get();
  ASSERT_TRUE(fill);

  struct Case {
    float value;
    const char* state;
  };
  for (Case c : {Case{0.25f, "Low"}, Case{0.8f, "High"}, Case{0.6f, "High"}, Case{0.1f, "Low"}, Case{-3, "Low"}}) {
    SCOPED_TRACE(c.value);
    fill->SetValue(c.value);
    world.Step();
    EXPECT_FLOAT_EQ(animator->GetFloat("Fill"), c.value);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(c.state));
  }
  EXPECT_FLOAT_EQ(animator->GetFloat("Other"), -1);  // only its own parameter
  EXPECT_EQ(world.log().ErrorCount(), 0);
  EXPECT_FALSE(world.log().Contains("[ANIMATION]"));  // no unknown parameter
}

TEST_F(AnimatorParameterSetterTest, AddedInCodeTakesItsObjectsAnimatorAndRenamesByHash) {
  ASSERT_TRUE(world.Start("Gauge"));
  auto* animator = GameObject::Find("Gauge")->GetComponent<Animator>();
  auto* fill = dynamic_cast<FloatVariable*>(AssetDatabase::Current().LoadAsset("Variables/Fill.json"));
  ASSERT_TRUE(fill);
  auto* setter = animator->gameObject()->AddComponent<AnimatorParameterSetter>();
  EXPECT_EQ(setter->Animator.get(), animator);
  setter->Variable = fill;
  setter->SetParameterName("Other");
  EXPECT_EQ(setter->parameterHash, Animator::StringToHash("Other"));
  fill->SetValue(0.9f);
  world.Step();
  EXPECT_FLOAT_EQ(animator->GetFloat("Other"), 0.9f);

  // Without a variable, or without an animator, nothing is set and nothing logged.
  setter->Variable = nullptr;
  fill->SetValue(0.3f);
  world.Step();
  EXPECT_FLOAT_EQ(animator->GetFloat("Other"), 0.9f);
  auto* lone = GameObject::Create("Lone")->AddComponent<AnimatorParameterSetter>();
  EXPECT_EQ(lone->Animator.get(), nullptr);
  lone->Variable = fill;
  world.Step();
  EXPECT_EQ(world.log().ErrorCount(), 0);
}

}  // namespace
}  // namespace fp::game

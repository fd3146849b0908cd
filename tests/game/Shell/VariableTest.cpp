/*
 * Exercises variable assets and the references that read or write them, from plain reads up to a
 * scene loaded from content. A reference holds both a constant and a link to a variable, and its
 * UseConstant switch picks which one a read returns, while a write goes to both. Each test builds
 * fresh assets inside its own world, so values set through a shared variable never carry over to
 * another test. The last test covers the same rules on loaded assets.
 */
#include "tests/game/Shell/ShellFixtures.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "game/Shell/ClampedFloatVariable.h"
#include "game/Shell/FloatReference.h"
#include "game/Shell/IntegerReference.h"
#include "game/Shell/IntegerVariable.h"
#include "game/Shell/PersistentAsset.h"
#include "game/Shell/Vector3Reference.h"

#include <gtest/gtest.h>

using namespace fp;
using namespace fp::game;
using namespace fp::shelltest;

namespace {

// The asset database is installed in the constructor body because it needs the engine of the world
// that the initializer list builds first.
class VariableTest : public ::testing::Test {
protected:
  VariableTest() : world(ShellWorldOptions()) { AssetDatabase::Install(world.engine()); }
  template <class V>
  V* NewVariable(typename V::ValueType value) {
    V* v = CreatePersistentAsset<V>();
    v->SetValue(value);
    return v;
  }
  test::TestWorld world;
};

}  // namespace

TEST_F(VariableTest, ClampedVariableReadsInsideItsLimitsAndStoresWhatIsWritten) {
  auto* v = CreatePersistentAsset<ClampedFloatVariable>();
  struct Case {
    float written, read;
  };
  // With the limits as created, 1.5 reads as 1 and -2 reads as 0, so the default range is 0 to 1.
  // A value on the limit, 1.0, passes unchanged.
  for (Case c : {Case{1.5f, 1.0f}, Case{-2.0f, 0.0f}, Case{0.25f, 0.25f}, Case{1.0f, 1.0f}}) {
    v->SetValue(c.written);
    EXPECT_FLOAT_EQ(v->m_Value, c.written);  // stored unchanged
    EXPECT_FLOAT_EQ(v->Value(), c.read) << c.written;
    EXPECT_FLOAT_EQ(static_cast<float>(*v), c.read) << "conversion reads through Value()";
  }
  // Limits are references: a linked maximum moves the ceiling of later reads.
  auto* top = NewVariable<FloatVariable>(3.0f);
  // Both lines are needed: while UseConstant is true the limit keeps its constant and the link is
  // ignored. After them 7 reads as 3.
  v->Max.UseConstant = false;
  v->Max.Variable = top;
  v->SetValue(7.0f);
  EXPECT_FLOAT_EQ(v->Value(), 3.0f);
}

TEST_F(VariableTest, ReferenceReadsItsConstantOrItsVariable) {
  auto* shared = NewVariable<FloatVariable>(9.0f);
  FloatReference r(2.5f);
  EXPECT_FLOAT_EQ(r.Value(), 2.5f);
  r.Variable = shared;
  EXPECT_FLOAT_EQ(r.Value(), 2.5f) << "UseConstant wins over a linked variable";
  r.UseConstant = false;
  EXPECT_FLOAT_EQ(r, 9.0f);

  // The variable's own read: a clamped variable reads clamped through a reference.
  auto* clamped = CreatePersistentAsset<ClampedFloatVariable>();
  clamped->SetValue(1.5f);
  r.Variable = clamped;
  EXPECT_FLOAT_EQ(r.Value(), 1.0f);

  Vector3Reference offset(1, 2, 3);
  EXPECT_EQ(offset.Value(), Vector3(1, 2, 3));
  EXPECT_FLOAT_EQ(offset.x() + offset.y() + offset.z(), 6.0f);
}

TEST_F(VariableTest, WritingAReferenceSetsTheConstantAndTheLinkedVariable) {
  auto* shared = NewVariable<IntegerVariable>(1);
  IntegerReference r;
  r.Variable = shared;
  r.SetValue(4);  // UseConstant is true, yet both change
  EXPECT_EQ(r.ConstantValue, 4);
  EXPECT_EQ(shared->Value(), 4);
  shared->SetValue(7);
  EXPECT_EQ(r.Value(), 4);  // reads the constant

  // With the switch off the read goes through the link, so getting 5 back shows that the write
  // reached the variable too.
  r.UseConstant = false;
  r.SetValue(5);
  EXPECT_EQ(r.ConstantValue, 5);
  EXPECT_EQ(r.Value(), 5);

  // With no variable linked, a write changes just the constant.
  IntegerReference unlinked(3);
  unlinked.SetValue(8);
  EXPECT_EQ(unlinked.Value(), 8);
}

TEST_F(VariableTest, ReferenceWithNoVariableToReadGivesZeroAndWarnsOnce) {
  FloatReference r(6.0f);
  r.UseConstant = false;
  // Two failing reads, yet the log must hold a single warning, so a reference read every frame
  // cannot flood it.
  EXPECT_FLOAT_EQ(r.Value(), 0.0f);
  EXPECT_FLOAT_EQ(r.Value(), 0.0f);
  EXPECT_EQ(world.log().Count("[WARN] [SHELL] A reference set to read a FloatVariable has none linked"), 1);

  // A linked variable that has been destroyed counts as none.
  BoolReference flag(true);
  auto* shared = NewVariable<BoolVariable>(true);
  flag.Variable = shared;
  flag.UseConstant = false;
  EXPECT_TRUE(flag.Value());
  // The link is not cleared here. The reference itself has to notice that its target is gone.
  Object::DestroyImmediate(shared);
  EXPECT_FALSE(flag.Value());
  EXPECT_TRUE(world.log().Contains("read a BoolVariable has none linked", LogSeverity::Warning));
  EXPECT_EQ(world.log().ErrorCount(), 0);
}

TEST_F(VariableTest, ReferencesAndVariablesLoadFromContent) {
  ASSERT_TRUE(world.Start("Holders"));
  EXPECT_EQ(world.log().ErrorCount(), 0);
  auto* holder = FindObjectOfType<ReferenceHolder>();
  ASSERT_TRUE(holder);
  // Speed holds 7, clamped into [1, Top] with Top a FloatVariable holding 5.
  EXPECT_FLOAT_EQ(holder->m_Speed.Value(), 5.0f);
  // Loading by path gives the same instance that the holder's maximum links to, so raising it to
  // 10 lets the stored 7 through unclamped.
  auto* top = dynamic_cast<FloatVariable*>(AssetDatabase::Current().LoadAsset("Variables/Top.json"));
  ASSERT_TRUE(top);
  top->SetValue(10.0f);
  EXPECT_FLOAT_EQ(holder->m_Speed.Value(), 7.0f);
  EXPECT_TRUE(holder->m_Flag.Value());
  EXPECT_EQ(holder->m_Offset.Value(), Vector3(1, 2, 3));
  EXPECT_EQ(holder->m_Layer.Value(), 9);
  // A value written at run time stays for the rest of the context.
  ASSERT_TRUE(SceneManager::LoadScene("Empty"));
  EXPECT_FLOAT_EQ(top->Value(), 10.0f);
}

// The setters that show shared values in the UI: ImageFillSetter's clamped inverse
// interpolation every frame, TextReplacer on enable and with AlwaysUpdate,
// SliderSetter every frame on a real slider.

#include "engine/assets/Asset.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Shell/FloatVariable.h"
#include "game/Shell/ImageFillSetter.h"
#include "game/Shell/SliderSetter.h"
#include "game/Shell/StringVariable.h"
#include "game/Shell/TextReplacer.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace fp::game {
namespace {

TEST(ImageFillSetter, FillIsTheClampedInverseInterpolationEachFrame) {
  EXPECT_FLOAT_EQ(ImageFillSetter::InverseLerp(2, 2, 5), 0);
  test::TestWorld world;
  world.AddScene("L");
  world.Start();
  auto* image = world.Spawn<ui::Image>("Bar");
  auto* var = Asset::CreateInstance<FloatVariable>();
  var->SetHideFlags(HideFlags::DontSave);
  auto* setter = image->gameObject()->AddComponent<ImageFillSetter>();
  setter->Image = image;
  setter->Variable.UseConstant = false;
  setter->Variable.Variable = var;
  setter->Min = FloatReference(10);
  setter->Max = FloatReference(20);
  struct Case {
    float value, fill;
  };
  for (Case c : {Case{15, 0.5f}, Case{25, 1}, Case{-3, 0}, Case{12, 0.2f}}) {
    var->SetValue(c.value);
    world.Step();
    EXPECT_NEAR(image->fillAmount(), c.fill, 1e-6f) << c.value;
  }
  setter->Max = FloatReference(10);  // Min == Max
  world.Step();
  EXPECT_EQ(image->fillAmount(), 0);
  setter->Image = nullptr;  // nothing to fill: no error, no change
  world.Step();
  EXPECT_EQ(world.log().ErrorCount(), 0);
}

TEST(TextReplacer, SetsTheTextOnEnableAndEveryFrameWhenAsked) {
  test::TestWorld world;
  world.AddScene("L");
  world.Start();
  auto* text = world.Spawn<Text>("Label");
  auto* var = Asset::CreateInstance<StringVariable>();
  var->SetHideFlags(HideFlags::DontSave);
  var->SetValue("first");
  GameObject* holder = GameObject::Create("Holder");
  holder->SetActive(false);
  auto* replacer = holder->AddComponent<TextReplacer>();
  replacer->Text = text;
  replacer->Variable = var;
  holder->SetActive(true);
  EXPECT_EQ(text->text(), "first");
  var->SetValue("second");
  world.Step();
  EXPECT_EQ(text->text(), "first");  // AlwaysUpdate off
  replacer->AlwaysUpdate = true;
  world.Step();
  EXPECT_EQ(text->text(), "second");
}

TEST(SliderSetter, PushesTheVariableEveryFrameOnlyWhenBothAreSet) {
  test::TestWorld world;
  world.AddScene("L");
  world.Start();
  auto* slider = world.Spawn<fp::Slider>("Volume");
  slider->SetValue(0.5f);
  std::vector<float> reported;
  slider->valueChanged().Add(fp::Callback<float>::Lambda([&](float v) { reported.push_back(v); }));
  auto* var = Asset::CreateInstance<FloatVariable>();
  var->SetHideFlags(HideFlags::DontSave);
  var->SetValue(0.25f);
  auto* setter = slider->gameObject()->AddComponent<SliderSetter>();
  setter->Slider = slider;
  world.Step();  // no variable yet
  EXPECT_EQ(slider->value(), 0.5f);
  setter->Variable = var;
  world.Step(3);
  EXPECT_EQ(slider->value(), 0.25f);
  var->SetValue(0.75f);
  world.Step();
  EXPECT_EQ(slider->value(), 0.75f);
  var->SetValue(4);  // past the slider's range
  world.Step();
  EXPECT_EQ(slider->value(), 1);
  // One report per change, none for the frames the value stayed put.
  EXPECT_EQ(reported, (std::vector<float>{0.25f, 0.75f, 1}));
  // The player's drag is overwritten by the next frame: the variable leads.
  slider->SetValue(0.1f);
  world.Step();
  EXPECT_EQ(slider->value(), 1);
}

}  // namespace
}  // namespace fp::game

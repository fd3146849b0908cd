// Clips driving the renderer's and the UI's components through the bridge's
// bindings: sprite frames by atlas name and by asset with the tint's alpha,
// UI colours and a canvas group's alpha, and per-renderer material values that
// leave the shared material alone and blend from its value.

#include "tests/support/TestWorld.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationService.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animbind/RenderAnimationBindings.h"
#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

using namespace fp;
using namespace fp::test;

namespace {

// Assets made here live until the test's context ends.
template <class T>
T* Keep(T* asset) {
  asset->SetHideFlags(HideFlags::DontUnloadUnusedAsset);
  // Handing back the same pointer lets a creation call be wrapped in place, with its type intact.
  return asset;
}

AnimationCurveBinding Curve(std::string path, std::string component, std::string property, AnimationCurve curve) {
  AnimationCurveBinding b;
  b.path = std::move(path);
  b.component = std::move(component);
  b.property = std::move(property);
  b.curve = std::move(curve);
  return b;
}

// Leaves `sprite` unset, so the frame must be found by name; with an empty name the key holds
// neither, which the tests use for "show no sprite".
AnimationFrameKey Named(float time, std::string name) {
  AnimationFrameKey k;
  k.time = time;
  k.name = std::move(name);
  return k;
}

// Takes an Object rather than a Sprite so that a test can also key an asset of the wrong type. The
// function shares its name with the class, but `Asset::` still finds the class, because lookup
// before `::` ignores functions.
AnimationFrameKey Asset(float time, Object* sprite) {
  AnimationFrameKey k;
  k.time = time;
  k.sprite = sprite;
  return k;
}

class BindingsTest : public ::testing::Test {
protected:
  BindingsTest() {
    // Comes before any test plays a clip: clips name their components and properties by string,
    // and these registrations are what the strings are matched against.
    RegisterRenderAnimationBindings();
    AnimationService::Install(world.engine());
    world.AddScene("Stage");
    EXPECT_TRUE(world.Start());
  }

  AnimationClip* Clip(float length, std::vector<AnimationCurveBinding> curves, std::vector<AnimationFrameTrack> frames = {}) {
    auto* clip = Keep(Asset::CreateInstance<AnimationClip>());
    clip->SetName("Clip");
    clip->authoredLength = length;
    clip->loop = false;
    clip->curves = std::move(curves);
    clip->frames = std::move(frames);
    // Comes last, once the length, curves and frames are in place; a clip changed afterwards would
    // need preparing again.
    clip->Prepare();
    return clip;
  }

  // An animator on `go` playing `clip` in its only layer, or in a second layer
  // of `weight` over an empty base layer.
  Animator* Play(GameObject* go, AnimationClip* clip, float weight = 1) {
    auto* c = Keep(Asset::CreateInstance<AnimatorController>());
    c->SetName("Controller");
    AnimatorState state;
    state.name = "Play";
    state.clip = clip;
    AnimatorControllerLayer layer;
    layer.name = "Base";
    // Below full weight the clip moves to a second layer, over a base whose one state has no clip.
    // `push_back` copies `layer`, so the same local is then renamed and weighted for the second
    // layer, and its states are replaced below.
    if (weight < 1) {
      AnimatorState idle;
      idle.name = "Idle";
      layer.states = {idle};
      c->layers.push_back(layer);
      layer.name = "Effects";
      layer.weight = weight;
    }
    layer.states = {state};
    c->layers.push_back(layer);
    // Compiled after the last layer is added and before the animator receives the controller.
    c->Compile();
    auto* a = go->AddComponent<Animator>();
    a->SetController(c);
    return a;
  }

  // Matches part of the message for a property without a binding, from any component since the log
  // was last cleared.
  bool Unbound() { return world.log().Contains("is registered for that property"); }

  TestWorld world;
};

TEST_F(BindingsTest, SpriteRendererFramesFollowTheAtlasAndTheAlphaFades) {
  Texture2D* texture = Keep(Texture2D::Create(4, 1));
  auto* atlas = Keep(Asset::CreateInstance<SpriteAtlas>());
  atlas->SetName("Hero Atlas");
  atlas->Build(texture, {{"Walk_0", {0, 0, 1, 1}}, {"Walk_1", {1, 0, 1, 1}}, {"Walk_2", {2, 0, 1, 1}}});
  // Cut from the same texture but not listed in the atlas, so this sprite can reach the renderer
  // through an asset key but not through an atlas name.
  Sprite* loose = Keep(Sprite::Create(texture, {3, 0, 1, 1}));
  loose->SetName("Loose");

  GameObject* hero = GameObject::Create("Hero");
  auto* art = GameObject::CreateChild("Art", hero->transform())->AddComponent<SpriteRenderer>();
  // Gives the renderer the atlas in which the clip's frame names are looked up. It starts on
  // Walk_2, a frame the clip has no key for, so seeing Walk_0 at time 0 proves that the clip wrote
  // it.
  art->SetAtlasSprite(atlas, "Walk_2");
  AnimationFrameTrack track;
  track.path = "Art";
  track.component = "SpriteRenderer";
  track.property = "sprite";
  track.keys = {Named(0, "Walk_0"), Named(0.1f, "Walk_1"), Asset(0.2f, loose), Named(0.3f, "Walk_9"), Named(0.4f, "")};
  // The alpha rises by 2.5 per second up to 0.4 s and then holds: 0.15 s gives 0.375, 0.35 s gives
  // 0.875, and 0.45 s, past the last key, gives 1.
  Animator* anim = Play(hero, Clip(0.5f, {Curve("Art", "SpriteRenderer", "color.a", AnimationCurve::Linear(0, 0, 0.4f, 1))},
                                   {track}));

  struct Step {
    // Time advanced since the previous step, not a time in the clip. The steps add up to 0, 0.15,
    // 0.25, 0.35 and 0.45 s, so after the first they fall between keys and rounding in the sum
    // can't change which frame is due.
    float dt;
    const char* sprite;  // null: none shown
    float alpha;
  };
  // The missing name keeps the frame before it; the key with neither sprite nor name shows none.
  const Step steps[] = {{0, "Walk_0", 0}, {0.15f, "Walk_1", 0.375f}, {0.1f, "Loose", 0.625f},
                        {0.1f, "Loose", 0.875f}, {0.1f, nullptr, 1}};
  float t = 0;
  for (const Step& s : steps) {
    anim->Evaluate(s.dt);
    t += s.dt;
    Sprite* shown = art->sprite();
    if (s.sprite) {
      // An assertion rather than an expectation, because the next line dereferences the sprite.
      ASSERT_NE(shown, nullptr) << "at " << t;
      EXPECT_EQ(shown->name(), s.sprite) << "at " << t;
    } else {
      EXPECT_EQ(shown, nullptr) << "at " << t;
    }
    EXPECT_NEAR(art->color().a, s.alpha, 1e-4f) << "at " << t;
    EXPECT_FLOAT_EQ(art->color().r, 1) << "only the alpha is animated";
  }
  EXPECT_EQ(world.log().Count("frame \"Walk_9\" is not in atlas \"Hero Atlas\""), 1);
  EXPECT_FALSE(Unbound());
}

TEST_F(BindingsTest, UIGraphicsColourAndCanvasGroupAlpha) {
  GameObject* panel = GameObject::Create("Panel");
  auto* group = panel->AddComponent<CanvasGroup>();
  auto* icon = GameObject::CreateChild("Icon", panel->transform())->AddComponent<ui::Image>();
  auto* label = GameObject::CreateChild("Label", panel->transform())->AddComponent<Text>();
  icon->SetColor({1, 1, 1, 1});
  label->SetColor({0, 0, 0, 1});
  // An empty path means the animator's own object; the others name its children. At 0.5 s red is
  // half way from 1 to 0.2, so 0.6, and the icon's alpha half way from 1 to 0.5, so 0.75.
  Animator* anim = Play(panel, Clip(1, {Curve("", "CanvasGroup", "alpha", AnimationCurve::Linear(0, 0, 1, 1)),
                                        Curve("Icon", "Image", "color.r", AnimationCurve::Linear(0, 1, 1, 0.2f)),
                                        Curve("Icon", "Image", "color.a", AnimationCurve::Linear(0, 1, 1, 0.5f)),
                                        Curve("Label", "Text", "color.g", AnimationCurve::Linear(0, 0, 1, 1))}));
  anim->Evaluate(0);
  anim->Evaluate(0.5f);
  EXPECT_NEAR(group->alpha(), 0.5f, 1e-4f);
  EXPECT_NEAR(icon->color().r, 0.6f, 1e-4f);
  EXPECT_NEAR(icon->color().a, 0.75f, 1e-4f);
  // Channels without a curve keep the colour set before playing, here and for the label's red
  // below.
  EXPECT_FLOAT_EQ(icon->color().g, 1);
  EXPECT_NEAR(label->color().g, 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(label->color().r, 0);
  EXPECT_FALSE(Unbound());
}

// A clip frame-animates a UI image's sprite; a selectable's sprite swap shown
// over it wins while set, and the frames show again once it is cleared.
TEST_F(BindingsTest, UIImageSpriteFramesWithASwapOverThem) {
  Texture2D* texture = Keep(Texture2D::Create(3, 1));
  Sprite* frames[3];
  for (int i = 0; i < 3; ++i) {
    frames[i] = Keep(Sprite::Create(texture, {float(i), 0, 1, 1}));
    frames[i]->SetName("Spin_" + std::to_string(i));
  }
  GameObject* badge = GameObject::Create("Badge");
  auto* icon = GameObject::CreateChild("Icon", badge->transform())->AddComponent<ui::Image>();
  AnimationFrameTrack track;
  track.path = "Icon";
  track.component = "Image";
  track.property = "sprite";
  // The name key matches a sprite that exists, but here, unlike on a sprite renderer with an
  // atlas, the name is not resolved. The texture key is an asset of the wrong type. Both therefore
  // leave Spin_1 showing, and the last key clears the sprite.
  track.keys = {Asset(0, frames[0]), Asset(0.1f, frames[1]), Named(0.2f, "Spin_2"), Asset(0.3f, texture),
                Named(0.4f, "")};
  Animator* anim = Play(badge, Clip(0.5f, {}, {track}));
  // Uses the frame that no key manages to show, so `activeSprite` can't equal it by way of the
  // clip.
  icon->SetOverrideSprite(frames[2]);
  struct Step {
    float dt;
    const char* shown;  // null: no sprite
  };
  // Names and non-sprite assets keep the frame before them.
  const Step steps[] = {{0, "Spin_0"}, {0.15f, "Spin_1"}, {0.1f, "Spin_1"}, {0.1f, "Spin_1"}, {0.1f, nullptr}};
  float t = 0;
  for (const Step& s : steps) {
    anim->Evaluate(s.dt);
    t += s.dt;
    Sprite* shown = icon->sprite();
    if (s.shown) {
      ASSERT_NE(shown, nullptr) << "at " << t;
      EXPECT_EQ(shown->name(), s.shown) << "at " << t;
    } else {
      EXPECT_EQ(shown, nullptr) << "at " << t;
    }
    EXPECT_EQ(icon->activeSprite(), frames[2]) << "the swap shows over the frames, at " << t;
  }
  // Each bad key is reported once, in its own words; neither counts as an unbound property, since
  // the track itself is bound.
  EXPECT_EQ(world.log().Count("frame \"Spin_2\" names a sprite"), 1);
  EXPECT_EQ(world.log().Count("is a Texture2D, not a Sprite"), 1);
  EXPECT_FALSE(Unbound());

  icon->SetOverrideSprite(nullptr);
  // The clip stopped at 0.45 s, on the empty key, so its last frame is no sprite. No further
  // Evaluate is needed for clearing the swap to take effect.
  EXPECT_EQ(icon->activeSprite(), nullptr) << "the clip's last frame shows again";
}

TEST_F(BindingsTest, MaterialValuesArePerRendererOverrides) {
  Material* shared = Keep(Material::Create("Unlit", "Door Surface"));
  shared->SetFloat("_Glow", 0.25f);
  shared->SetColor("_Color", {0.5f, 0.5f, 0.5f, 1});
  GameObject* door = GameObject::Create("Door");
  auto* surface = GameObject::CreateChild("Surface", door->transform())->AddComponent<MeshRenderer>();
  auto* other = GameObject::CreateChild("Other", door->transform())->AddComponent<MeshRenderer>();
  surface->SetSharedMaterial(shared);
  other->SetSharedMaterial(shared);
  MaterialPropertyBlock block;
  block.SetFloat("_Stencil", 3);  // the door's mask reference, set by game code
  // Set before the animator exists, so the check further down shows that animated values are
  // merged into the block instead of replacing it.
  surface->SetPropertyBlock(block);

  // `material._Color.g` and `color.a` both end up in the `_Color` override, so the two curves must
  // combine in one colour: red 0.5 from the material, green 0.8 from its curve, alpha 0.5 half way
  // from 1 to 0.
  Animator* anim = Play(door, Clip(1, {Curve("Surface", "MeshRenderer", "material._Glow", AnimationCurve::Linear(0, 0, 1, 1)),
                                       Curve("Surface", "MeshRenderer", "material._Color.g", AnimationCurve::Constant(0, 1, 0.8f)),
                                       Curve("Surface", "MeshRenderer", "color.a", AnimationCurve::Linear(0, 1, 1, 0)),
                                       Curve("Other", "MeshRenderer", "material._Stencil", AnimationCurve::Constant(0, 1, 2))}));
  anim->Evaluate(0);
  anim->Evaluate(0.5f);
  const MaterialPropertyBlock& own = surface->propertyBlock();
  EXPECT_NEAR(own.GetFloat("_Glow"), 0.5f, 1e-4f);
  Color c = own.GetColor("_Color");
  EXPECT_NEAR(c.r, 0.5f, 1e-4f) << "unanimated channels start from the material's colour";
  EXPECT_NEAR(c.g, 0.8f, 1e-4f);
  EXPECT_NEAR(c.a, 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(own.GetFloat("_Stencil"), 3) << "other overrides stay";
  // The same property name holds 3 on one renderer and 2 on the other, so the overrides are kept
  // apart although the material is shared.
  EXPECT_FLOAT_EQ(other->propertyBlock().GetFloat("_Stencil"), 2);
  EXPECT_FALSE(other->propertyBlock().HasProperty("_Glow"));
  EXPECT_FLOAT_EQ(shared->GetFloat("_Glow"), 0.25f) << "the shared material is not touched";
  EXPECT_FLOAT_EQ(shared->GetColor("_Color").g, 0.5f);
  EXPECT_FALSE(Unbound());
}

TEST_F(BindingsTest, LayersBlendMaterialValuesFromTheMaterial) {
  Material* shared = Keep(Material::Create("Unlit", "Glowing"));
  shared->SetFloat("_Glow", 0.25f);
  auto* r = GameObject::Create("Lamp")->AddComponent<MeshRenderer>();
  r->SetSharedMaterial(shared);
  // Half weight over a base that doesn't animate the value: 0.25 + (1 - 0.25) * 0.5 = 0.625.
  Animator* anim = Play(r->gameObject(), Clip(1, {Curve("", "MeshRenderer", "material._Glow", AnimationCurve::Constant(0, 1, 1))}), 0.5f);
  anim->Evaluate(0);
  // The curve is constant, so the second evaluation must give the same result. Blending from the
  // renderer's previous override instead of the material's value would creep towards 1: 0.625 +
  // 0.375 * 0.5 = 0.8125.
  anim->Evaluate(0.25f);
  EXPECT_NEAR(r->propertyBlock().GetFloat("_Glow"), 0.625f, 1e-4f);
}

TEST_F(BindingsTest, MalformedMaterialPathsAreReportedUnbound) {
  auto* r = GameObject::Create("Lamp")->AddComponent<MeshRenderer>();
  // In turn: no property name, a channel that isn't one of a colour's, a channel without a
  // property name, and a dot with no channel after it.
  for (const char* path : {"material.", "material._Color.q", "material..a", "material._Color."}) {
    // Cleared for each path, or the report for an earlier one would satisfy the checks for the
    // next.
    world.log().Clear();
    Animator* anim = Play(r->gameObject(), Clip(1, {Curve("", "MeshRenderer", path, AnimationCurve::Constant(0, 1, 1))}));
    anim->Evaluate(0);
    EXPECT_TRUE(world.log().Contains(std::string("MeshRenderer.") + path)) << path;
    EXPECT_TRUE(Unbound()) << path;
    // Removed at once, so the next path's animator is not added beside this one on the same
    // object.
    Object::DestroyImmediate(anim);
  }
  // None of the malformed paths may leave an override behind, not even under an empty or cut-off
  // name.
  EXPECT_TRUE(r->propertyBlock().isEmpty());
}

}  // namespace

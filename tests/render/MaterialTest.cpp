// Material, texture, sprite and atlas files: what loads, and faults named with
// the file and the JSON path. Copies and per-renderer instances.

#include "tests/render/RenderTestSupport.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderService.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace fp;
using namespace fp::test;

namespace {

namespace fs = std::filesystem;

TEST(MaterialFiles, GalleryMaterialsLoadWithTheirState) {
  RenderWorldFixture fx(std::make_unique<NullRenderBackend>());
  AssetDatabase& db = AssetDatabase::Current();
  auto* mask = dynamic_cast<Material*>(db.LoadAsset("Materials/StencilMask.json"));
  auto* show = dynamic_cast<Material*>(db.LoadAsset("Materials/StencilShow.json"));
  auto* blob = dynamic_cast<Material*>(db.LoadAsset("Materials/Blob.json"));
  auto* red = dynamic_cast<Material*>(db.LoadAsset("Materials/Red.json"));
  ASSERT_TRUE(mask && show && blob && red);
  EXPECT_EQ(fx.world().log().ErrorCount(), 0);

  EXPECT_EQ(mask->shader(), "Unlit");
  EXPECT_EQ(mask->renderQueue(), 1990);
  // The mask writes neither colour nor depth. Its one trace is the reference 5 that Replace puts
  // into the stencil buffer, which marks the area without showing anything.
  EXPECT_EQ(mask->colorMask(), 0);
  EXPECT_FALSE(mask->zWrite());
  EXPECT_EQ(mask->stencil().pass, StencilOp::Replace);
  EXPECT_EQ(mask->stencil().ref, 5);
  EXPECT_TRUE(mask->stencil().enabled());
  // Equal lets this material draw only where the stencil buffer already holds its reference, so
  // the mask has to be drawn before it.
  EXPECT_EQ(show->stencil().comp, CompareFunction::Equal);

  EXPECT_EQ(blob->blend(), BlendMode::Alpha);
  EXPECT_FALSE(blob->zWrite()) << "blended materials write no depth unless asked";
  EXPECT_EQ(blob->renderQueue(), 2900);
  ASSERT_NE(blob->mainTexture(), nullptr);
  EXPECT_EQ(blob->mainTexture()->width(), 64);
  EXPECT_FLOAT_EQ(blob->color().a, 0.55f);

  EXPECT_EQ(red->renderQueue(), renderqueue::Geometry);
  EXPECT_TRUE(red->zWrite());
  EXPECT_FALSE(red->stencil().enabled());
  EXPECT_EQ(red->color(), (Color{0.93f, 0.22f, 0.24f, 1}));  // [r, g, b]: opaque
}

// Each case: a file's text and what the error must say (besides the file's name).
struct Fault {
  const char* file;
  const char* text;
  // Looked up as a substring of the log, so a case may give just the start of the message, as
  // Escape.json does.
  const char* message;
};

// Writes all the faulty files first, then opens one world on the folder and loads them in turn.
// Queue.json, for example, must log a single error that holds both "Materials/Queue.json: " and
// "/fields/renderQueue: 9000 is above 5000".
TEST(MaterialFiles, FaultsNameTheFileAndTheField) {
  fs::path dir = fs::temp_directory_path() / "flagpeak_render_faults";
  // A failed ASSERT returns before the cleanup at the end, so a folder from an earlier run may
  // still be here.
  fs::remove_all(dir);
  fs::create_directories(dir / "Materials");
  const Fault faults[] = {
      {"Blend.json", R"({"type": "Material", "fields": {"blend": "Alpah"}})",
       "/fields/blend: unknown blend mode \"Alpah\" (Opaque, Alpha, Premultiplied, Additive, Multiply)"},
      {"Shader.json", R"({"type": "Material", "fields": {"shader": "Litt"}})", "/fields/shader: no shader \"Litt\""},
      {"Escape.json", R"({"type": "Material", "fields": {"shader": "../Secret"}})", "/fields/shader: no shader"},
      {"Prop.json", R"({"type": "Material", "fields": {"properties": {"_Color": "red"}}})",
       "/fields/properties/_Color: expected a number, a list of numbers"},
      {"Vec.json", R"({"type": "Material", "fields": {"properties": {"_V": [1, 2, 3, 4, 5]}}})",
       "/fields/properties/_V: expected a vector or colour of 2 to 4 numbers"},
      {"Comp.json", R"({"type": "Material", "fields": {"stencil": {"comp": "Equals"}}})",
       "/fields/stencil/comp: unknown comparison \"Equals\""},
      {"Mask.json", R"({"type": "Material", "fields": {"colorMask": "RGBX"}})", "/fields/colorMask: colour channels"},
      {"Field.json", R"({"type": "Material", "fields": {"blending": "Alpha"}})", "/fields/blending"},
      {"Queue.json", R"({"type": "Material", "fields": {"renderQueue": 9000}})", "/fields/renderQueue: 9000 is above 5000"},
  };
  // Each stream is a temporary that closes at the end of its statement, so the text is on disk
  // before anything loads it.
  for (const Fault& f : faults) std::ofstream(dir / "Materials" / f.file) << f.text;
  std::ofstream(dir / "BuildSettings.json") << R"({"scenes": []})";

  RenderWorldFixture fx(std::make_unique<NullRenderBackend>(), dir.string());
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.file);
    // Without this the errors of earlier cases would add up, and the count of exactly one below
    // would fail from the second file on.
    fx.world().log().Clear();
    AssetDatabase::Current().LoadAsset(std::string("Materials/") + f.file);
    ASSERT_EQ(fx.world().log().ErrorCount(), 1);
    EXPECT_TRUE(fx.world().log().Contains(std::string("Materials/") + f.file + ": "));
    EXPECT_TRUE(fx.world().log().Contains(f.message)) << fx.world().log().records().back().text;
  }
  fs::remove_all(dir);
}

// Puts good and faulty files side by side in one folder. A faulty texture must still yield an
// object, only an empty one, and a faulty atlas entry must not take the good entries down with it.
TEST(MaterialFiles, TexturesSpritesAndAtlases) {
  fs::path dir = fs::temp_directory_path() / "flagpeak_render_atlas";
  fs::remove_all(dir);
  fs::create_directories(dir / "T");
  fs::copy_file(RenderDataDir() + "/Textures/Characters.png", dir / "T/C.png");
  // The picture's path counts from the data folder, not from the folder of the JSON file, hence
  // "T/C.png" and not "C.png".
  std::ofstream(dir / "T/C.json") << R"({"type": "Texture2D", "fields": {"file": "T/C.png", "filterMode": "Point"}})";
  std::ofstream(dir / "T/Missing.json") << R"({"type": "Texture2D", "fields": {"file": "T/None.png"}})";
  // An absolute path that leads out of the data folder; it has to end in the same kind of
  // /fields/file error as a missing picture.
  std::ofstream(dir / "T/Out.json") << R"({"type": "Texture2D", "fields": {"file": "/etc/passwd"}})";
  std::ofstream(dir / "T/Junk.png") << "not a picture";
  std::ofstream(dir / "T/Junk.json") << R"({"type": "Texture2D", "fields": {"file": "T/Junk.png"}})";
  // Two of the four entries are good. The third repeats the name "Left", and the fourth runs from
  // x = 100 to 164 in a texture 128 wide.
  std::ofstream(dir / "T/A.json") << R"({"type": "SpriteAtlas", "fields": {"texture": {"asset": "T/C.json"},
    "pixelsPerUnit": 32, "sprites": [{"name": "Left", "rect": [0, 0, 64, 96], "pivot": [0.5, 0]},
    {"name": "Right", "rect": [64, 48, 64, 48], "pixelsPerUnit": 16},
    {"name": "Left", "rect": [0, 0, 8, 8]}, {"name": "Wide", "rect": [100, 0, 64, 96]}]}})";
  std::ofstream(dir / "T/S.json") << R"({"type": "Sprite", "fields": {"texture": {"asset": "T/C.json"}}})";
  std::ofstream(dir / "BuildSettings.json") << R"({"scenes": []})";
  RenderWorldFixture fx(std::make_unique<NullRenderBackend>(), dir.string());
  AssetDatabase& db = AssetDatabase::Current();

  auto* tex = dynamic_cast<Texture2D*>(db.LoadAsset("T/C.json"));
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->width(), 128);
  EXPECT_EQ(tex->height(), 96);
  EXPECT_EQ(tex->filterMode(), FilterMode::Point);
  EXPECT_EQ(tex->GetPixel(0, 0).a, 0) << "the corner is clear";

  for (const char* bad : {"T/Missing.json", "T/Out.json", "T/Junk.json"}) {
    fx.world().log().Clear();
    auto* t = dynamic_cast<Texture2D*>(db.LoadAsset(bad));
    ASSERT_NE(t, nullptr) << "a texture that cannot load stays empty";
    EXPECT_EQ(t->width(), 0);
    EXPECT_TRUE(fx.world().log().Contains(std::string(bad) + ": /fields/file: ", LogSeverity::Error)) << bad;
  }

  fx.world().log().Clear();
  auto* atlas = dynamic_cast<SpriteAtlas*>(db.LoadAsset("T/A.json"));
  ASSERT_NE(atlas, nullptr);
  // The two bad entries are dropped and the rest kept. The errors below name them by their place
  // in the list counted from zero, so 2 and 3 are the third and fourth.
  EXPECT_EQ(atlas->spriteCount(), 2);
  EXPECT_TRUE(fx.world().log().Contains("/fields/sprites/2/name: repeated sprite name \"Left\""));
  EXPECT_TRUE(fx.world().log().Contains("/fields/sprites/3/rect: [100, 0, 64, 96] is not inside the 128 x 96 texture"));
  // This must be the first "Left", 64 x 96 pixels; the size check below would catch the 8 x 8
  // repeat replacing it.
  Sprite* left = atlas->GetSprite("Left");
  Sprite* right = atlas->GetSprite("Right");
  ASSERT_TRUE(left && right);
  EXPECT_EQ(atlas->GetSprite("Wide"), nullptr);
  // World size is the rect's pixels over pixels per unit: 64 / 32 = 2 by 96 / 32 = 3 with the
  // atlas's value. "Right" sets 16 for itself, so it gets 64 / 16 = 4 by 48 / 16 = 3.
  EXPECT_EQ(left->worldSize(), Vector2(2, 3));
  EXPECT_EQ(right->worldSize(), Vector2(4, 3)) << "its own pixels per unit";
  // Rects count from the top left; uv rects from the bottom left.
  Vector4 uv = right->uvRect();
  // The rect starts at x = 64 of 128, so u is 0.5. It covers rows 48 to 96 from the top, the lower
  // half of the picture, so v starts at 0. The last two numbers are the width and height, 64 / 128
  // and 48 / 96, not the far corner, which would be at (1, 0.5).
  EXPECT_FLOAT_EQ(uv.x, 0.5f);
  EXPECT_FLOAT_EQ(uv.y, 0.0f);
  EXPECT_FLOAT_EQ(uv.z, 0.5f);
  EXPECT_FLOAT_EQ(uv.w, 0.5f);
  // With the pivot at half the width and no height, the 2 x 3 sprite reaches from x = -1 to 1 and
  // up from y = 0.
  EXPECT_EQ(left->bounds().min(), Vector3(-1, 0, 0)) << "pivot at the feet";

  auto* whole = dynamic_cast<Sprite*>(db.LoadAsset("T/S.json"));
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(whole->rect(), Rect(0, 0, 128, 96)) << "no rect: the whole texture";
  fs::remove_all(dir);
}

// Covers two ways to get a separate material: an explicit Copy, which the test destroys itself,
// and the instance a renderer makes when asked for material(), which the renderer owns. Changes to
// either must leave the loaded Red.json material as it was.
TEST(MaterialCopies, CopiesAndRendererInstancesAreIndependent) {
  RenderWorldFixture fx(std::make_unique<NullRenderBackend>());
  auto* red = dynamic_cast<Material*>(AssetDatabase::Current().LoadAsset("Materials/Red.json"));
  ASSERT_NE(red, nullptr);
  Material* copy = Material::Copy(*red);
  copy->SetColor({0, 0, 1, 1});
  copy->SetBlend(BlendMode::Additive);
  EXPECT_EQ(red->color(), (Color{0.93f, 0.22f, 0.24f, 1}));
  EXPECT_EQ(red->blend(), BlendMode::Opaque);
  EXPECT_EQ(copy->name(), "Red (Instance)");
  EXPECT_EQ(copy->shader(), "Lit");
  Object::DestroyImmediate(copy);

  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  auto* ra = a->AddComponent<MeshRenderer>();
  auto* rb = b->AddComponent<MeshRenderer>();
  ra->SetSharedMaterial(red);
  rb->SetSharedMaterial(red);
  // Asking for material() gives this renderer an instance of its own, and asking again returns the
  // same one. Reading sharedMaterial(), as done for rb, makes none.
  Material* own = ra->material();
  EXPECT_EQ(ra->material(), own) << "made once";
  own->SetColor({0, 1, 0, 1});
  EXPECT_EQ(rb->sharedMaterial(), red);
  EXPECT_EQ(red->color().g, 0.22f);
  // The raw pointer would dangle once the instance is gone; a Ref turns false instead, so it can
  // still be tested.
  Ref<Material> kept = own;
  Object::Destroy(a);
  // The step lets the Destroy above take effect before the result is checked.
  fx.world().Step();
  EXPECT_FALSE(kept) << "the instance goes with its renderer";
  // The renderer takes only its own instance with it; the shared material must live on, since rb
  // still uses it.
  EXPECT_TRUE(IsAlive(red));
}

}  // namespace

/*
 * Turns code points into glyph rectangles in one 1024x1024 atlas texture, using FreeType. Open
 * sets up the library, the style faces and the atlas; without a regular face, lookups return empty
 * results. On a cache miss Glyph rasterises the character, packs its bitmap into rows and marks
 * the atlas dirty, and ApplyAtlas later publishes all new pixels in one go. Glyph, Metrics and
 * Kerning share the faces, so each sets the pixel size again before reading from one.
 */
#include "engine/ui/Font.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <unordered_map>

#ifndef FLAGPEAK_ENGINE_CONTENT_DIR
#define FLAGPEAK_ENGINE_CONTENT_DIR "content"
#endif

namespace fp {

namespace {
constexpr int kAtlasSize = 1024;
constexpr int kGutter = 2;
Ref<Font> g_default;
bool g_resetAdded = false;

// Packs the three inputs into separate bit ranges: style in the low 8 bits, size in the next 16,
// code point above. 'A' (0x41) at 16 pixels in Bold gives 0x41001001.
uint64_t GlyphKey(char32_t cp, int px, FontStyle style) {
  return (uint64_t(cp) << 24) | (uint64_t(px & 0xffff) << 8) | uint64_t(style);
}
}  // namespace

struct Font::Impl {
  FT_Library library = nullptr;
  FT_Face faces[4] = {nullptr, nullptr, nullptr, nullptr};
  std::unordered_map<uint64_t, GlyphInfo> glyphs;
  int shelfX = 0, shelfY = 0, shelfH = 0;
  bool dirty = false;
  GlyphInfo missing;

  // Faces belong to the library, so they are released first; FT_Done_FreeType would otherwise free
  // them before FT_Done_Face ran.
  ~Impl() {
    for (FT_Face f : faces)
      if (f) FT_Done_Face(f);
    if (library) FT_Done_FreeType(library);
  }
  // The mask keeps the index within the four faces. A missing bold-italic face tries bold, then
  // italic, and only then the regular face.
  FT_Face Face(FontStyle s) const {
    FT_Face f = faces[int(s) & 3];
    if (!f && s == FontStyle::BoldAndItalic) f = faces[1] ? faces[1] : faces[2];
    return f ? f : faces[0];
  }
};

// Defined here because deleting through unique_ptr<Impl> needs the complete Impl, which the header
// only declares.
Font::Font() = default;
Font::~Font() = default;

Font* Font::Default() {
  if (g_default) return g_default.get();
  // The flag stays set after a reset, so the callback is registered once however often the default
  // font is made again.
  if (!g_resetAdded) {
    g_resetAdded = true;
    StaticResets::Add([] { g_default = nullptr; });
  }
  Font* f = Create("Fonts/DejaVuSans.ttf", "Fonts/DejaVuSans-Bold.ttf", "Fonts/DejaVuSans-Oblique.ttf",
                   "Fonts/DejaVuSans-BoldOblique.ttf");
  f->SetName("Default Font");
  f->SetHideFlags(HideFlags::DontSave);
  g_default = f;
  return f;
}

Font* Font::Create(const std::string& regular, const std::string& bold, const std::string& italic,
                   const std::string& boldItalic) {
  Font* f = Asset::CreateInstance<Font>();
  f->SetName("Font");
  f->file_ = regular, f->bold_ = bold, f->italic_ = italic, f->boldItalic_ = boldItalic;
  f->Open();
  return f;
}

void Font::OnLoaded() { Open(); }

void Font::OnDestroy() { impl_.reset(); }

Texture2D* Font::atlas() const { return atlas_.get(); }

bool Font::valid() const { return impl_ && impl_->faces[0]; }

void Font::Open() {
  namespace fs = std::filesystem;
  impl_ = std::make_unique<Impl>();
  if (FT_Init_FreeType(&impl_->library) != 0) {
    Log::Error("[ERROR] [UI] Font \"{}\": FreeType could not start", name());
    return;
  }
  // Absolute paths are returned as they are, and FT_New_Face reports whether they open. An empty
  // result stands for "not found" and leads to the error below.
  auto resolve = [](const std::string& file) -> std::string {
    fs::path p(file);
    if (p.is_absolute()) return file;
    for (const fs::path& part : p)
      if (part == "..") return {};
    fs::path inContent = fs::path(Engine::Current().config().contentDir) / p;
    if (fs::is_regular_file(inContent)) return inContent.string();
    fs::path inEngine = fs::path(FLAGPEAK_ENGINE_CONTENT_DIR) / p;
    if (fs::is_regular_file(inEngine)) return inEngine.string();
    return {};
  };
  const std::string* files[4] = {&file_, &bold_, &italic_, &boldItalic_};
  for (int i = 0; i < 4; ++i) {
    if (files[i]->empty()) continue;
    std::string path = resolve(*files[i]);
    // A face that fails is logged and left null so that Face can fall back. If the regular one
    // fails, valid() stays false and the font yields no glyphs.
    if (path.empty() || FT_New_Face(impl_->library, path.c_str(), 0, &impl_->faces[i]) != 0) {
      impl_->faces[i] = nullptr;
      Log::Error("[ERROR] [UI] Font \"{}\": cannot open font file \"{}\"", assetPath().empty() ? name() : assetPath(),
                 *files[i]);
    }
  }
  Texture2D* tex = Texture2D::Create(kAtlasSize, kAtlasSize, {255, 255, 255, 0});
  tex->SetName("Font Atlas");
  tex->SetHideFlags(HideFlags::DontSave);  // lives as long as the font, until the context ends
  tex->SetWrapMode(TextureWrapMode::Clamp);
  tex->SetFilterMode(FilterMode::Bilinear);
  atlas_ = tex;
}

// The reference points into the glyph cache. It survives later insertions, but not the clear that
// a full atlas causes, so copy the values if another Glyph call may come first.
const GlyphInfo& Font::Glyph(char32_t cp, int px, FontStyle style) {
  static const GlyphInfo kNone;
  if (!valid() || px <= 0) return kNone;
  px = std::min(px, 1024);
  uint64_t key = GlyphKey(cp, px, style);
  auto it = impl_->glyphs.find(key);
  if (it != impl_->glyphs.end()) return it->second;

  FT_Face face = impl_->Face(style);
  FT_Set_Pixel_Sizes(face, 0, FT_UInt(px));
  // Index 0 means the face lacks the code point; loading it gives the face's missing-glyph shape,
  // cached under this code point with found false.
  FT_UInt index = FT_Get_Char_Index(face, cp);
  GlyphInfo g;
  g.found = index != 0;
  if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) return impl_->glyphs[key] = g;
  FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bm = slot->bitmap;
  g.width = int(bm.width);
  g.height = int(bm.rows);
  g.bearingX = slot->bitmap_left;
  g.bearingY = slot->bitmap_top;
  // FreeType advances are in 1/64 pixel; adding 32 before the shift rounds to the nearest pixel,
  // so 650 (about 10.16) becomes 10.
  g.advance = int((slot->advance.x + 32) >> 6);
  // Blank characters such as a space have no bitmap: they take no atlas room but keep their
  // advance.
  if (g.width > 0 && g.height > 0) {
    Impl& m = *impl_;
    // This check also ends the recursion below: a glyph that cannot fit even an empty atlas would
    // clear it again and again.
    if (g.width + kGutter > kAtlasSize || g.height + kGutter > kAtlasSize) {
      g.width = g.height = 0;  // larger than the atlas: shown as a gap
      return m.glyphs[key] = g;
    }
    // Glyphs fill a row from left to right, and the next row starts below the tallest glyph of
    // this one. At shelfX 1000 a 30-pixel glyph needs 1032, so it opens a new row.
    if (m.shelfX + g.width + kGutter > kAtlasSize) {
      m.shelfX = 0;
      m.shelfY += m.shelfH;
      m.shelfH = 0;
    }
    if (m.shelfY + g.height + kGutter > kAtlasSize) {
      // Full: start over. Texts lay out again when they see the new generation.
      m.glyphs.clear();
      m.shelfX = m.shelfY = m.shelfH = 0;
      atlas_->SetImage(fp::Image(kAtlasSize, kAtlasSize, {255, 255, 255, 0}));
      ++generation_;
      return Glyph(cp, px, style);
    }
    // Half the gutter goes on each side, which keeps neighbours two pixels apart so bilinear
    // filtering does not blend them.
    g.atlasX = m.shelfX + kGutter / 2;
    g.atlasY = m.shelfY + kGutter / 2;
    m.shelfX += g.width + kGutter;
    m.shelfH = std::max(m.shelfH, g.height + kGutter);
    Texture2D* tex = atlas_.get();
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x) {
        // Monochrome bitmaps hold eight pixels per byte, highest bit first: x = 10 is bit 5 of
        // byte 1. Otherwise each pixel is one coverage byte. Rows are pitch bytes apart, which can
        // exceed the width.
        uint8_t a = bm.pixel_mode == FT_PIXEL_MODE_MONO
                        ? ((bm.buffer[y * bm.pitch + x / 8] >> (7 - x % 8)) & 1) * 255
                        : bm.buffer[y * bm.pitch + x];
        tex->SetPixel(g.atlasX + x, g.atlasY + y, {255, 255, 255, a});
      }
    m.dirty = true;
  }
  return impl_->glyphs[key] = g;
}

FontMetrics Font::Metrics(int px, FontStyle style) {
  FontMetrics m;
  if (!valid() || px <= 0) return m;
  FT_Face face = impl_->Face(style);
  FT_Set_Pixel_Sizes(face, 0, FT_UInt(std::min(px, 1024)));
  // Ascender and descender round up so that glyph edges are not cut off: 950/64 (14.84) becomes
  // 15. FreeType's descender is negative below the baseline, hence the sign change; the line
  // height rounds to nearest.
  m.ascender = int((face->size->metrics.ascender + 63) >> 6);
  m.descender = int((-face->size->metrics.descender + 63) >> 6);
  m.lineHeight = int((face->size->metrics.height + 32) >> 6);
  return m;
}

int Font::Kerning(char32_t left, char32_t right, int px, FontStyle style) {
  if (!valid() || px <= 0) return 0;
  FT_Face face = impl_->Face(style);
  if (!FT_HAS_KERNING(face)) return 0;
  FT_Set_Pixel_Sizes(face, 0, FT_UInt(std::min(px, 1024)));
  // Starts at zero, and the result is again in 1/64 pixel: -64 gives -1, pulling the pair one
  // pixel closer.
  FT_Vector k{0, 0};
  FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_DEFAULT, &k);
  return int((k.x + 32) >> 6);
}

void Font::ApplyAtlas() {
  if (impl_ && impl_->dirty && atlas_) {
    atlas_->Apply();
    impl_->dirty = false;
  }
}

// These names are the keys under "fields" in the font's JSON, so renaming one breaks existing
// assets.
void Font::Reflect(TypeBuilder<Font>& t) {
  t.Field("file", &Font::file_).Field("bold", &Font::bold_).Field("italic", &Font::italic_).Field("boldItalic", &Font::boldItalic_);
}

}  // namespace fp

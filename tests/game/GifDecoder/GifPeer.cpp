/*
 * Computes the frames that decoder tests take as the expected result. PeerFrames has giflib decode
 * a file held in memory, then replays its images onto one RGBA canvas and stores a copy after each
 * drawn image. The canvas, the control values and the previous frame's rectangle, disposal and
 * background carry over from image to image and from pass to pass, so the order of steps in the
 * loop matters. The remaining functions load test files and turn a reader's canvas into bytes that
 * can be compared with a stored copy.
 */
#include "tests/game/GifDecoder/GifPeer.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fp::game::test {

namespace {

struct MemoryInput {
  const std::vector<uint8_t>* bytes;
  size_t pos = 0;
};

// Near the end of the data this returns fewer bytes than asked for, such as 3 when 10 are wanted,
// and giflib treats the short count as a read error.
int ReadMemory(GifFileType* gif, GifByteType* dst, int n) {
  auto* in = static_cast<MemoryInput*>(gif->UserData);
  size_t take = std::min(static_cast<size_t>(n), in->bytes->size() - in->pos);
  std::memcpy(dst, in->bytes->data() + in->pos, take);
  in->pos += take;
  return static_cast<int>(take);
}

using Rgba = std::array<uint8_t, 4>;
// As a colour lookup result this means that the pixel is not drawn; as a disposal fill it clears
// to transparent black. Table colours have alpha 255, so none can equal it.
const Rgba kLeave = {0, 0, 0, 0};

}  // namespace

std::optional<PeerAnimation> PeerFrames(const std::vector<uint8_t>& bytes, int passes) {
  MemoryInput input{&bytes};
  int error = 0;
  GifFileType* gif = DGifOpen(&input, ReadMemory, &error);
  if (!gif) return std::nullopt;
  // The handle is already open here, so a failed read must still close it.
  if (DGifSlurp(gif) != GIF_OK) {
    DGifCloseFile(gif, &error);
    return std::nullopt;
  }

  PeerAnimation anim;
  anim.width = gif->SWidth;
  anim.height = gif->SHeight;
  std::vector<uint8_t> canvas(static_cast<size_t>(anim.width) * anim.height * 4, 0);
  // An index past the table, such as 5 with 4 entries, yields kLeave instead of reading beyond the
  // colours.
  auto color = [](const ColorMapObject* map, int index) -> Rgba {
    if (!map || index >= map->ColorCount) return kLeave;
    const GifColorType& c = map->Colors[index];
    return {c.Red, c.Green, c.Blue, 255};
  };
  // There is no bounds check here; callers clip x and y to the canvas first.
  auto put = [&](int x, int y, Rgba c) {
    std::memcpy(canvas.data() + (static_cast<size_t>(y) * anim.width + x) * 4, c.data(), 4);
  };

  // Graphic control values carry over to frames that have none of their own.
  int dispose = 0, delay = 0, transIndex = 0;
  bool transparency = false;
  int lastDispose = 0;
  GifRect lastRect;
  const int bgIndex = gif->SBackGroundColor;
  Rgba bgColor = color(gif->SColorMap, bgIndex), lastBg = kLeave;
  bool refused = false;

  for (int pass = 0; pass < passes && !refused; ++pass) {
    for (int i = 0; i < gif->ImageCount && !refused; ++i) {
      const SavedImage& image = gif->SavedImages[i];
      for (int e = 0; e < image.ExtensionBlockCount; ++e) {
        const ExtensionBlock& ext = image.ExtensionBlocks[e];
        if (ext.Function != GRAPHICS_EXT_FUNC_CODE || ext.ByteCount < 4) continue;
        // The disposal sits in bits 2 to 4 and the transparency flag in bit 0: a packed byte of
        // 0x09 gives disposal 2 with transparency on. The delay is low byte first, so 0x2C 0x01 is
        // 300.
        dispose = (ext.Bytes[0] >> 2) & 7;
        if (dispose == 0) dispose = 1;
        transparency = (ext.Bytes[0] & 1) != 0;
        delay = ext.Bytes[1] | (ext.Bytes[2] << 8);
        transIndex = ext.Bytes[3];
      }
      const GifImageDesc& d = image.ImageDesc;
      const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
      // This compares indices without looking at the transparency flag, and nothing sets bgColor
      // back, so the change lasts through later frames and passes.
      if (!d.ColorMap && bgIndex == transIndex) bgColor = kLeave;

      PeerFrame frame;
      frame.rect = {d.Left, d.Top, d.Width, d.Height};
      frame.delayCs = delay;
      frame.disposal = dispose;
      frame.transparentIndex = transparency ? transIndex : -1;
      // The refusal falls on the frame after the one asking for disposal 3. It is stored with an
      // empty canvas and ends all passes.
      if (lastDispose == 3) {
        frame.unsupported = true;
        anim.frames.push_back(std::move(frame));
        refused = true;
        break;
      }
      // The rectangle and colour belong to the previous frame, but the transparency flag is the
      // current one's. The fill must precede drawing, or it would erase new pixels.
      if (lastDispose == 2) {
        Rgba fill = transparency ? kLeave : lastBg;
        for (int y = lastRect.y; y < std::min(lastRect.y + lastRect.height, anim.height); ++y)
          for (int x = lastRect.x; x < std::min(lastRect.x + lastRect.width, anim.width); ++x) put(x, y, fill);
      }
      for (int r = 0; r < d.Height; ++r) {
        int y = d.Top + r;
        if (y >= anim.height) continue;
        for (int c = 0; c < d.Width; ++c) {
          int x = d.Left + c;
          if (x >= anim.width) continue;
          // Rows are as wide as the image itself, even where it overhangs the canvas, so the
          // offset uses d.Width.
          int index = image.RasterBits[static_cast<size_t>(r) * d.Width + c];
          if (transparency && index == transIndex) continue;
          Rgba px = color(map, index);
          if (px != kLeave) put(x, y, px);
        }
      }
      // These are updated only after the previous values have served for the fill above.
      lastDispose = dispose;
      lastRect = frame.rect;
      lastBg = bgColor;
      frame.canvas = canvas;
      anim.frames.push_back(std::move(frame));
    }
  }
  DGifCloseFile(gif, &error);
  return anim;
}

std::string TestDataDir() {
  const char* d = std::getenv("FLAGPEAK_TEST_DATA");
  return d ? d : "tests/data";
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Throwing keeps a missing file from passing as an empty one.
  if (!in) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> CorpusFile(const std::string& name) { return ReadFileBytes(TestDataDir() + "/gif/" + name); }

std::vector<uint8_t> CanvasBytes(const GifFrameReader& reader) {
  const uint8_t* b = reader.image().bytes();
  return {b, b + reader.image().byteSize()};
}

}  // namespace fp::game::test

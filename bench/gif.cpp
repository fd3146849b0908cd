// GIF decoding against giflib on the same files in one run (printed, never asserted).
// Both sides go from the file's bytes in memory to every frame composed on an RGBA
// canvas: ours is GifFrameReader for one pass; giflib's is DGifSlurp (the parse and
// decompression) followed by the same composition, written here as tightly as the
// decoder's own. The files are the test corpus's larger ones and an animation of
// 480 x 270, 24 frames, encoded by giflib at start-up. The last column is giflib's
// time over ours: above 1, ours is faster.
//   FLAGPEAK_BENCH_GIF=path.gif   measures that file too

#include "game/GifDecoder/GifFrameReader.h"
#include "game/GifDecoder/GifMemoryStream.h"

#include <gif_lib.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using fp::game::GifFrameReader;
using Bytes = std::vector<uint8_t>;

// Carries the output vector through giflib's untyped UserData pointer. The vector is not owned
// here and must outlive the encoder.
struct Sink {
  Bytes* out;
};

// Appends each chunk and reports all n bytes as written, since giflib takes a shorter count for a
// write error.
int WriteMemory(GifFileType* gif, const GifByteType* data, int n) {
  auto* sink = static_cast<Sink*>(gif->UserData);
  sink->out->insert(sink->out->end(), data, data + n);
  return n;
}

// A moving scene: a gradient backdrop once, then per frame a sub-rectangle with a
// drifting pattern and transparent holes, like an intro's animated parts.
Bytes MakeAnimation(int w, int h, int frames) {
  Bytes out;
  Sink sink{&out};
  int error = 0;
  GifFileType* gif = EGifOpen(&sink, WriteMemory, &error);
  ColorMapObject* map = GifMakeMapObject(256, nullptr);
  // Each index gets its own colour: index 100 becomes (100, 188, 155), the green being 700 & 255.
  for (int i = 0; i < 256; ++i)
    map->Colors[i] = {static_cast<GifByteType>(i), static_cast<GifByteType>((i * 7) & 255),
                      static_cast<GifByteType>(255 - i)};
  EGifPutScreenDesc(gif, w, h, 8, 0, map);
  // Sub-block id 1, then the repeat count as a little-endian 16-bit number. Zero means loop
  // forever.
  unsigned char loop[3] = {1, 0, 0};
  EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE);
  EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0");
  EGifPutExtensionBlock(gif, 3, loop);
  EGifPutExtensionTrailer(gif);
  std::vector<GifPixelType> line(static_cast<size_t>(w));
  for (int f = 0; f < frames; ++f) {
    // Later frames are half the canvas each way and their corner wraps within the other half, so
    // they never cross the edge. At 480 x 270, frame 20 starts at (260 % 240, 140 % 135) = (20,
    // 5).
    int x0 = f == 0 ? 0 : (f * 13) % (w / 2), y0 = f == 0 ? 0 : (f * 7) % (h / 2);
    int fw = f == 0 ? w : w / 2, fh = f == 0 ? h : h / 2;
    // Frames 2, 5, 8 and so on are cleared after display, so the decoders have to do disposal work
    // as well as drawing. Index 0 is a plain colour in the first frame and the transparent one
    // afterwards.
    GraphicsControlBlock gcb{f % 3 == 2 ? DISPOSE_BACKGROUND : DISPOSE_DO_NOT, false, 4, f == 0 ? NO_TRANSPARENT_COLOR : 0};
    GifByteType ext[4];
    EGifGCBToExtension(&gcb, ext);
    // The control block applies to the image that follows it, so it has to be written before the
    // image descriptor.
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext);
    EGifPutImageDesc(gif, x0, y0, fw, fh, false, nullptr);
    for (int y = 0; y < fh; ++y) {
      for (int x = 0; x < fw; ++x) {
        int v = f == 0 ? (x * 255 / w + y / 8) & 255 : ((x + f * 3) / 6 * 17 + (y + f) / 5 * 29) & 255;
        // Holes are 16 x 16 tiles along diagonals, one tile in five, and they shift by one tile
        // with each frame.
        if (f > 0 && ((x / 16 + y / 16 + f) % 5 == 0)) v = 0;  // transparent holes
        line[x] = static_cast<GifPixelType>(v);
      }
      EGifPutLine(gif, line.data(), fw);
    }
  }
  // Closing writes the end of the stream, so `out` is complete only after this call.
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  return out;
}

// --- our decoder -------------------------------------------------------------

size_t DecodeOurs(const Bytes& file) {
  // The reader and its stream are built anew on each call, so their set-up is part of the measured
  // time. A result of 0 also stands for a file that could not be read.
  GifFrameReader reader;
  if (reader.Read(std::make_shared<fp::game::GifMemoryStream>(file.data(), file.size())) != GifFrameReader::STATUS_OK)
    return 0;
  size_t frames = 0;
  while (reader.ReadNextFrame() == GifFrameReader::Step::Image) ++frames;
  return frames;
}

// --- giflib and the same composition -------------------------------------------

struct MemoryInput {
  const Bytes* bytes;
  size_t pos = 0;
};

int ReadMemory(GifFileType* gif, GifByteType* dst, int n) {
  auto* in = static_cast<MemoryInput*>(gif->UserData);
  // Near the end this gives fewer bytes than asked for, then 0. As pos never passes the size, the
  // unsigned subtraction cannot wrap.
  size_t take = std::min(static_cast<size_t>(n), in->bytes->size() - in->pos);
  std::memcpy(dst, in->bytes->data() + in->pos, take);
  in->pos += take;
  return static_cast<int>(take);
}

// Red goes in the lowest byte: (1, 2, 3) gives 0xFF030201. The alpha byte is always set, so even
// black differs from 0, which the composition uses for "leave the pixel alone".
uint32_t Packed(const GifColorType& c) {
  return static_cast<uint32_t>(c.Red) | static_cast<uint32_t>(c.Green) << 8 | static_cast<uint32_t>(c.Blue) << 16 |
         0xFF000000u;
}

// With `compose` false the work stops after parsing and decompression, which gives the separate
// giflib column.
size_t DecodeGiflib(const Bytes& file, bool compose) {
  MemoryInput input{&file};
  int error = 0;
  GifFileType* gif = DGifOpen(&input, ReadMemory, &error);
  if (!gif) return 0;
  if (DGifSlurp(gif) != GIF_OK) {
    DGifCloseFile(gif, &error);
    return 0;
  }
  size_t frames = static_cast<size_t>(gif->ImageCount);
  if (compose) {
    const int W = gif->SWidth, H = gif->SHeight;
    std::vector<uint32_t> canvas(static_cast<size_t>(W) * H, 0);
    uint32_t table[256];
    int lastDispose = 0;
    GifImageDesc lastRect{};
    for (int i = 0; i < gif->ImageCount; ++i) {
      const SavedImage& im = gif->SavedImages[i];
      // These defaults stay in force for a frame that has no graphics control extension.
      GraphicsControlBlock gcb{};
      gcb.TransparentColor = NO_TRANSPARENT_COLOR;
      DGifSavedExtensionToGCB(gif, i, &gcb);
      const ColorMapObject* map = im.ImageDesc.ColorMap ? im.ImageDesc.ColorMap : gif->SColorMap;
      // Indices beyond the colour map stay 0 and so draw nothing, rather than keeping a colour
      // from the previous frame's table.
      std::fill(std::begin(table), std::end(table), 0u);
      for (int c = 0; c < map->ColorCount; ++c) table[c] = Packed(map->Colors[c]);
      if (gcb.TransparentColor >= 0) table[gcb.TransparentColor] = 0;
      // A frame's disposal takes effect just before the next one is drawn, hence the remembered
      // mode and rectangle. Mode 2 clears that rectangle to transparent, clipped to the canvas.
      if (lastDispose == 2) {
        for (int y = lastRect.Top; y < std::min(lastRect.Top + lastRect.Height, H); ++y)
          std::fill(canvas.begin() + y * W + lastRect.Left,
                    canvas.begin() + y * W + std::min(lastRect.Left + lastRect.Width, W), 0u);
      }
      const GifImageDesc& d = im.ImageDesc;
      const int x1 = std::min(d.Left + d.Width, W);
      for (int r = 0; r < d.Height && d.Top + r < H; ++r) {
        // The row start is computed from the full frame width, so pixels clipped at the right edge
        // don't shift the next row. With Left 470 and Width 20 on a 480 canvas, 10 pixels are
        // drawn and the next row still starts 20 further on.
        const GifByteType* src = im.RasterBits + static_cast<size_t>(r) * d.Width;
        uint32_t* dst = canvas.data() + static_cast<size_t>(d.Top + r) * W;
        for (int x = d.Left; x < x1; ++x) {
          uint32_t c = table[*src++];
          if (c) dst[x] = c;
        }
      }
      lastDispose = gcb.DisposalMode;
      lastRect = d;
    }
  }
  DGifCloseFile(gif, &error);
  return frames;
}

// --- timing --------------------------------------------------------------------

template <class F>
double SecondsPerCall(F&& f) {
  using Clock = std::chrono::steady_clock;
  // Warm up, then size a batch to about 50 ms and take the best of 7 batches.
  f();
  int batch = 1;
  for (;;) {
    auto t0 = Clock::now();
    for (int i = 0; i < batch; ++i) f();
    double s = std::chrono::duration<double>(Clock::now() - t0).count();
    // The batch doubles until it lasts over 50 ms: a 3 ms call stops at 32 calls, about 96 ms. The
    // second test ends the loop for calls too short to measure.
    if (s > 0.05 || batch > (1 << 24)) break;
    batch *= 2;
  }
  double best = 1e30;
  for (int round = 0; round < 7; ++round) {
    auto t0 = Clock::now();
    for (int i = 0; i < batch; ++i) f();
    // Interference from the rest of the system only adds time, so the smallest mean per call is
    // the steadiest figure.
    best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count() / batch);
  }
  return best;
}

// A file that cannot be opened gives an empty vector, not an error.
Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main() {
  struct Work {
    std::string name;
    Bytes bytes;
  };
  std::vector<Work> work;
  work.push_back({"generated 480x270 x24", MakeAnimation(480, 270, 24)});
  for (const char* name : {"magick_optimized.gif", "magick_interlaced.gif", "magick_background.gif", "table_reset.gif",
                           "deferred_clear.gif"})
    work.push_back({name, ReadFile(std::string(FLAGPEAK_BENCH_GIF_DATA) + "/" + name)});
  if (const char* extra = std::getenv("FLAGPEAK_BENCH_GIF")) work.push_back({extra, ReadFile(extra)});

  std::printf("%-24s %8s %7s %12s %14s %14s %8s\n", "file", "bytes", "frames", "ours us", "giflib us",
              "giflib+draw us", "ratio");
  double logSum = 0;
  int n = 0;
  for (const Work& w : work) {
    size_t frames = DecodeOurs(w.bytes);
    // Times are compared only when both decoders find the same number of frames. Pixels are not
    // compared.
    if (frames == 0 || DecodeGiflib(w.bytes, true) != frames) {
      std::printf("%-24s skipped: the decoders disagree on the frame count\n", w.name.c_str());
      continue;
    }
    // Volatile writes make each result observable, so the compiler cannot drop the decoding as
    // unused.
    volatile size_t keep = 0;
    double ours = SecondsPerCall([&] { keep = keep + DecodeOurs(w.bytes); });
    double slurp = SecondsPerCall([&] { keep = keep + DecodeGiflib(w.bytes, false); });
    double full = SecondsPerCall([&] { keep = keep + DecodeGiflib(w.bytes, true); });
    double ratio = full / ours;
    // Summing logarithms gives the geometric mean, in which ratios of 2 and 0.5 balance out to 1;
    // their plain average would be 1.25.
    logSum += std::log(ratio);
    ++n;
    std::printf("%-24s %8zu %7zu %12.1f %14.1f %14.1f %8.2f\n", w.name.c_str(), w.bytes.size(), frames, ours * 1e6,
                slurp * 1e6, full * 1e6, ratio);
  }
  if (n) std::printf("geometric mean of giflib+draw over ours: %.2f (above 1: ours is faster)\n", std::exp(logSum / n));
  return 0;
}

#pragma once
// Reads a GIF (87a or 89a) frame by frame onto one persistent canvas. This is the
// decoding core, with no engine objects: GifDecoder adds the texture, the reading
// thread and playback; the frame tool, the fuzz target and the benchmark use it alone.
//
// Frame handling follows the game's animation rules rather than a browser's:
// - a frame without its own graphic control extension keeps the previous frame's
//   disposal, transparency, transparent index and delay;
// - disposal bits 0 mean 1 (keep); disposal 2 fills the previous frame's rectangle
//   (clipped to the canvas) with transparent black when the current frame has a
//   transparent colour, otherwise with the background colour of the previous frame;
// - a colour value of 0 (a table's transparent entry, or an index past the table's
//   count) leaves the canvas pixel as it was;
// - disposal 3 (restore to previous) is not supported: the frame after it is not
//   drawn, and neither is any later one.
//
// Limits: the logical screen and each image may hold at most kMaxPixels pixels;
// larger ones are a format error. Broken compressed data turns the rest of the image
// into index 0. Memory is bounded by those sizes, whatever the input.

#include "game/GifDecoder/GifBitmap.h"
#include "game/GifDecoder/GifStream.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fp::game {

struct GifRect {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const GifRect&, const GifRect&) = default;
};

class GifFrameReader {
public:
  static constexpr int STATUS_OK = 0;
  static constexpr int STATUS_FORMAT_ERROR = 1;
  static constexpr int STATUS_OPEN_ERROR = 2;
  // Size of the LZW code tables (largest code + 1).
  static constexpr int MaxStackSize = 4096;
  // Largest logical screen and largest image, in pixels (16 MiB of RGBA).
  static constexpr int64_t kMaxPixels = int64_t{1} << 22;

  // What one ReadNextFrame call did.
  enum class Step {
    Image,        // an image was read and drawn
    Trailer,      // the end of the file: the stream is back at the first frame
    Unsupported,  // an image was read but not drawn (disposal 3 asked for by the frame before)
    Failed,       // reading stopped on a fault: status() is not STATUS_OK
  };

  GifFrameReader();
  ~GifFrameReader();
  GifFrameReader(const GifFrameReader&) = delete;
  GifFrameReader& operator=(const GifFrameReader&) = delete;

  // Resets everything and reads the header and the global colour table. `name`
  // only labels error texts. A null stream gives STATUS_OPEN_ERROR. On a fault the
  // stream is closed; otherwise the canvas exists, all zero, and no frame is read yet.
  int Read(std::shared_ptr<GifStream> stream, std::string name = "GIF data");
  // Reads blocks up to and including the next image, or up to the trailer.
  Step ReadNextFrame();
  // Puts the stream back at the first frame (the canvas keeps what it has).
  void Rewind();

  int status() const { return status_; }
  bool Error() const { return status_ != STATUS_OK; }
  // The last fault or refusal, naming the data and the fault; empty when none.
  const std::string& error() const { return error_; }
  const std::string& name() const { return name_; }

  int Width() const { return width_; }
  int Height() const { return height_; }
  int PixelAspect() const { return pixelAspect_; }
  int LoopCount() const { return loopCount_; }
  bool IsDone() const { return isDone_; }
  int FrameCountReadUntilNow() const { return frameCountReadUntilNow_; }
  // Display time of the current frame, in hundredths of a second and in seconds.
  int delayCentiseconds() const { return delayCs_; }
  float Delay() const { return static_cast<float>(delayCs_) * 0.01f; }
  // Disposal method of the current frame (0 already read as 1).
  int dispose() const { return dispose_; }
  bool transparency() const { return transparency_; }
  int transIndex() const { return transIndex_; }
  // Position and size of the current image on the canvas.
  GifRect imageRect() const { return {ix_, iy_, iw_, ih_}; }
  bool interlace() const { return interlace_; }
  uint64_t cursor() const { return cursor_; }
  const GifBitmap& image() const { return image_; }

private:
  struct LzwTables;

  void Reset();
  void Fail(std::string fault);
  uint8_t ReadByte();
  int ReadShort();
  int ReadBlock();
  void SkipBlocks();
  bool ReadColorTable(int count, std::array<uint32_t, 256>& table, const char* which);
  void ReadExtension();
  Step ReadImage();
  void DecodeImageData(size_t pixelCount);
  bool DrawImage();

  std::shared_ptr<GifStream> stream_;
  std::string name_;
  std::string error_;
  int status_ = STATUS_OPEN_ERROR;  // until Read has a stream

  int width_ = 0, height_ = 0, pixelAspect_ = 0;
  bool gctFlag_ = false, lctFlag_ = false;
  int gctSize_ = 0, lctSize_ = 0;
  // Colours as packed RGBA bytes (the canvas's layout); 0 is "leave the pixel".
  std::array<uint32_t, 256> gct_{}, lct_{};
  const uint32_t* act_ = nullptr;
  int bgIndex_ = 0;
  uint32_t bgColor_ = 0, lastBgColor_ = 0;
  int ix_ = 0, iy_ = 0, iw_ = 0, ih_ = 0;
  bool interlace_ = false;
  GifRect lastRect_;
  GifBitmap image_;
  std::array<uint8_t, 256> block_{};
  int blockSize_ = 0;
  bool dataTerminated_ = false;  // the image data's empty sub-block has been read
  int dispose_ = 0, lastDispose_ = 0;
  bool transparency_ = false;
  int transIndex_ = 0;
  int delayCs_ = 0;
  int loopCount_ = 0;
  std::unique_ptr<LzwTables> lzw_;
  std::vector<uint8_t> pixels_;
  size_t decoded_ = 0;  // indices of the current image that came from its data
  uint64_t cursor_ = 0;
  int frameCountReadUntilNow_ = 0;
  bool isDone_ = false;
};

}  // namespace fp::game

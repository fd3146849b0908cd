/*
 * Parses a GIF stream block by block and composes its images onto one canvas. Read takes the
 * header and remembers where the blocks begin; each ReadNextFrame then consumes extensions until
 * it has decoded and drawn one image, or met the trailer and gone back to that point. Extension
 * values are kept in members for the image that follows, and the last image's area and disposal
 * are kept for the next draw. The first fault sticks in status_ and stops all further reading
 * until Read resets it.
 */
#include "game/GifDecoder/GifFrameReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace fp::game {

namespace {

// The bit cast keeps Color32's byte layout, so drawing can store these words straight into the
// canvas. Alpha 255 makes every real colour nonzero, which leaves 0 free to mean "do not draw".
uint32_t Packed(uint8_t r, uint8_t g, uint8_t b) { return std::bit_cast<uint32_t>(Color32{r, g, b, 255}); }

}  // namespace

// Per code: the code it extends, its last index, its first index and its length,
// so a code's string is written straight into the index buffer from its end.
struct GifFrameReader::LzwTables {
  std::array<uint16_t, MaxStackSize> prefix;
  std::array<uint8_t, MaxStackSize> suffix;
  std::array<uint8_t, MaxStackSize> first;
  std::array<uint16_t, MaxStackSize> length;
  // A string that does not fit in what is left of the image is built here first.
  std::array<uint8_t, MaxStackSize + 1> pixelStack;
};

GifFrameReader::GifFrameReader() = default;
GifFrameReader::~GifFrameReader() = default;

void GifFrameReader::Reset() {
  status_ = STATUS_OK;
  error_.clear();
  width_ = height_ = pixelAspect_ = 0;
  gctFlag_ = lctFlag_ = false;
  gctSize_ = lctSize_ = 0;
  gct_.fill(0);
  lct_.fill(0);
  act_ = nullptr;
  bgIndex_ = 0;
  bgColor_ = lastBgColor_ = 0;
  ix_ = iy_ = iw_ = ih_ = 0;
  interlace_ = false;
  lastRect_ = {};
  image_ = GifBitmap();
  blockSize_ = 0;
  dataTerminated_ = false;
  dispose_ = lastDispose_ = 0;
  transparency_ = false;
  transIndex_ = 0;
  delayCs_ = 0;
  loopCount_ = 0;
  cursor_ = 0;
  frameCountReadUntilNow_ = 0;
  isDone_ = false;
}

void GifFrameReader::Fail(std::string fault) {
  // Only the first fault is kept; errors that follow from it would hide the cause.
  if (status_ == STATUS_OK) {
    status_ = STATUS_FORMAT_ERROR;
    error_ = fmt::format("{}: {}", name_, fault);
  }
}

uint8_t GifFrameReader::ReadByte() {
  uint8_t b = 0;
  // A failed read yields 0 and sets the status, so callers can read several fields in a row and
  // check once.
  if (!stream_ || !stream_->ReadByte(b)) {
    Fail(fmt::format("the data ends early, at byte {}", stream_ ? stream_->Position() : 0));
    return 0;
  }
  return b;
}

int GifFrameReader::ReadShort() {
  // Two statements fix the read order, low byte first, which the operands of a single | would not.
  // Bytes 0x2C 0x01 give 300.
  int lo = ReadByte();
  return lo | (ReadByte() << 8);
}

// Returns 0 for the terminator but also when the size byte cannot be read, so callers check
// status_ to tell them apart. A short block returns the bytes it did get, with the fault set.
int GifFrameReader::ReadBlock() {
  blockSize_ = ReadByte();
  if (blockSize_ > 0 && status_ == STATUS_OK) {
    uint64_t at = stream_->Position();
    size_t got = stream_->Read(block_.data(), static_cast<size_t>(blockSize_));
    if (got < static_cast<size_t>(blockSize_)) {
      Fail(fmt::format("a sub-block of {} bytes at byte {} ends after {}", blockSize_, at - 1, got));
      blockSize_ = static_cast<int>(got);
    }
  }
  return blockSize_;
}

void GifFrameReader::SkipBlocks() {
  while (status_ == STATUS_OK && ReadBlock() > 0) {
  }
}

bool GifFrameReader::ReadColorTable(int count, std::array<uint32_t, 256>& table, const char* which) {
  uint8_t rgb[256 * 3];
  size_t need = static_cast<size_t>(count) * 3;
  uint64_t at = stream_->Position();
  size_t got = stream_->Read(rgb, need);
  if (got < need) {
    Fail(fmt::format("the {} colour table of {} entries at byte {} ends after {} of its {} bytes", which, count, at,
                     got, need));
    return false;
  }
  // Entries past count become 0, so an index outside a small table draws nothing instead of a
  // colour from an earlier one.
  table.fill(0);
  for (int i = 0; i < count; ++i) table[i] = Packed(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
  return true;
}

int GifFrameReader::Read(std::shared_ptr<GifStream> stream, std::string name) {
  Reset();
  name_ = std::move(name);
  stream_ = std::move(stream);
  if (!stream_) {
    status_ = STATUS_OPEN_ERROR;
    error_ = fmt::format("{}: cannot be opened", name_);
    return status_;
  }
  uint8_t sig[6] = {};
  size_t got = stream_->Read(sig, 6);
  if (got < 6 || sig[0] != 'G' || sig[1] != 'I' || sig[2] != 'F') {
    Fail(got < 6 ? "the header ends early" : "the data does not start with \"GIF\"");
  } else {
    width_ = ReadShort();
    height_ = ReadShort();
    int packed = ReadByte();
    gctFlag_ = (packed & 0x80) != 0;
    gctSize_ = 2 << (packed & 7);
    bgIndex_ = ReadByte();
    pixelAspect_ = ReadByte();
    // Multiplied in 64 bits, because 65535 x 65535 overflows a 32-bit int.
    if (status_ == STATUS_OK && int64_t{width_} * height_ > kMaxPixels)
      Fail(fmt::format("the picture of {} x {} pixels is larger than the limit of {} pixels", width_, height_,
                       kMaxPixels));
    if (status_ == STATUS_OK && gctFlag_ && ReadColorTable(gctSize_, gct_, "global")) bgColor_ = gct_[bgIndex_];
  }
  if (status_ != STATUS_OK) {
    stream_->Close();
    stream_.reset();
    return status_;
  }
  image_ = GifBitmap(width_, height_);
  // The position just after the header and global table, where every new pass begins.
  cursor_ = stream_->Position();
  return status_;
}

void GifFrameReader::Rewind() {
  if (stream_ && !stream_->Seek(cursor_)) Fail(fmt::format("cannot go back to byte {}", cursor_));
}

GifFrameReader::Step GifFrameReader::ReadNextFrame() {
  // A failed Read leaves no stream, and its status keeps this loop from touching it.
  while (status_ == STATUS_OK) {
    uint64_t at = stream_->Position();
    uint8_t code = 0;
    if (!stream_->ReadByte(code)) {
      Fail(fmt::format("the data ends before the trailer, at byte {}", at));
      break;
    }
    switch (code) {
      case 0x00:
        break;
      case 0x21:
        ReadExtension();
        break;
      case 0x2C:
        return ReadImage();
      case 0x3B:
        isDone_ = true;
        Rewind();
        // The status is checked again because the seek back can itself fail.
        return status_ == STATUS_OK ? Step::Trailer : Step::Failed;
      default:
        Fail(fmt::format("unknown block 0x{:02X} at byte {}", code, at));
        break;
    }
  }
  return Step::Failed;
}

void GifFrameReader::ReadExtension() {
  int label = ReadByte();
  if (status_ != STATUS_OK) return;
  if (label == 0xFF) {
    int n = ReadBlock();
    // When n is 0 the terminator has already been consumed; skipping more blocks would eat the
    // data behind it.
    if (n >= 11 && std::memcmp(block_.data(), "NETSCAPE2.0", 11) == 0) {
      // Looping sub-blocks: id 1 carries the repeat count.
      while (status_ == STATUS_OK && ReadBlock() > 0) {
        // The size check keeps bytes left from an earlier, longer block from being taken as the
        // count.
        if (block_[0] == 1 && blockSize_ >= 3) loopCount_ = block_[1] | (block_[2] << 8);
      }
    } else if (n > 0) {
      SkipBlocks();
    }
  } else if (label == 0xF9) {
    // The size byte says 4; reading it as a sub-block keeps a malformed one from
    // shifting everything after it.
    int n = ReadBlock();
    if (n >= 4) {
      int packed = block_[0];
      // Bits 2 to 4 hold the disposal and bit 0 the transparency flag: 0x09 gives disposal 2 with
      // transparency on. Disposal 0 is treated as 1, which leaves the image in place.
      dispose_ = (packed >> 2) & 7;
      if (dispose_ == 0) dispose_ = 1;
      transparency_ = (packed & 1) != 0;
      delayCs_ = block_[1] | (block_[2] << 8);
      transIndex_ = block_[3];
    }
    if (n > 0) SkipBlocks();
  } else {
    SkipBlocks();
  }
}

GifFrameReader::Step GifFrameReader::ReadImage() {
  // The block's introducer byte is already consumed, so its position is one back.
  uint64_t at = stream_->Position() - 1;
  ix_ = ReadShort();
  iy_ = ReadShort();
  iw_ = ReadShort();
  ih_ = ReadShort();
  int packed = ReadByte();
  lctFlag_ = (packed & 0x80) != 0;
  interlace_ = (packed & 0x40) != 0;
  lctSize_ = 2 << (packed & 7);
  if (status_ != STATUS_OK) return Step::Failed;
  if (int64_t{iw_} * ih_ > kMaxPixels) {
    Fail(fmt::format("the image of {} x {} pixels at byte {} is larger than the limit of {} pixels", iw_, ih_, at,
                     kMaxPixels));
    return Step::Failed;
  }

  if (lctFlag_) {
    if (!ReadColorTable(lctSize_, lct_, "local")) return Step::Failed;
    act_ = lct_.data();
  } else {
    act_ = gctFlag_ ? gct_.data() : nullptr;
    if (bgIndex_ == transIndex_) bgColor_ = 0;
  }
  if (!act_) {
    Fail(fmt::format("the image at byte {} has no colour table", at));
    return Step::Failed;
  }
  // The transparent entry reads 0 for this image only; the global table gets it back.
  uint32_t* table = lctFlag_ ? lct_.data() : gct_.data();
  uint32_t saved = table[transIndex_];
  if (transparency_) table[transIndex_] = 0;

  size_t count = static_cast<size_t>(iw_) * static_cast<size_t>(ih_);
  // The buffer only grows and is not cleared, so indices of earlier images may remain beyond what
  // this one decodes.
  if (pixels_.size() < count) pixels_.resize(count);
  DecodeImageData(count);
  // Decoding can stop before the terminator, once the image is full or at an end code. The
  // remaining sub-blocks are consumed so the stream stands at the next block.
  if (status_ == STATUS_OK && !dataTerminated_) SkipBlocks();
  if (status_ != STATUS_OK) {
    table[transIndex_] = saved;
    return Step::Failed;
  }

  // Counts during the first pass only, and before drawing, so a refused image is counted too.
  if (!isDone_) ++frameCountReadUntilNow_;
  bool drawn = DrawImage();
  table[transIndex_] = saved;
  if (!drawn) return Step::Unsupported;

  // Saved only after a successful draw, since disposal takes effect when the next image is drawn.
  // A refused image leaves the old value, so later ones are refused as well.
  lastDispose_ = dispose_;
  lastRect_ = {ix_, iy_, iw_, ih_};
  lastBgColor_ = bgColor_;
  lctFlag_ = false;
  return Step::Image;
}

void GifFrameReader::DecodeImageData(size_t pixelCount) {
  dataTerminated_ = false;
  uint8_t* out = pixels_.data();
  size_t pi = 0;
  int dataSize = ReadByte();
  // A size of 12 or more would need codes wider than the 12 bits the tables cover. Such an image
  // decodes to no indices and its data is skipped.
  if (status_ == STATUS_OK && dataSize <= 11) {
    if (!lzw_) lzw_ = std::make_unique<LzwTables>();
    LzwTables& t = *lzw_;
    // For a data size of 2, codes 0 to 3 are single indices, 4 clears, 5 ends, and new strings
    // start at 6 with 3-bit codes.
    const int clear = 1 << dataSize;
    const int endOfInformation = clear + 1;
    for (int c = 0; c < clear; ++c) {
      t.prefix[c] = 0;
      t.suffix[c] = static_cast<uint8_t>(c);
      t.first[c] = static_cast<uint8_t>(c);
      t.length[c] = 1;
    }
    int codeSize = dataSize + 1;
    int codeMask = (1 << codeSize) - 1;
    int available = clear + 2;
    int oldCode = -1;
    uint32_t datum = 0;
    int bits = 0;
    int count = 0;
    const uint8_t* in = block_.data();

    while (pi < pixelCount) {
      while (bits < codeSize) {
        if (count == 0) {
          count = ReadBlock();
          if (count <= 0) {
            // A zero count means the terminator was read, unless reading failed; only the first
            // lets ReadImage omit its skip.
            dataTerminated_ = status_ == STATUS_OK;
            goto done;
          }
          in = block_.data();
        }
        // Codes are packed from the low bits up. At most 11 bits are waiting when a byte is added,
        // so 19 is the most datum holds.
        datum |= static_cast<uint32_t>(*in++) << bits;
        bits += 8;
        --count;
      }
      int code = static_cast<int>(datum & static_cast<uint32_t>(codeMask));
      datum >>= codeSize;
      bits -= codeSize;

      // A code equal to available is valid, as it names the string about to be added. A larger one
      // ends the image early without a fault, and the rest counts as index 0.
      if (code > available || code == endOfInformation) break;
      if (code == clear) {
        codeSize = dataSize + 1;
        codeMask = (1 << codeSize) - 1;
        available = clear + 2;
        oldCode = -1;
        continue;
      }
      if (oldCode < 0) {
        // The first code after a clear must name a single index.
        if (code >= clear) break;
        out[pi++] = static_cast<uint8_t>(code);
        oldCode = code;
        continue;
      }
      // Once the table is full (next code 4096) it stays frozen until a clear
      // code: codes keep coming at 12 bits and add nothing.
      if (available < MaxStackSize) {
        // A code not yet in the table stands for the old string plus that string's own first
        // index: after "1 2" it means "1 2 1".
        uint8_t head = code == available ? t.first[oldCode] : t.first[code];
        t.prefix[available] = static_cast<uint16_t>(oldCode);
        t.suffix[available] = head;
        t.first[available] = t.first[oldCode];
        t.length[available] = static_cast<uint16_t>(t.length[oldCode] + 1);
        ++available;
        // Codes widen when the next one no longer fits: at 3 bits, available reaching 8 makes the
        // width 4 and the mask 7 + 8 = 15.
        if ((available & codeMask) == 0 && available < MaxStackSize) {
          ++codeSize;
          codeMask += available;
        }
      }
      oldCode = code;

      // The new entry is stored before this point, so a code that was equal to available now has
      // its length and links.
      size_t len = t.length[code];
      if (len <= pixelCount - pi) {
        uint8_t* p = out + pi + len - 1;
        // Links run from the last index to the first and end at a single-index code. A string of 3
        // at position 10 fills 12, 11, then 10.
        int c = code;
        while (c >= clear) {
          *p-- = t.suffix[c];
          c = t.prefix[c];
        }
        *p = static_cast<uint8_t>(c);
        pi += len;
      } else {
        // The image ends inside this string: write what fits.
        uint8_t* s = t.pixelStack.data() + len - 1;
        int c = code;
        while (c >= clear) {
          *s-- = t.suffix[c];
          c = t.prefix[c];
        }
        *s = static_cast<uint8_t>(c);
        std::memcpy(out + pi, t.pixelStack.data(), pixelCount - pi);
        pi = pixelCount;
      }
    }
  }
done:
  // Tells DrawImage how many leading indices belong to this image.
  decoded_ = pi;
  // Drawing fills whole rows past the data by itself; only the rest of the row the
  // data ended in needs its indices zeroed.
  if (pi < pixelCount) {
    // With rows of 10 and 23 indices decoded, 23 to 29 are zeroed, so nothing from an earlier
    // image shows in that row.
    size_t rowEnd = iw_ > 0 ? std::min(pixelCount, (pi / iw_ + 1) * static_cast<size_t>(iw_)) : pixelCount;
    std::memset(out + pi, 0, rowEnd - pi);
  }
}

bool GifFrameReader::DrawImage() {
  // Tests the previous image's disposal, so an image asking for 3 is itself drawn and the next one
  // is refused. status_ stays OK, which lets reading go on.
  if (lastDispose_ == 3) {
    error_ = fmt::format("{}: Disposal Method: Restore to previous (3)", name_);
    return false;
  }
  if (lastDispose_ == 2) {
    uint32_t fill = transparency_ ? 0u : lastBgColor_;
    // Clipped to the canvas: an area at x 90, 20 wide, on a canvas of 100 clears columns 90 to 99.
    int x0 = std::min(lastRect_.x, width_), x1 = std::min(lastRect_.x + lastRect_.width, width_);
    int y0 = std::min(lastRect_.y, height_), y1 = std::min(lastRect_.y + lastRect_.height, height_);
    for (int y = y0; y < y1; ++y) {
      uint32_t* row = reinterpret_cast<uint32_t*>(image_.row(y));
      std::fill(row + x0, row + x1, fill);
    }
  }

  const int x0 = ix_, x1 = std::min(ix_ + iw_, width_);
  // An image wholly right of the canvas still counts as drawn, so its disposal is recorded.
  if (x0 >= x1) return true;
  const uint32_t* act = act_;
  // Interlaced rows come in four passes: every 8th from 0, every 8th from 4, every
  // 4th from 2, every 2nd from 1. A pass that starts past the image is skipped.
  static constexpr int kPassStart[4] = {0, 4, 2, 1};
  static constexpr int kPassStep[4] = {8, 8, 4, 2};
  int pass = 0;
  int line = 0;
  int step = interlace_ ? kPassStep[0] : 1;
  for (int i = 0; i < ih_; ++i) {
    if (interlace_) {
      // Ten rows arrive as 0, 8, 4, 2, 6, 1, 3, 5, 7, 9. With three rows the second pass has none,
      // so the loop moves on twice.
      while (line >= ih_ && pass < 3) {
        ++pass;
        line = kPassStart[pass];
        step = kPassStep[pass];
      }
    }
    int y = iy_ + line;
    line += step;
    // Skips rather than stops, because a later interlace pass can return to rows inside the
    // canvas.
    if (y >= height_) continue;
    // i counts rows in data order while y is the place on the canvas. Starting afresh for each row
    // also keeps columns clipped on the right from shifting the next one.
    size_t start = static_cast<size_t>(i) * iw_;
    uint32_t* dst = reinterpret_cast<uint32_t*>(image_.row(y));
    if (start >= decoded_) {
      // Past the end of the data every index is 0: one colour, or nothing.
      if (act[0] != 0) std::fill(dst + x0, dst + x1, act[0]);
      continue;
    }
    const uint8_t* src = pixels_.data() + start;
    for (int x = x0; x < x1; ++x) {
      uint32_t c = act[*src++];
      // Zero marks the transparent entry or an index past the table, and the pixel beneath stays.
      if (c != 0) dst[x] = c;
    }
  }
  return true;
}

}  // namespace fp::game

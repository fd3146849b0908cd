#pragma once
// Hand-made GIF bytes for the cases no encoder writes: broken headers and tables,
// images without tables, compressed data that stops early or goes wrong.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace fp::game::test {

class GifBytes {
public:
  GifBytes& Raw(std::initializer_list<int> bytes) {
    for (int b : bytes) b_.push_back(static_cast<uint8_t>(b));
    return *this;
  }
  GifBytes& Text(const std::string& s) {
    b_.insert(b_.end(), s.begin(), s.end());
    return *this;
  }
  GifBytes& Short(int v) { return Raw({v & 0xFF, (v >> 8) & 0xFF}); }
  // "GIF89a", the screen, and a global table of `tableBits` (2 << bits entries,
  // entry i = (i * 10, 100 + i, 200)) when tableBits >= 0.
  GifBytes& Header(int width, int height, int tableBits = 1, int bgIndex = 0) {
    Text("GIF89a").Short(width).Short(height);
    Raw({tableBits >= 0 ? 0x80 | tableBits : 0, bgIndex, 0});
    if (tableBits >= 0)
      for (int i = 0; i < (2 << tableBits); ++i) Raw({i * 10, 100 + i, 200});
    return *this;
  }
  GifBytes& Control(int dispose, int delayCs, int transparent = -1) {
    return Raw({0x21, 0xF9, 4, (dispose << 2) | (transparent >= 0 ? 1 : 0)})
        .Short(delayCs)
        .Raw({transparent >= 0 ? transparent : 0, 0});
  }
  GifBytes& ImageHeader(int x, int y, int w, int h, int flags = 0) {
    return Raw({0x2C}).Short(x).Short(y).Short(w).Short(h).Raw({flags});
  }
  // LZW data: the code size byte, then `codes` packed at the widths given, in
  // sub-blocks, then the empty sub-block when `terminate`.
  GifBytes& Codes(int codeSize, std::initializer_list<std::pair<int, int>> codes, bool terminate = true) {
    std::vector<uint8_t> data;
    uint32_t bits = 0;
    int n = 0;
    for (auto [code, width] : codes) {
      bits |= static_cast<uint32_t>(code) << n;
      n += width;
      while (n >= 8) {
        data.push_back(static_cast<uint8_t>(bits));
        bits >>= 8;
        n -= 8;
      }
    }
    if (n) data.push_back(static_cast<uint8_t>(bits));
    b_.push_back(static_cast<uint8_t>(codeSize));
    if (!data.empty()) {
      b_.push_back(static_cast<uint8_t>(data.size()));
      b_.insert(b_.end(), data.begin(), data.end());
    }
    if (terminate) b_.push_back(0);
    return *this;
  }
  GifBytes& Trailer() { return Raw({0x3B}); }
  std::vector<uint8_t> bytes() const { return b_; }

private:
  std::vector<uint8_t> b_;
};

}  // namespace fp::game::test

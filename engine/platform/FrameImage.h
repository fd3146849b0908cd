#pragma once
// A rendered frame read back into memory: 8-bit RGBA, top row first (the order of
// image files, the reverse of GL's bottom-up rows).

#include <cstdint>
#include <string>
#include <vector>

namespace fp {

struct FrameImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

  // From GL's read-back order (bottom row first); alpha is set opaque, since the
  // window shows the frame opaque whatever blending left in the alpha channel.
  static FrameImage FromBottomUp(int width, int height, const std::uint8_t* rows);

  // Pixel (x, y) counted from the top-left corner.
  const std::uint8_t* At(int x, int y) const { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }

  // Writes the image as a PNG file. False with `error` set when it cannot.
  bool WritePng(const std::string& path, std::string* error) const;
};

}  // namespace fp

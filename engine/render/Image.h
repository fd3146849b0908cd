#pragma once
// CPU pixels: RGBA, 8 bits per channel, rows from the top down (as image files
// store them). Loads PNG and JPEG through stb_image and writes PNG.

#include "engine/core/Color.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fp {

struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  friend bool operator==(const Color32&, const Color32&) = default;
};

class Image {
public:
  Image() = default;
  Image(int width, int height, Color32 fill = {0, 0, 0, 0});

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  // x from the left, y from the top; out-of-range reads give transparent black.
  Color32 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color32 c);
  const uint8_t* data() const { return pixels_.data(); }
  uint8_t* data() { return pixels_.data(); }
  size_t byteSize() const { return pixels_.size(); }
  void FlipVertically();

  // False with `error` set ("<path>: <reason>") when the file cannot be read or decoded.
  bool LoadFile(const std::string& path, std::string* error = nullptr);
  bool LoadMemory(const uint8_t* bytes, size_t size, std::string* error = nullptr);
  bool WritePng(const std::string& path, std::string* error = nullptr) const;

private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
};

inline Color32 ToColor32(const Color& c) {
  auto q = [](float v) { return static_cast<uint8_t>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f); };
  return {q(c.r), q(c.g), q(c.b), q(c.a)};
}
inline Color ToColor(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

}  // namespace fp

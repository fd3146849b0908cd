/*
 * Holds an RGBA pixel buffer and moves it between memory, PNG or JPEG data and PNG files. LoadFile
 * only gathers bytes and leaves checking and decoding to LoadMemory. Width, height and buffer
 * change together, so the buffer stays at width * height * 4 bytes, which the pixel access and
 * WritePng rely on.
 */
#include "engine/render/Image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace fp {

namespace {
// Refuses images whose size would overflow or exhaust memory (64 Mpx).
constexpr int64_t kMaxPixels = int64_t(1) << 26;
}

// A refused size leaves the image 0 x 0 with no pixels, so callers can test empty(). The product
// is taken in 64 bits because two large ints would overflow; 8192 x 8192 is exactly the limit and
// passes.
Image::Image(int width, int height, Color32 fill) {
  if (width <= 0 || height <= 0 || int64_t(width) * height > kMaxPixels) return;
  width_ = width;
  height_ = height;
  pixels_.resize(size_t(width) * size_t(height) * 4);
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = fill.r;
    pixels_[i + 1] = fill.g;
    pixels_[i + 2] = fill.b;
    pixels_[i + 3] = fill.a;
  }
}

Color32 Image::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  // Four bytes per pixel, row by row: in an image 4 wide, (1, 2) starts at byte (2 * 4 + 1) * 4 =
  // 36.
  const uint8_t* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Image::SetPixel(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

void Image::FlipVertically() {
  size_t row = size_t(width_) * 4;
  std::vector<uint8_t> tmp(row);
  // Swaps rows from the outside in. With 5 rows it swaps 0 with 4 and 1 with 3, and row 2 stays
  // put.
  for (int y = 0; y < height_ / 2; ++y) {
    uint8_t* a = &pixels_[size_t(y) * row];
    uint8_t* b = &pixels_[size_t(height_ - 1 - y) * row];
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
}

bool Image::LoadMemory(const uint8_t* bytes, size_t size, std::string* error) {
  // stb takes the length as an int, so a larger size must be stopped before the casts below.
  if (!bytes || size == 0 || size > size_t(std::numeric_limits<int>::max())) {
    if (error) *error = "no image data";
    return false;
  }
  int w = 0, h = 0, n = 0;
  // Reads just the header, so an oversized image is turned away before the decoder allocates its
  // pixels.
  if (!stbi_info_from_memory(bytes, static_cast<int>(size), &w, &h, &n)) {
    if (error) *error = std::string("not a PNG or JPEG image (") + stbi_failure_reason() + ")";
    return false;
  }
  if (w <= 0 || h <= 0 || int64_t(w) * h > kMaxPixels) {
    if (error) *error = "image of " + std::to_string(w) + " x " + std::to_string(h) + " pixels is too large";
    return false;
  }
  // The final 4 asks for RGBA whatever the file holds; n receives the file's own channel count and
  // isn't used.
  stbi_uc* data = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &n, 4);
  if (!data) {
    if (error) *error = std::string("cannot decode the image (") + stbi_failure_reason() + ")";
    return false;
  }
  // Members change only after decoding succeeds, so a failed load keeps the earlier picture.
  width_ = w;
  height_ = h;
  pixels_.assign(data, data + size_t(w) * size_t(h) * 4);
  stbi_image_free(data);
  return true;
}

bool Image::LoadFile(const std::string& path, std::string* error) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    if (error) *error = path + ": file not found";
    return false;
  }
  std::vector<uint8_t> bytes;
  uint8_t buf[1 << 16];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
  std::fclose(f);
  // A local string collects the reason, since the caller's error may be null and the path has to
  // go in front.
  std::string why;
  if (!LoadMemory(bytes.data(), bytes.size(), &why)) {
    if (error) *error = path + ": " + why;
    return false;
  }
  return true;
}

bool Image::WritePng(const std::string& path, std::string* error) const {
  if (empty()) {
    if (error) *error = path + ": the image is empty";
    return false;
  }
  if (!stbi_write_png(path.c_str(), width_, height_, 4, pixels_.data(), width_ * 4)) {
    if (error) *error = path + ": cannot write the PNG file";
    return false;
  }
  return true;
}

}  // namespace fp

/*
 * Turns a bottom-up pixel read-back into a top-down opaque image and saves it as a PNG. Encoding
 * and writing are separate steps, and each way of failing ends in a message that starts with the
 * path.
 */
#include "engine/platform/FrameImage.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace fp {

FrameImage FrameImage::FromBottomUp(int width, int height, const std::uint8_t* rows) {
  FrameImage img;
  img.width = width;
  img.height = height;
  const size_t stride = size_t(width) * 4;
  img.rgba.resize(stride * size_t(height));
  // Rows swap ends: with height 3, output row 0 comes from source row 2 and row 2 from source row
  // 0.
  for (int y = 0; y < height; ++y)
    std::memcpy(&img.rgba[size_t(y) * stride], rows + size_t(height - 1 - y) * stride, stride);
  for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
  return img;
}

namespace {
// The encoder may hand over its output in several pieces, so each one is added at the end of the
// vector passed as context.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

bool FrameImage::WritePng(const std::string& path, std::string* error) const {
  auto fail = [&](std::string why) {
    if (error) *error = path + ": " + why;
    return false;
  };
  if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4)
    return fail("the image is empty");
  // Encoded in memory first, so a failing disk is reported with its reason.
  std::vector<std::uint8_t> png;
  if (!stbi_write_png_to_func(AppendBytes, &png, width, height, 4, rgba.data(), width * 4))
    return fail("the PNG encoder failed");
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return fail(std::string("cannot open the file for writing: ") + std::strerror(errno));
  out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  // Closing flushes what the stream still buffers, so a write that fails only then is caught by
  // the check below.
  out.close();
  if (!out) return fail(std::string("writing failed: ") + std::strerror(errno));
  return true;
}

}  // namespace fp

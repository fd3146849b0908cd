// flagpeak-gif-frames FILE.gif: decodes one pass of an animation the way the game
// does and prints one JSON object per line for every frame drawn:
//   {"frame": 0, "rect": [x, y, w, h], "delay_cs": 10, "disposal": 1,
//    "transparent_index": -1, "canvas_sha256": "..."}
// `disposal` is the method the frame leaves for the next one (0 already read as 1),
// `transparent_index` -1 when the frame has no transparent colour, and the hash is
// over the whole canvas after the frame is drawn, as RGBA bytes, top row first (the
// canvas starts as all zero bytes). A fault prints {"error": "..."} and exits 1;
// a file read to its trailer exits 0.
//
// Memory is bounded by the decoder's size limits. Time is bounded by a budget of
// canvas bytes hashed (kCanvasBudget, some seconds of work): each frame costs its
// whole canvas, so a small file of many empty frames over a large screen would
// otherwise run for minutes. Past the budget the tool stops with an error.

#include "game/GifDecoder/GifFrameReader.h"
#include "game/GifDecoder/GifMemoryStream.h"

#include <nettle/sha2.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using fp::game::GifFrameReader;

// 4 GiB: 256 frames of the largest screen, 500 of 1920 x 1080, 8,000 of 480 x 270.
constexpr uint64_t kCanvasBudget = uint64_t{4} << 30;

std::string Sha256Hex(const uint8_t* data, size_t size) {
  sha256_ctx ctx;
  sha256_init(&ctx);
  sha256_update(&ctx, size, data);
  uint8_t digest[SHA256_DIGEST_SIZE];
  sha256_digest(&ctx, SHA256_DIGEST_SIZE, digest);
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (uint8_t b : digest) {
    out += hex[b >> 4];
    out += hex[b & 15];
  }
  return out;
}

int Fail(const std::string& message) {
  nlohmann::ordered_json j;
  j["error"] = message;
  std::cout << j.dump() << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: flagpeak-gif-frames FILE.gif\n");
    return 2;
  }
  std::string path = argv[1];
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(path + ": cannot be opened");
  auto bytes = std::make_shared<std::vector<uint8_t>>(std::istreambuf_iterator<char>(in),
                                                       std::istreambuf_iterator<char>());
  GifFrameReader reader;
  if (reader.Read(std::make_shared<fp::game::GifMemoryStream>(bytes), path) != GifFrameReader::STATUS_OK)
    return Fail(reader.error());

  uint64_t hashed = 0;
  for (int frame = 0;; ++frame) {
    switch (reader.ReadNextFrame()) {
      case GifFrameReader::Step::Image: {
        hashed += reader.image().byteSize();
        if (hashed > kCanvasBudget)
          return Fail(path + ": stopped at frame " + std::to_string(frame) + ": more than " +
                      std::to_string(kCanvasBudget >> 30) + " GiB of canvas to hash");
        fp::game::GifRect r = reader.imageRect();
        nlohmann::ordered_json j;
        j["frame"] = frame;
        j["rect"] = {r.x, r.y, r.width, r.height};
        j["delay_cs"] = reader.delayCentiseconds();
        j["disposal"] = reader.dispose();
        j["transparent_index"] = reader.transparency() ? reader.transIndex() : -1;
        j["canvas_sha256"] = Sha256Hex(reader.image().bytes(), reader.image().byteSize());
        std::cout << j.dump() << "\n";
        break;
      }
      case GifFrameReader::Step::Trailer:
        return 0;
      case GifFrameReader::Step::Unsupported:
      case GifFrameReader::Step::Failed:
        return Fail(reader.error());
    }
  }
}

#pragma once
// The test peer: giflib parses the file and decompresses every image (DGifSlurp);
// the frames are then composed here, pixel by pixel, under the game's animation
// rules, so a decoder fault shows up as a frame that differs from this one.

#include "game/GifDecoder/GifFrameReader.h"

#include <optional>
#include <string>
#include <vector>

namespace fp::game::test {

struct PeerFrame {
  GifRect rect;
  int delayCs = 0;
  int disposal = 0;
  int transparentIndex = -1;
  bool unsupported = false;  // the frame before asked for disposal 3: not drawn
  std::vector<uint8_t> canvas;  // RGBA, top row first
};

struct PeerAnimation {
  int width = 0, height = 0;
  std::vector<PeerFrame> frames;
};

// The frames of `passes` passes through the file; nothing when giflib refuses it.
std::optional<PeerAnimation> PeerFrames(const std::vector<uint8_t>& bytes, int passes = 1);

std::string TestDataDir();
std::vector<uint8_t> ReadFileBytes(const std::string& path);
std::vector<uint8_t> CorpusFile(const std::string& name);
// The canvas of a reader as bytes.
std::vector<uint8_t> CanvasBytes(const GifFrameReader& reader);

}  // namespace fp::game::test

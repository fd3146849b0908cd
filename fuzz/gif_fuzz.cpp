// libFuzzer target: the GIF frame reader, as pictures downloaded or shipped reach it.
//
// Any bytes are read without a fault, in bounded memory, and the reader's promises
// hold: the canvas keeps the logical screen's size, a fault is a format error with a
// message naming the data, nothing is read once reading has stopped, and a second
// pass after the trailer starts again at the first frame.

#include "game/GifDecoder/GifFrameReader.h"
#include "game/GifDecoder/GifMemoryStream.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

using fp::game::GifFrameReader;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GifFrameReader reader;
  auto stream = std::make_shared<fp::game::GifMemoryStream>(data, size);
  if (reader.Read(stream, "fuzz.gif") != GifFrameReader::STATUS_OK) {
    if (reader.status() != GifFrameReader::STATUS_FORMAT_ERROR || reader.error().rfind("fuzz.gif: ", 0) != 0)
      std::abort();
    return 0;
  }
  const int w = reader.Width(), h = reader.Height();
  if (int64_t{w} * h > GifFrameReader::kMaxPixels) std::abort();

  int trailers = 0;
  // Every step consumes bytes or ends the pass, so two passes end by themselves;
  // the step cap only guards this harness against a reader that stops consuming.
  for (size_t steps = 0; steps <= 2 * size + 4 && trailers < 2; ++steps) {
    GifFrameReader::Step step = reader.ReadNextFrame();
    if (reader.image().width() != w || reader.image().height() != h) std::abort();
    if (step == GifFrameReader::Step::Trailer) {
      ++trailers;
      if (stream->Position() != reader.cursor()) std::abort();
    } else if (step == GifFrameReader::Step::Failed) {
      if (!reader.Error() || reader.error().rfind("fuzz.gif: ", 0) != 0) std::abort();
      if (reader.ReadNextFrame() != GifFrameReader::Step::Failed) std::abort();
      return 0;
    }
  }
  if (trailers < 2) std::abort();
  return 0;
}

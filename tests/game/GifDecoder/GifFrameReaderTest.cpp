#include "game/GifDecoder/GifFrameReader.h"
#include "game/GifDecoder/GifMemoryStream.h"
#include "tests/game/GifDecoder/GifBytes.h"
#include "tests/game/GifDecoder/GifPeer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace fp::game::test {
namespace {

using Step = GifFrameReader::Step;

std::shared_ptr<GifStream> Over(const std::vector<uint8_t>& bytes) {
  return std::make_shared<GifMemoryStream>(std::make_shared<const std::vector<uint8_t>>(bytes));
}

Color32 Pixel(const GifFrameReader& r, int x, int y) { return r.image().GetPixel(x, y); }

// Entry i of GifBytes' global table.
Color32 Entry(int i) { return {static_cast<uint8_t>(i * 10), static_cast<uint8_t>(100 + i), 200, 255}; }

// Every corpus file giflib reads, two passes through it, frame by frame: the same
// rectangles, delays, disposals, transparent indices and canvases.
TEST(GifFrameReader, FramesMatchGiflibFrameByFrame) {
  const char* files[] = {"basic.gif",          "transparent.gif",      "local_tables.gif",
                         "local_only.gif",     "disposal.gif",         "background_transparent.gif",
                         "disposal3.gif",      "interlaced.gif",       "no_control.gif",
                         "clipped.gif",        "gif87a.gif",           "deferred_clear.gif",
                         "table_reset.gif",    "extensions.gif",       "magick_optimized.gif",
                         "magick_interlaced.gif", "magick_background.gif", "magick_previous.gif"};
  for (const char* name : files) {
    SCOPED_TRACE(name);
    std::vector<uint8_t> bytes = CorpusFile(name);
    std::optional<PeerAnimation> peer = PeerFrames(bytes, 2);
    ASSERT_TRUE(peer) << "giflib refused the file";
    GifFrameReader reader;
    ASSERT_EQ(reader.Read(Over(bytes), name), GifFrameReader::STATUS_OK) << reader.error();
    ASSERT_EQ(reader.Width(), peer->width);
    ASSERT_EQ(reader.Height(), peer->height);
    size_t imagesInFile = 0;
    for (size_t i = 0; i < peer->frames.size(); ++i) {
      SCOPED_TRACE("frame " + std::to_string(i));
      const PeerFrame& want = peer->frames[i];
      Step step = reader.ReadNextFrame();
      if (step == Step::Trailer) {
        imagesInFile = i;
        step = reader.ReadNextFrame();  // the second pass
      }
      if (want.unsupported) {
        EXPECT_EQ(step, Step::Unsupported);
        EXPECT_NE(reader.error().find("Disposal Method: Restore to previous (3)"), std::string::npos);
        EXPECT_EQ(reader.status(), GifFrameReader::STATUS_OK);
        break;
      }
      ASSERT_EQ(step, Step::Image) << reader.error();
      EXPECT_EQ(reader.imageRect(), want.rect);
      EXPECT_EQ(reader.delayCentiseconds(), want.delayCs);
      EXPECT_EQ(reader.dispose(), want.disposal);
      EXPECT_EQ(reader.transparency() ? reader.transIndex() : -1, want.transparentIndex);
      ASSERT_EQ(CanvasBytes(reader), want.canvas);
    }
    if (!peer->frames.back().unsupported) {
      EXPECT_EQ(reader.ReadNextFrame(), Step::Trailer);
      EXPECT_TRUE(reader.IsDone());
      // Counting stopped after the first pass.
      EXPECT_EQ(static_cast<size_t>(reader.FrameCountReadUntilNow()), imagesInFile);
    }
  }
}

TEST(GifFrameReader, InterlacedRowsLandOnTheirRowsWhateverTheHeight) {
  // Row y of each image has colour index y (frame 0: 10 rows) or 10 + y (frames
  // 1-5: heights 1 to 5, two columns each, from column 0, 2, 4, ...).
  std::vector<uint8_t> bytes = CorpusFile("interlaced.gif");
  GifFrameReader reader;
  ASSERT_EQ(reader.Read(Over(bytes)), GifFrameReader::STATUS_OK);
  // Colour i of the table is (i * 16, 255 - i * 16, ...).
  ASSERT_EQ(reader.ReadNextFrame(), Step::Image);
  for (int y = 0; y < 10; ++y) EXPECT_EQ(Pixel(reader, 3, y).r, y * 16) << "row " << y;
  for (int h = 1; h <= 5; ++h) {
    ASSERT_EQ(reader.ReadNextFrame(), Step::Image);
    for (int r = 0; r < h; ++r) {
      Color32 c = Pixel(reader, 2 * (h - 1), 10 + r);
      EXPECT_EQ(c.r, (10 + r) * 16) << "height " << h << " row " << r;
    }
  }
}

TEST(GifFrameReader, FullCodeTableKeepsDecodingUntilAClearCode) {
  // The same noise, once coded with a clear code whenever the table fills and once
  // with the table left full and frozen to the end of the image.
  GifFrameReader frozen, reset;
  ASSERT_EQ(frozen.Read(Over(CorpusFile("deferred_clear.gif"))), GifFrameReader::STATUS_OK);
  ASSERT_EQ(reset.Read(Over(CorpusFile("table_reset.gif"))), GifFrameReader::STATUS_OK);
  ASSERT_EQ(frozen.ReadNextFrame(), Step::Image);
  ASSERT_EQ(reset.ReadNextFrame(), Step::Image);
  EXPECT_EQ(CanvasBytes(frozen), CanvasBytes(reset));
  // And the image after it is read from the right place.
  EXPECT_EQ(frozen.ReadNextFrame(), Step::Image);
  EXPECT_EQ(frozen.ReadNextFrame(), Step::Trailer);
}

TEST(GifFrameReader, HeaderValuesAndLooping) {
  std::vector<uint8_t> bytes = CorpusFile("basic.gif");
  GifFrameReader reader;
  ASSERT_EQ(reader.Read(Over(bytes)), GifFrameReader::STATUS_OK);
  EXPECT_EQ(reader.Width(), 16);
  EXPECT_EQ(reader.Height(), 12);
  EXPECT_EQ(reader.LoopCount(), 0) << "the looping block comes with the first frame";
  for (int i = 0; i < 3; ++i) ASSERT_EQ(reader.ReadNextFrame(), Step::Image);
  EXPECT_EQ(reader.LoopCount(), 3);
  std::vector<uint8_t> last = CanvasBytes(reader);
  EXPECT_FALSE(reader.IsDone());
  // The trailer draws nothing and goes back to the first frame.
  ASSERT_EQ(reader.ReadNextFrame(), Step::Trailer);
  EXPECT_TRUE(reader.IsDone());
  EXPECT_EQ(CanvasBytes(reader), last);
  ASSERT_EQ(reader.ReadNextFrame(), Step::Image);
  EXPECT_EQ(reader.delayCentiseconds(), 5);
  // Rewinding mid-pass also starts again at the first frame.
  ASSERT_EQ(reader.ReadNextFrame(), Step::Image);
  reader.Rewind();
  ASSERT_EQ(reader.ReadNextFrame(), Step::Image);
  EXPECT_EQ(reader.delayCentiseconds(), 5);
  EXPECT_EQ(reader.FrameCountReadUntilNow(), 3);

  // Zero bytes between blocks are stepped over.
  GifFrameReader zeros;
  ASSERT_EQ(zeros.Read(Over(CorpusFile("stray_zeros.gif"))), GifFrameReader::STATUS_OK);
  EXPECT_EQ(zeros.ReadNextFrame(), Step::Image);
  EXPECT_EQ(zeros.delayCentiseconds(), 1);
  EXPECT_EQ(zeros.ReadNextFrame(), Step::Trailer);
}

// A file cut anywhere gives the frames that were whole before the cut, the same
// as in the whole file, then a format error; never a frame drawn from half its data.
TEST(GifFrameReader, TruncatedFilesGiveTheWholeFramesThenAFormatError) {
  for (const char* name : {"basic.gif", "magick_optimized.gif", "deferred_clear.gif", "interlaced.gif"}) {
    SCOPED_TRACE(name);
    std::vector<uint8_t> bytes = CorpusFile(name);
    std::vector<std::vector<uint8_t>> canvases;
    std::vector<uint64_t> ends;  // where each frame's data ended
    {
      auto stream = Over(bytes);
      GifFrameReader whole;
      ASSERT_EQ(whole.Read(stream), GifFrameReader::STATUS_OK);
      while (whole.ReadNextFrame() == Step::Image) {
        canvases.push_back(CanvasBytes(whole));
        ends.push_back(stream->Position());
      }
      ASSERT_TRUE(whole.IsDone());
    }
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
      std::vector<uint8_t> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
      GifFrameReader reader;
      if (reader.Read(Over(part), "cut.gif") != GifFrameReader::STATUS_OK) {
        ASSERT_EQ(reader.status(), GifFrameReader::STATUS_FORMAT_ERROR);
        ASSERT_EQ(reader.error().rfind("cut.gif: ", 0), 0u) << reader.error();
        continue;
      }
      size_t whole = std::count_if(ends.begin(), ends.end(), [&](uint64_t e) { return e <= cut; });
      size_t n = 0;
      Step step;
      while ((step = reader.ReadNextFrame()) == Step::Image) {
        ASSERT_LT(n, canvases.size());
        ASSERT_EQ(CanvasBytes(reader), canvases[n]) << "cut at " << cut << ", frame " << n;
        ++n;
      }
      ASSERT_EQ(step, Step::Failed) << "cut at " << cut;
      ASSERT_EQ(reader.status(), GifFrameReader::STATUS_FORMAT_ERROR);
      ASSERT_EQ(n, whole) << "cut at " << cut;
    }
  }
}

struct FaultCase {
  const char* what;
  std::vector<uint8_t> bytes;
  bool headerFails;
  int framesBefore;
  const char* fault;
};

TEST(GifFrameReader, FaultsAreFormatErrorsNamingTheFault) {
  const FaultCase cases[] = {
      {"not a GIF", GifBytes().Text("PNG89a").Short(4).Short(4).Raw({0, 0, 0}).bytes(), true, 0,
       "does not start with \"GIF\""},
      {"header cut", GifBytes().Text("GIF89a").Short(4).bytes(), true, 0, "ends early"},
      {"global table cut", GifBytes().Text("GIF89a").Short(4).Short(4).Raw({0x87, 0, 0, 1, 2, 3}).bytes(), true, 0,
       "global colour table of 256 entries"},
      {"screen over the limit", GifBytes().Header(4096, 2048).bytes(), true, 0, "larger than the limit"},
      {"image over the limit", GifBytes().Header(8, 8).ImageHeader(0, 0, 3000, 3000).Codes(2, {{4, 3}}).bytes(),
       false, 0, "larger than the limit"},
      {"unknown block", GifBytes().Header(4, 4).Raw({0x99}).bytes(), false, 0, "unknown block 0x99"},
      {"no colour table", GifBytes().Header(4, 4, -1).ImageHeader(0, 0, 1, 1).Codes(2, {{4, 3}, {1, 3}, {5, 3}}).bytes(),
       false, 0, "no colour table"},
      {"local table cut", GifBytes().Header(4, 4).ImageHeader(0, 0, 1, 1, 0x82).Raw({1, 2, 3}).bytes(), false, 0,
       "local colour table of 8 entries"},
      {"sub-block cut",
       GifBytes().Header(4, 4).ImageHeader(0, 0, 2, 2).Raw({2, 200, 1, 2, 3}).bytes(), false, 0, "sub-block of 200"},
      {"no trailer", GifBytes().Header(4, 4).ImageHeader(0, 0, 1, 1).Codes(2, {{4, 3}, {1, 3}, {5, 3}}).bytes(),
       false, 1, "ends before the trailer"},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.what);
    GifFrameReader reader;
    int status = reader.Read(Over(c.bytes), "bad.gif");
    if (c.headerFails) {
      EXPECT_EQ(status, GifFrameReader::STATUS_FORMAT_ERROR);
    } else {
      ASSERT_EQ(status, GifFrameReader::STATUS_OK) << reader.error();
      for (int i = 0; i < c.framesBefore; ++i) ASSERT_EQ(reader.ReadNextFrame(), Step::Image);
      EXPECT_EQ(reader.ReadNextFrame(), Step::Failed);
      EXPECT_EQ(reader.status(), GifFrameReader::STATUS_FORMAT_ERROR);
      // Once failed, reading stays stopped.
      EXPECT_EQ(reader.ReadNextFrame(), Step::Failed);
    }
    EXPECT_NE(reader.error().find(c.fault), std::string::npos) << reader.error();
    EXPECT_EQ(reader.error().rfind("bad.gif: ", 0), 0u) << reader.error();
  }
  GifFrameReader none;
  EXPECT_EQ(none.Read(nullptr, "gone.gif"), GifFrameReader::STATUS_OPEN_ERROR);
  EXPECT_EQ(none.ReadNextFrame(), Step::Failed);
}

// Compressed data that stops or goes wrong leaves the rest of the image at index
// 0, and the blocks after the image are still read in their place.
TEST(GifFrameReader, BrokenImageDataFillsTheRestWithIndexZero) {
  // A 4 x 1 image with a 4-colour table (code size 2: clear 4, end 5, width 3).
  struct Case {
    const char* what;
    GifBytes data;
    int indices[4];
  };
  const Case cases[] = {
      {"whole", GifBytes().Codes(2, {{4, 3}, {1, 3}, {2, 3}, {3, 3}, {1, 4}, {5, 4}}), {1, 2, 3, 1}},
      {"end code early", GifBytes().Codes(2, {{4, 3}, {1, 3}, {2, 3}, {5, 3}}), {1, 2, 0, 0}},
      {"data ends early", GifBytes().Codes(2, {{4, 3}, {3, 3}}), {3, 0, 0, 0}},
      {"code past the table", GifBytes().Codes(2, {{4, 3}, {2, 3}, {7, 3}, {1, 3}}), {2, 0, 0, 0}},
      {"first code names no string", GifBytes().Codes(2, {{4, 3}, {6, 3}, {1, 3}}), {0, 0, 0, 0}},
      {"code size too large", GifBytes().Raw({12, 2, 0xFF, 0xFF, 0}), {0, 0, 0, 0}},
      {"a repeat of the last string", GifBytes().Codes(2, {{4, 3}, {2, 3}, {6, 3}, {3, 3}, {5, 3}}), {2, 2, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GifBytes file;
    file.Header(4, 2).ImageHeader(0, 0, 4, 1);
    std::vector<uint8_t> data = c.data.bytes();
    std::vector<uint8_t> bytes = file.bytes();
    bytes.insert(bytes.end(), data.begin(), data.end());
    // A second image below, drawn from whole data: index 3 over the row.
    std::vector<uint8_t> next =
        GifBytes().ImageHeader(0, 1, 4, 1).Codes(2, {{4, 3}, {3, 3}, {3, 3}, {3, 3}, {3, 4}, {5, 4}}).Trailer().bytes();
    bytes.insert(bytes.end(), next.begin(), next.end());

    GifFrameReader reader;
    ASSERT_EQ(reader.Read(Over(bytes)), GifFrameReader::STATUS_OK);
    ASSERT_EQ(reader.ReadNextFrame(), Step::Image) << reader.error();
    for (int x = 0; x < 4; ++x) EXPECT_EQ(Pixel(reader, x, 0), Entry(c.indices[x])) << "x " << x;
    ASSERT_EQ(reader.ReadNextFrame(), Step::Image) << reader.error();
    for (int x = 0; x < 4; ++x) EXPECT_EQ(Pixel(reader, x, 1), Entry(3));
    EXPECT_EQ(reader.ReadNextFrame(), Step::Trailer);
  }
}

TEST(GifFrameReader, DataEndingMidImageLeavesNothingOfTheImageBefore) {
  // Two 3 x 2 images on one spot: the first all index 3, the second only one index
  // (1) before its end code. The second shows 1 then index 0 everywhere: none of
  // the first image's indices survive in the row the data ended in or below.
  std::vector<uint8_t> bytes =
      GifBytes()
          .Header(3, 2)
          .ImageHeader(0, 0, 3, 2)
          .Codes(2, {{4, 3}, {3, 3}, {3, 3}, {3, 3}, {3, 4}, {3, 4}, {3, 4}, {5, 4}})
          .ImageHeader(0, 0, 3, 2)
          .Codes(2, {{4, 3}, {1, 3}, {5, 3}})
          .Trailer()
          .bytes();
  GifFrameReader reader;
  ASSERT_EQ(reader.Read(Over(bytes)), GifFrameReader::STATUS_OK);
  ASSERT_EQ(reader.ReadNextFrame(), Step::Image);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) ASSERT_EQ(Pixel(reader, x, y), Entry(3));
  ASSERT_EQ(reader.ReadNextFrame(), Step::Image);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(Pixel(reader, x, y), Entry(x == 0 && y == 0 ? 1 : 0)) << x << "," << y;
}

TEST(GifFrameReader, DisposalFillsUseTheFrameBeforesBackground) {
  // Background index 1. Frame 0 paints the canvas with index 2 and asks for
  // disposal 2; frame 1 (no transparency) is one pixel at 3,3: the fill of frame
  // 0's rect is its background colour. Frame 2 asks for disposal 2 with a
  // transparent colour and frame 3 has one too: that fill is transparent black.
  std::vector<uint8_t> bytes = GifBytes()
                                   .Header(4, 4, 1, 1)
                                   .Control(2, 1)
                                   .ImageHeader(0, 0, 4, 4)
                                   .Codes(2, {{4, 3}, {2, 3}, {6, 3}, {7, 3}, {8, 4}, {9, 4}, {2, 4}, {5, 4}})
                                   .Control(0, 1)
                                   .ImageHeader(3, 3, 1, 1)
                                   .Codes(2, {{4, 3}, {3, 3}, {5, 3}})
                                   .Control(2, 1, 0)
                                   .ImageHeader(0, 0, 2, 2)
                                   .Codes(2, {{4, 3}, {3, 3}, {3, 3}, {3, 3}, {3, 4}, {5, 4}})
                                   .Control(1, 1, 0)
                                   .ImageHeader(3, 0, 1, 1)
                                   .Codes(2, {{4, 3}, {0, 3}, {5, 3}})
                                   .Trailer()
                                   .bytes();
  GifFrameReader reader;
  ASSERT_EQ(reader.Read(Over(bytes)), GifFrameReader::STATUS_OK);
  ASSERT_EQ(reader.ReadNextFrame(), Step::Image) << reader.error();
  EXPECT_EQ(Pixel(reader, 2, 2), Entry(2));
  ASSERT_EQ(reader.ReadNextFrame(), Step::Image);
  EXPECT_EQ(Pixel(reader, 0, 0), Entry(1));
  EXPECT_EQ(Pixel(reader, 3, 3), Entry(3));
  EXPECT_EQ(reader.dispose(), 1) << "disposal bits 0 read as 1";
  ASSERT_EQ(reader.ReadNextFrame(), Step::Image);
  EXPECT_EQ(Pixel(reader, 1, 1), Entry(3));
  EXPECT_EQ(reader.dispose(), 2);
  ASSERT_EQ(reader.ReadNextFrame(), Step::Image);
  EXPECT_EQ(Pixel(reader, 0, 0), (Color32{0, 0, 0, 0}));
  EXPECT_EQ(Pixel(reader, 1, 1), (Color32{0, 0, 0, 0}));
  EXPECT_EQ(Pixel(reader, 2, 2), Entry(1));
  // Index 0 is the transparent one: the pixel at 3,0 keeps the background fill.
  EXPECT_EQ(Pixel(reader, 3, 0), Entry(1));
}

}  // namespace
}  // namespace fp::game::test

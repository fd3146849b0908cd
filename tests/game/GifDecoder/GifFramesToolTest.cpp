// flagpeak-gif-frames run as a program: its lines against the giflib peer's frames.

#include "tests/game/GifDecoder/GifPeer.h"

#include <gtest/gtest.h>
#include <nettle/sha2.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fp::game::test {
namespace {

// The exit code stays -1 when popen fails or the command does not exit normally, so such a run
// matches neither the 0 nor the 1 the tests expect.
struct ToolRun {
  int exitCode = -1;
  std::vector<nlohmann::json> lines;
};

// The path goes between single quotes in the shell command, so it must not contain one itself.
// Only standard output is collected, and each line of it has to be JSON.
ToolRun RunTool(const std::string& file) {
  ToolRun run;
  std::string cmd = std::string("'") + FLAGPEAK_GIF_FRAMES + "' '" + file + "' 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return run;
  std::string out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  // The pipe is read to its end first, because closing it early could stop a program that is still
  // writing. pclose returns a wait status, so the exit code has to be extracted from it.
  int status = pclose(p);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  size_t start = 0;
  while (start < out.size()) {
    size_t end = out.find('\n', start);
    // A last line without a line feed still counts: end becomes the size, start moves one past it
    // and the loop stops.
    if (end == std::string::npos) end = out.size();
    // parse throws on anything that is not JSON, an empty line included, which fails the calling
    // test.
    run.lines.push_back(nlohmann::json::parse(out.substr(start, end - start)));
    start = end + 1;
  }
  return run;
}

std::string Sha256Hex(const std::vector<uint8_t>& data) {
  sha256_ctx ctx;
  sha256_init(&ctx);
  sha256_update(&ctx, data.size(), data.data());
  uint8_t digest[SHA256_DIGEST_SIZE];
  sha256_digest(&ctx, SHA256_DIGEST_SIZE, digest);
  // 32 digest bytes give 64 digits plus a closing NUL. Each snprintf writes two digits and a NUL,
  // which the next call overwrites.
  char hex[2 * SHA256_DIGEST_SIZE + 1];
  for (int i = 0; i < SHA256_DIGEST_SIZE; ++i) std::snprintf(hex + 2 * i, 3, "%02x", digest[i]);
  return hex;
}

std::string WriteTemp(const std::string& name, const std::vector<uint8_t>& bytes) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running at the same time apart, while files written by one
  // process share a directory.
  fs::path dir = fs::temp_directory_path() / ("flagpeak-gif-tool-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string path = (dir / name).string();
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the tool opens it.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
  return path;
}

void ExpectFrameLine(const nlohmann::json& line, int index, const PeerFrame& want) {
  EXPECT_EQ(line.at("frame"), index);
  EXPECT_EQ(line.at("rect"), nlohmann::json::array({want.rect.x, want.rect.y, want.rect.width, want.rect.height}));
  EXPECT_EQ(line.at("delay_cs"), want.delayCs);
  EXPECT_EQ(line.at("disposal"), want.disposal);
  EXPECT_EQ(line.at("transparent_index"), want.transparentIndex);
  EXPECT_EQ(line.at("canvas_sha256"), Sha256Hex(want.canvas));
}

TEST(GifFramesTool, PrintsEveryFrameOfAWholeFileAndExitsZero) {
  for (const char* name : {"magick_optimized.gif", "disposal.gif", "interlaced.gif"}) {
    SCOPED_TRACE(name);
    std::string path = TestDataDir() + "/gif/" + name;
    std::optional<PeerAnimation> peer = PeerFrames(ReadFileBytes(path));
    ASSERT_TRUE(peer);
    ToolRun run = RunTool(path);
    EXPECT_EQ(run.exitCode, 0);
    // Equal counts also show that the end of the file adds no line of its own.
    ASSERT_EQ(run.lines.size(), peer->frames.size());
    for (size_t i = 0; i < run.lines.size(); ++i) ExpectFrameLine(run.lines[i], static_cast<int>(i), peer->frames[i]);
  }
}

TEST(GifFramesTool, FaultsEndWithAnErrorLineAndExitOne) {
  std::vector<uint8_t> whole = CorpusFile("basic.gif");
  std::optional<PeerAnimation> peer = PeerFrames(whole);
  ASSERT_TRUE(peer);
  struct Case {
    const char* what;
    std::string path;
    size_t framesBefore;
    const char* fault;
  };
  // basic.gif has three frames. Losing 30 bytes damages the third, so two frame lines are expected
  // before the error.
  std::vector<uint8_t> cut(whole.begin(), whole.end() - 30);
  const Case cases[] = {
      {"truncated", WriteTemp("cut.gif", cut), 2, "cut.gif: "},
      {"no trailer", WriteTemp("open.gif", {whole.begin(), whole.end() - 1}), 3, "ends before the trailer"},
      {"not a GIF", WriteTemp("text.gif", {'h', 'e', 'l', 'l', 'o'}), 0, "header ends early"},
      {"no such file", "/nonexistent/anim.gif", 0, "cannot be opened"},
      {"disposal 3", TestDataDir() + "/gif/disposal3.gif", 2, "Disposal Method: Restore to previous (3)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ToolRun run = RunTool(c.path);
    EXPECT_EQ(run.exitCode, 1);
    // The extra line is the error, which must come last.
    ASSERT_EQ(run.lines.size(), c.framesBefore + 1);
    const nlohmann::json& last = run.lines.back();
    ASSERT_TRUE(last.contains("error")) << last.dump();
    EXPECT_NE(last["error"].get<std::string>().find(c.fault), std::string::npos) << last.dump();
    // The peer frames come from basic.gif, so the corpus file disposal3.gif, recognised by its
    // directory, has only its line count and error checked.
    if (c.path.find("/gif/") == std::string::npos)
      for (size_t i = 0; i < c.framesBefore; ++i) ExpectFrameLine(run.lines[i], static_cast<int>(i), peer->frames[i]);
  }
  // This deletes the whole parent directory of the first case, so that case must remain one made
  // by WriteTemp.
  std::filesystem::remove_all(std::filesystem::path(cases[0].path).parent_path());
}

}  // namespace
}  // namespace fp::game::test

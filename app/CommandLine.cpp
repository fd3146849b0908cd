/*
 * Turns the program's arguments into a CommandLine of settings, or into one message saying what is
 * wrong with them. ParseCommandLine walks the arguments once from left to right, checks values as
 * it takes them, and returns at the first fault with the options read so far still in the result.
 * Rules between two options wait until the loop is done, so the order in which options are given
 * does not matter to them. Callers have to look at the error before they use the options.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace fp {

std::string DefaultContentFolder() { return FLAGPEAK_DEFAULT_CONTENT; }

// The defaults named here, 1/30 second and 4 samples, are plain text that repeats the initial
// values in CommandLine, so a change there has to be made here too.
std::string UsageText() {
  return "usage: flagpeak [options]\n"
         "  --scene NAME       start at this scene of the build list\n"
         "  --headless         no window and no audio device; virtual clock\n"
         "  --fixed-dt S       virtual frame time in seconds (default 1/30); with a window, frames\n"
         "                     run on that virtual clock too, as fast as they render\n"
         "  --frames N         quit after N frames (N >= 1; without it, run until quit)\n"
         "  --data-dir DIR     persistent data folder\n"
         "  --content DIR      content folder to run\n"
         "  --screenshot FILE  write the last frame as PNG before quitting (needs a window)\n"
         "  --audio-out FILE   also write everything the mixer plays to a WAV file\n"
         "  --window WxH       window size, e.g. 1280x720\n"
         "  --fullscreen       start full screen (F11 or Alt+Enter switch)\n"
         "  --gles             use OpenGL ES 3.0 instead of OpenGL 3.3 core\n"
         "  --msaa N           multisample anti-aliasing: 0 (off), 2, 4 (default) or 8 samples\n"
         "  --debug-draw       overlay navmesh, links, colliders and triggers\n"
         "  --replay FILE      play the input recorded in FILE (starts at its scene)\n"
         "  --record FILE      write the session's input to FILE at quit\n"
         "  --until-complete   exit 0 when a level completes, 3 if the run ends first\n"
         "  --until-scene NAME exit 0 once scene NAME is loaded and active, 3 if the run ends first\n"
         "  --log-level L      debug, info, warning or error\n"
         "  --help             this text\n";
}

namespace {
// Splits at the first x or X, and both halves must be numbers to their last character: "1280x720"
// gives 1280 and 720, while "1280x720x2" fails because its second half is "720x2". A bad second
// half leaves width already changed, so the outputs count only when this returns true.
bool ParseWindowSize(const std::string& v, int& width, int& height) {
  size_t x = v.find_first_of("xX");
  if (x == std::string::npos) return false;
  auto number = [](const char* b, const char* e, int& out) {
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e && out >= 1 && out <= 16384;
  };
  return number(v.data(), v.data() + x, width) && number(v.data() + x + 1, v.data() + v.size(), height);
}
}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  CommandLine& o = r.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the value of the current option. It captures i by reference, so
    // ++i also makes the loop skip the value. The value is taken whatever it looks like: "--scene
    // --headless" asks for a scene named "--headless".
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size()) {
        r.error = "option " + a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    // Help does not end the parsing, so a bad argument after it still sets the error.
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--scene") {
      if (!value(o.scene)) return r;
      if (o.scene.empty()) return r.error = "--scene needs a scene name", r;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return r;
    } else if (a == "--content") {
      if (!value(o.contentDir)) return r;
    } else if (a == "--frames") {
      if (!value(v)) return r;
      int n = 0;
      // from_chars accepts no leading space or plus sign and reports a number too large for int
      // through ec. Comparing p with the end refuses trailing text such as "10x".
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
      // 0 is refused rather than read as "no limit": that is what leaving the option out means.
      if (ec != std::errc() || p != v.data() + v.size() || n < 1)
        return r.error = "--frames takes a whole number >= 1 (leave it out to run until quit), not \"" + v + "\"", r;
      o.frames = n;
    } else if (a == "--fixed-dt") {
      if (!value(v)) return r;
      char* end = nullptr;
      // strtod stops at the first character it cannot use, so "0.05s" leaves end on the "s" and is
      // refused. It also reads "nan", which would pass both range comparisons; isfinite is what
      // stops it.
      double d = std::strtod(v.c_str(), &end);
      if (v.empty() || *end != '\0' || !std::isfinite(d) || d <= 0 || d > 1)
        return r.error = "--fixed-dt takes seconds in (0, 1], not \"" + v + "\"", r;
      o.fixedDt = d;
      o.fixedDtGiven = true;
    } else if (a == "--audio-out") {
      if (!value(o.audioOut)) return r;
      if (o.audioOut.empty()) return r.error = "--audio-out needs a file name", r;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return r;
      if (o.screenshot.empty()) return r.error = "--screenshot needs a file name", r;
    } else if (a == "--window") {
      if (!value(v)) return r;
      if (!ParseWindowSize(v, o.windowWidth, o.windowHeight))
        return r.error = "--window takes WIDTHxHEIGHT in pixels (1..16384), not \"" + v + "\"", r;
    } else if (a == "--fullscreen") {
      o.fullScreen = true;
    } else if (a == "--gles") {
      o.gles = true;
    } else if (a == "--msaa") {
      if (!value(v)) return r;
      if (v != "0" && v != "2" && v != "4" && v != "8")
        return r.error = "--msaa takes 0, 2, 4 or 8 samples per pixel, not \"" + v + "\"", r;
      o.msaa = v[0] - '0';
    } else if (a == "--debug-draw") {
      o.debugDraw = true;
    } else if (a == "--replay") {
      if (!value(o.replay)) return r;
      if (o.replay.empty()) return r.error = "--replay needs a file name", r;
    } else if (a == "--record") {
      if (!value(o.record)) return r;
      if (o.record.empty()) return r.error = "--record needs a file name", r;
    } else if (a == "--until-complete") {
      o.untilComplete = true;
    } else if (a == "--until-scene") {
      if (!value(o.untilScene)) return r;
      if (o.untilScene.empty()) return r.error = "--until-scene needs a scene name", r;
    } else if (a == "--log-level") {
      if (!value(v)) return r;
      if (!ParseLogSeverity(v, o.logLevel))
        return r.error = "--log-level takes debug, info, warning or error, not \"" + v + "\"", r;
    } else {
      r.error = "unknown option \"" + a + "\"";
      return r;
    }
  }
  // One goal per run: with both, neither exit code would say which was met.
  if (o.untilComplete && !o.untilScene.empty())
    return r.error = "--until-complete and --until-scene cannot be used together", r;
  // Headless runs have no GL and so no pixels to write.
  if (o.headless && !o.screenshot.empty()) r.error = "--screenshot needs a window; it cannot be used with --headless";
  return r;
}

}  // namespace fp

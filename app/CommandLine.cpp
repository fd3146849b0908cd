#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace fp {

std::string DefaultContentFolder() { return FLAGPEAK_DEFAULT_CONTENT; }

std::string UsageText() {
  return "usage: flagpeak [options]\n"
         "  --scene NAME       start at this scene of the build list\n"
         "  --headless         no window and no audio device; virtual clock\n"
         "  --fixed-dt S       virtual frame time in seconds (default 1/30)\n"
         "  --frames N         quit after N frames\n"
         "  --data-dir DIR     persistent data folder\n"
         "  --content DIR      content folder to run\n"
         "  --log-level L      debug, info, warning or error\n"
         "  --help             this text\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  CommandLine& o = r.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size()) {
        r.error = "option " + a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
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
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
      if (ec != std::errc() || p != v.data() + v.size() || n < 0)
        return r.error = "--frames takes a whole number >= 0, not \"" + v + "\"", r;
      o.frames = n;
    } else if (a == "--fixed-dt") {
      if (!value(v)) return r;
      char* end = nullptr;
      double d = std::strtod(v.c_str(), &end);
      if (v.empty() || *end != '\0' || !std::isfinite(d) || d <= 0 || d > 1)
        return r.error = "--fixed-dt takes seconds in (0, 1], not \"" + v + "\"", r;
      o.fixedDt = d;
    } else if (a == "--log-level") {
      if (!value(v)) return r;
      if (!ParseLogSeverity(v, o.logLevel))
        return r.error = "--log-level takes debug, info, warning or error, not \"" + v + "\"", r;
    } else {
      r.error = "unknown option \"" + a + "\"";
      return r;
    }
  }
  return r;
}

}  // namespace fp

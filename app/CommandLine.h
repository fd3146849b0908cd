#pragma once
// The flagpeak command line. Later modules add their options here.

#include "engine/core/Log.h"

#include <optional>
#include <string>
#include <vector>

namespace fp {

struct CommandLine {
  std::string scene;        // --scene NAME; empty: the build list's first
  bool headless = false;    // --headless: no window, virtual clock
  double fixedDt = 1.0 / 30.0;
  bool fixedDtGiven = false;  // --fixed-dt named: a window runs on the virtual clock too
  int frames = 0;           // --frames N (>= 1); 0: the option was not given, run until quit
  std::string dataDir;      // --data-dir DIR
  std::string contentDir;   // --content DIR
  std::string audioOut;     // --audio-out FILE: the mix as a WAV file (headless too)
  std::string screenshot;   // --screenshot FILE: the last presented frame as PNG; needs a window
  int windowWidth = 0;      // --window WxH; 0: the default size
  int windowHeight = 0;
  bool fullScreen = false;  // --fullscreen
  bool gles = false;        // --gles: OpenGL ES 3.0 instead of OpenGL 3.3 core (the Android path)
  int msaa = 4;             // --msaa N: samples per pixel of the window (0, 2, 4 or 8; 0: off)
  bool debugDraw = false;   // --debug-draw: navigation mesh, links, colliders and triggers over the frame
  std::string replay;       // --replay FILE: input from a replay (docs/replays.md)
  std::string record;       // --record FILE: the session's input written as a replay at quit
  bool untilComplete = false;  // --until-complete: exit 0 at the first level completion, 3 if the run ends first
  std::string untilScene;      // --until-scene NAME: exit 0 once NAME is loaded and active, 3 if the run ends first
  LogSeverity logLevel = LogSeverity::Info;
  bool help = false;
};

struct ParseResult {
  CommandLine options;
  std::string error;  // non-empty: bad arguments (exit code 2)
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();
// The content folder shipped with this build.
std::string DefaultContentFolder();

}  // namespace fp

# Runs the game for a few frames with --screenshot and checks that a PNG of the
# asked size came out. MODE offscreen: SDL's offscreen GL, no display at all;
# MODE xvfb: the X11 driver under a virtual X server (skipped without xvfb-run).
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
set(png "${OUT}/shot.png")
# In sanitizer builds, the GL driver and D-Bus keep allocations past exit that
# LeakSanitizer reports (from an unloaded module); the unit tests cover our leaks.
set(ENV{ASAN_OPTIONS} "detect_leaks=0:$ENV{ASAN_OPTIONS}")
set(args --content "${CONTENT}" --frames 5 --window 320x200 --data-dir "${OUT}/data" --screenshot "${png}")
if(MODE STREQUAL "offscreen")
  set(ENV{SDL_VIDEODRIVER} offscreen)
  execute_process(COMMAND "${EXE}" ${args} RESULT_VARIABLE code ERROR_VARIABLE err OUTPUT_VARIABLE out)
else()
  if(NOT XVFB_RUN)
    message("SKIPPED: xvfb-run not found")
    return()
  endif()
  unset(ENV{SDL_VIDEODRIVER})
  execute_process(COMMAND "${XVFB_RUN}" -a -s "-screen 0 1280x720x24" "${EXE}" ${args}
                  RESULT_VARIABLE code ERROR_VARIABLE err OUTPUT_VARIABLE out)
endif()
if(NOT code EQUAL 0)
  message(FATAL_ERROR "flagpeak exited with ${code}:\n${out}\n${err}")
endif()
if(NOT EXISTS "${png}")
  message(FATAL_ERROR "no screenshot was written:\n${err}")
endif()
# PNG signature, then the IHDR chunk: width and height as big-endian 32-bit numbers.
file(READ "${png}" head LIMIT 24 HEX)
string(SUBSTRING "${head}" 0 16 signature)
string(SUBSTRING "${head}" 32 16 size)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "${png} is not a PNG file (starts ${signature})")
endif()
if(NOT size STREQUAL "00000140000000c8")
  message(FATAL_ERROR "${png} is not 320x200 (IHDR size ${size})")
endif()

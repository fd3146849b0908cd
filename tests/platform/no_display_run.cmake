# Runs the game with no display to show its window on and no video driver
# asked for: it must say so in one line (naming the ways to run it anyway) and
# exit non-zero, instead of running on, unseen, on SDL's offscreen driver.
# MODE unset: DISPLAY is not set; MODE dead: DISPLAY names an X server that is
# not there. A run that does not stop within the timeout fails too.
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
set(ENV{ASAN_OPTIONS} "detect_leaks=0:$ENV{ASAN_OPTIONS}")
unset(ENV{SDL_VIDEODRIVER})
unset(ENV{WAYLAND_DISPLAY})
unset(ENV{WAYLAND_SOCKET})
if(MODE STREQUAL "dead")
  # A display number no xvfb-run (which counts up from 99) would take.
  set(ENV{DISPLAY} ":7919")
else()
  unset(ENV{DISPLAY})
endif()
execute_process(COMMAND "${EXE}" --content "${CONTENT}" --frames 600 --data-dir "${OUT}/data"
                RESULT_VARIABLE code ERROR_VARIABLE err OUTPUT_VARIABLE out TIMEOUT 60)
if(code EQUAL 0 OR NOT code MATCHES "^[0-9]+$")
  message(FATAL_ERROR "expected a non-zero exit code with no display, got \"${code}\":\n${out}\n${err}")
endif()
string(STRIP "${err}" message)
if(message MATCHES "\n")
  message(FATAL_ERROR "expected one line on stderr, got:\n${err}")
endif()
foreach(part "No display" "xvfb-run" "--headless" "SDL_VIDEODRIVER=offscreen" "--screenshot")
  string(FIND "${message}" "${part}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the message does not mention \"${part}\": ${message}")
  endif()
endforeach()
if(MODE STREQUAL "dead" AND NOT message MATCHES ":7919")
  message(FATAL_ERROR "the message does not name the display that did not answer: ${message}")
endif()
if(NOT out STREQUAL "")
  message(FATAL_ERROR "nothing belongs on stdout, got:\n${out}")
endif()

# Runs the game in an offscreen window on the debug-draw scene with and without
# --debug-draw and counts the pixels of the overlay's trigger and solid-collider
# colours in the screenshots (ImageMagick's histogram): many with it, none without.
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
set(ENV{SDL_VIDEODRIVER} offscreen)
set(ENV{ASAN_OPTIONS} "detect_leaks=0:$ENV{ASAN_OPTIONS}")  # see screenshot_run.cmake
if(NOT CONVERT)
  message("SKIPPED: ImageMagick convert not found")
  return()
endif()

function(shot name count_trigger count_solid)
  set(png "${OUT}/${name}.png")
  execute_process(COMMAND "${EXE}" --content "${CONTENT}" --frames 5 --window 640x360 --data-dir "${OUT}/data"
                          --screenshot "${png}" ${ARGN}
                  RESULT_VARIABLE code ERROR_VARIABLE err OUTPUT_VARIABLE out)
  if(NOT code EQUAL 0 OR NOT EXISTS "${png}")
    message(FATAL_ERROR "flagpeak ${ARGN} exited with ${code}, screenshot ${png}:\n${out}\n${err}")
  endif()
  execute_process(COMMAND "${CONVERT}" "${png}" -format %c histogram:info:- OUTPUT_VARIABLE histogram RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "convert could not read ${png}")
  endif()
  foreach(pair "trigger;FF00FF" "solid;FF9600")
    list(GET pair 0 what)
    list(GET pair 1 hex)
    set(n 0)
    if(histogram MATCHES "([0-9]+): \\([^)]*\\) #${hex}")
      set(n ${CMAKE_MATCH_1})
    endif()
    set(${what} ${n} PARENT_SCOPE)
  endforeach()
endfunction()

shot(plain trigger solid)
if(NOT trigger EQUAL 0 OR NOT solid EQUAL 0)
  message(FATAL_ERROR "without --debug-draw the frame has overlay colours (${trigger} trigger, ${solid} solid pixels)")
endif()
shot(overlay trigger solid --debug-draw)
if(trigger LESS 100 OR solid LESS 300)
  message(FATAL_ERROR "with --debug-draw: ${trigger} trigger and ${solid} solid-collider pixels (want >= 100 and >= 300)")
endif()
message("debug draw: ${trigger} trigger, ${solid} solid-collider pixels")

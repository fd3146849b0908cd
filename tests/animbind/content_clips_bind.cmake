# Runs every level of the game's content headless for a second: each animator
# binds its controller's clips when the level starts, and no clip property,
# frame name or particle sprite may be left unbound.
#   -DEXE=<flagpeak> -DSRC=<source folder> -DWORK=<scratch data folder>
file(GLOB levels ${SRC}/content/Scenes/Levels/*.json)
if(NOT levels)
  message(FATAL_ERROR "no levels in ${SRC}/content/Scenes/Levels")
endif()
foreach(level ${levels})
  get_filename_component(scene ${level} NAME_WE)
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK})
  execute_process(COMMAND ${EXE} --headless --content ${SRC}/content --scene ${scene} --frames 30 --data-dir ${WORK}
                  RESULT_VARIABLE code ERROR_VARIABLE err OUTPUT_VARIABLE out)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${scene}: exit code ${code}: ${err}")
  endif()
  string(REGEX MATCHALL "\\[WARN\\] \\[(ANIMATION|RENDER)\\][^\n]*" faults "${err}${out}")
  if(faults)
    string(REPLACE ";" "\n" faults "${faults}")
    message(FATAL_ERROR "${scene}:\n${faults}")
  endif()
  message(STATUS "${scene}: every clip property bound")
endforeach()

# Plays a level's solution replay headless from a fresh data folder: the level
# must complete (--until-complete exits 0) within 20000 frames.
#   -DEXE=<flagpeak> -DSCENE=<level scene> -DREPLAY=<its .replay> -DWORK=<scratch folder, emptied first>
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${EXE}" --headless --scene "${SCENE}" --replay "${REPLAY}" --until-complete --frames 20000
                        --data-dir "${WORK}"
                RESULT_VARIABLE code ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(code EQUAL 3)
  message(FATAL_ERROR "${REPLAY} does not complete ${SCENE} within 20000 frames:\n${err}")
elseif(NOT code EQUAL 0)
  message(FATAL_ERROR "playing ${REPLAY} on ${SCENE} failed with exit code ${code}:\n${err}")
endif()

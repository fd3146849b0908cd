# Runs the game headless with a scene that is not in the build list: it must
# name the scene and exit with code 2.
#   -DEXE=<flagpeak> -DWORK=<scratch data folder, emptied first>
file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND ${EXE} --headless --scene NoSuchScene --frames 1 --data-dir "${WORK}"
                RESULT_VARIABLE code ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(NOT code EQUAL 2)
  message(FATAL_ERROR "expected exit code 2, got ${code}: ${err}")
endif()
if(NOT err MATCHES "NoSuchScene")
  message(FATAL_ERROR "the error does not name the scene: ${err}")
endif()

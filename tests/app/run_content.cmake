# Runs the game headless on a content folder for a few frames: it must exit 0
# and log no error.
execute_process(COMMAND ${EXE} --headless --content ${CONTENT} --scene ${SCENE} --frames 10 --data-dir ${WORK}
                RESULT_VARIABLE code ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "expected exit code 0, got ${code}: ${err}")
endif()
if(err MATCHES "\\[ERROR\\]")
  message(FATAL_ERROR "the run logged errors: ${err}")
endif()

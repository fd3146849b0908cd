# Completes the first level of the game's own content headless, through its
# solution replay, on a fresh data folder, and reads what it left with openssl:
# the level's record says played, unlocked and complete, and the preferences
# make the second level the checkpoint.
#   -DEXE=<flagpeak> -DSRC=<source tree> -DWORK=<scratch folder, emptied first>

file(READ ${SRC}/content/BuildSettings.json build)
string(JSON count LENGTH "${build}" scenes)
set(levels)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON type TYPE "${build}" scenes ${i})
  if(type STREQUAL "OBJECT")
    string(JSON name GET "${build}" scenes ${i} name)
  else()
    string(JSON name GET "${build}" scenes ${i})
  endif()
  if(name MATCHES "^L")
    list(APPEND levels ${name})
  endif()
endforeach()
list(LENGTH levels n)
if(n LESS 2)
  message(FATAL_ERROR "the build list names fewer than two levels: ${levels}")
endif()
list(GET levels 0 first)
list(GET levels 1 second)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${EXE} --headless --scene ${first} --replay ${SRC}/content/Solutions/${first}.replay
                        --until-complete --frames 20000 --data-dir ${WORK}
                RESULT_VARIABLE code ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the solution of ${first} did not complete (exit ${code}): ${err}")
endif()

find_program(OPENSSL openssl REQUIRED)
function(decrypt file base64 outvar)
  set(args enc -d -des-cbc -K 516d37247652326b -iv 516d37247652326b -provider legacy -provider default)
  if(base64)
    list(APPEND args -base64 -A)
  endif()
  execute_process(COMMAND ${OPENSSL} ${args} -in ${file} RESULT_VARIABLE code OUTPUT_VARIABLE text ERROR_VARIABLE e)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "openssl cannot decrypt ${file}: ${e}")
  endif()
  set(${outvar} "${text}" PARENT_SCOPE)
endfunction()

decrypt(${WORK}/Save_${first}.enc FALSE record)
string(REGEX REPLACE "^[^{]+" "" record "${record}")  # the envelope's text starts with a byte-order mark
if(NOT record STREQUAL "{\"_unlocked\":true,\"_complete\":true,\"_played\":true}")
  message(FATAL_ERROR "the record of ${first} reads \"${record}\"")
endif()
decrypt(${WORK}/EncryptedPlayerPrefs.enc TRUE prefs)
if(NOT prefs MATCHES "(^| ; )ContinueHere : ${second} : System.String( ; |$)")
  message(FATAL_ERROR "the preferences do not make ${second} the checkpoint: \"${prefs}\"")
endif()
message(STATUS "${first} complete: record ${record}; checkpoint ${second}")

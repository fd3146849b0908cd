# Plays a menu walk-through replay headless from a fresh data folder and checks
# where it went and what it left:
#   -DEXE=<flagpeak> -DREPLAY=<.replay> -DWORK=<scratch folder, emptied first>
#   -DFRAMES=<frames to run> [-DUNTIL=<scene>: the run must reach it (exit 0)]
#   -DLOADS=<"Name (mode)" items, ;-separated>: the scene loads the log must show, in order
#   [-DONLY_LOADS=ON]: and no other load
#   [-DLINES=<texts, ;-separated>]: log lines (whole lines) the log must show, in this order
#   [-DPREFS=<regexes, ;-separated>]: each must match the decrypted preferences
#   [-DLANGUAGE=<code>]: the stored language preference
set(args --headless --replay ${REPLAY} --frames ${FRAMES} --data-dir ${WORK} --log-level info)
if(UNTIL)
  list(APPEND args --until-scene ${UNTIL})
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${EXE} ${args} RESULT_VARIABLE code ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${REPLAY} ended with exit code ${code}:\n${err}")
endif()

# The loads in order, each after the one before it.
set(log "${out}${err}")
set(rest "${log}")
foreach(load ${LOADS})
  string(REGEX MATCH "^([^ ]+) \\((.+)\\)$" _ "${load}")
  set(line "[INFO] [SCENE] Loaded \"${CMAKE_MATCH_1}\" (${CMAKE_MATCH_2}")
  string(FIND "${rest}" "${line}" at)
  if(at LESS 0)
    message(FATAL_ERROR "${REPLAY}: no load of ${load} after the loads before it; the run logged:\n${log}")
  endif()
  string(LENGTH "${line}" n)
  math(EXPR at "${at} + ${n}")
  string(SUBSTRING "${rest}" ${at} -1 rest)
endforeach()

if(ONLY_LOADS)
  string(REGEX MATCHALL "\\[INFO\\] \\[SCENE\\] Loaded \"[^\"]+\" \\([a-z]+, [a-z]+\\)|\\[INFO\\] \\[SCENE\\] Loaded \"[^\"]+\" \\([a-z]+\\)"
         seen "${log}")
  set(wanted "")
  foreach(load ${LOADS})
    string(REGEX MATCH "^([^ ]+) \\((.+)\\)$" _ "${load}")
    list(APPEND wanted "[INFO] [SCENE] Loaded \"${CMAKE_MATCH_1}\" (${CMAKE_MATCH_2})")
  endforeach()
  if(NOT seen STREQUAL wanted)
    message(FATAL_ERROR "${REPLAY}: the loads were\n  ${seen}\nnot only\n  ${wanted}")
  endif()
endif()

# The lines in order, each a whole line of the log after the one before it.
set(rest "\n${log}")
foreach(line ${LINES})
  string(FIND "${rest}" "\n${line}\n" at)
  if(at LESS 0)
    message(FATAL_ERROR "${REPLAY}: no line \"${line}\" after the lines before it; the run logged:\n${log}")
  endif()
  string(LENGTH "${line}" n)
  math(EXPR at "${at} + ${n} + 1")
  string(SUBSTRING "${rest}" ${at} -1 rest)
endforeach()

if(PREFS)
  find_program(OPENSSL openssl REQUIRED)
  execute_process(COMMAND ${OPENSSL} enc -d -des-cbc -K 516d37247652326b -iv 516d37247652326b -provider legacy
                          -provider default -base64 -A -in ${WORK}/EncryptedPlayerPrefs.enc
                  RESULT_VARIABLE code OUTPUT_VARIABLE prefs ERROR_VARIABLE e)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "openssl cannot decrypt the preferences: ${e}")
  endif()
  foreach(re ${PREFS})
    if(NOT prefs MATCHES "${re}")
      message(FATAL_ERROR "${REPLAY}: the preferences do not match \"${re}\": \"${prefs}\"")
    endif()
  endforeach()
endif()
if(LANGUAGE)
  file(READ ${WORK}/LocateData.json locate)
  string(JSON stored GET "${locate}" PreferredLanguage)
  if(NOT stored STREQUAL LANGUAGE)
    message(FATAL_ERROR "${REPLAY}: the stored language is \"${stored}\", not \"${LANGUAGE}\"")
  endif()
endif()
message(STATUS "${REPLAY}: ${LOADS}")

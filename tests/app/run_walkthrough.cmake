# Plays a menu walk-through replay headless from a fresh data folder and checks
# where it went and what it left:
#   -DEXE=<flagpeak> -DREPLAY=<.replay> -DWORK=<scratch folder, emptied first>
#   -DFRAMES=<frames to run> [-DUNTIL=<scene>: the run must reach it (exit 0)]
#   -DLOADS=<"Name (mode)" items, ;-separated>: every scene load of the run, in order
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

# Every scene load of the run, in order, exactly: a load the walk must not cause
# (a locked level, a second HUD) fails it as surely as a missing one.
set(log "${out}${err}")
string(REGEX MATCHALL "\\[INFO\\] \\[SCENE\\] Loaded \"[^\"]+\" \\([a-z]+" lines "${log}")
set(loads)
foreach(line ${lines})
  string(REGEX REPLACE "^.*Loaded \"([^\"]+)\" \\(([a-z]+)$" "\\1 (\\2" item "${line}")
  list(APPEND loads "${item}")
endforeach()
set(expected)
foreach(load ${LOADS})
  string(REGEX REPLACE ",.*\\)$" "" load "${load}")
  string(REGEX REPLACE "\\)$" "" load "${load}")
  list(APPEND expected "${load}")
endforeach()
if(NOT loads STREQUAL expected)
  message(FATAL_ERROR "${REPLAY}: the scene loads were\n  ${loads}\nnot\n  ${expected}\nThe run logged:\n${log}")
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

# Runs the game headless on a data folder and checks the preferences it leaves
# at quit: an empty folder gets "EncryptedPlayerPrefs.enc"; a plain
# "PlayerPrefs.txt" of an older build is read, and replaced by the encrypted
# file, which openssl decrypts to the same record.
#   -DEXE=<flagpeak> -DWORK=<scratch folder, emptied first> -DCONTENT=<content folder>
# The run uses the test content's empty scene, so it does not depend on which
# scenes the game's own content has yet.

function(run_game folder)
  execute_process(COMMAND ${EXE} --headless --content ${CONTENT} --scene Empty --data-dir ${folder} --frames 5
                  RESULT_VARIABLE code ERROR_VARIABLE err OUTPUT_VARIABLE out)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "flagpeak exited with ${code} on ${folder}: ${err}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/empty ${WORK}/older)

run_game(${WORK}/empty)
if(NOT EXISTS ${WORK}/empty/EncryptedPlayerPrefs.enc)
  message(FATAL_ERROR "no EncryptedPlayerPrefs.enc in ${WORK}/empty after quitting")
endif()

set(record "Social.rated : True : System.Boolean")
file(WRITE ${WORK}/older/PlayerPrefs.txt "${record}")
run_game(${WORK}/older)
if(EXISTS ${WORK}/older/PlayerPrefs.txt)
  message(FATAL_ERROR "the plain PlayerPrefs.txt is still there after the flush at quit")
endif()
if(NOT EXISTS ${WORK}/older/EncryptedPlayerPrefs.enc)
  message(FATAL_ERROR "the plain file was not replaced by EncryptedPlayerPrefs.enc")
endif()

find_program(OPENSSL openssl REQUIRED)
execute_process(COMMAND ${OPENSSL} enc -d -des-cbc -K 516d37247652326b -iv 516d37247652326b
                        -provider legacy -provider default -base64 -A
                        -in ${WORK}/older/EncryptedPlayerPrefs.enc
                RESULT_VARIABLE code OUTPUT_VARIABLE text ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "openssl cannot decrypt the preferences: ${err}")
endif()
if(NOT text STREQUAL record)
  message(FATAL_ERROR "the preferences decrypt to \"${text}\", not \"${record}\"")
endif()

# The game's own content: its packages leave their marks in the preferences.
file(MAKE_DIRECTORY ${WORK}/marks)
execute_process(COMMAND ${EXE} --headless --data-dir ${WORK}/marks --frames 5
                RESULT_VARIABLE code ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "flagpeak exited with ${code} on its own content: ${err}")
endif()
execute_process(COMMAND ${OPENSSL} enc -d -des-cbc -K 516d37247652326b -iv 516d37247652326b
                        -provider legacy -provider default -base64 -A
                        -in ${WORK}/marks/EncryptedPlayerPrefs.enc
                RESULT_VARIABLE code OUTPUT_VARIABLE text ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "openssl cannot decrypt the preferences of the game's own content: ${err}")
endif()
if(NOT text MATCHES "PackageData\\(Meadow\\) : True : System.Boolean")
  message(FATAL_ERROR "the preferences have no package mark: \"${text}\"")
endif()

# The suite must leave the player's own data folder alone. Every test runs with
# XDG_DATA_HOME (where the game's default data folder lives) pointing at a
# sentinel folder of the build tree; this script empties it before the first test
# (MODE setup) and, after the last, fails when anything was written there (MODE check).
#   -DMODE=setup|check -DSENTINEL=<folder>
if(MODE STREQUAL "setup")
  file(REMOVE_RECURSE "${SENTINEL}")
  file(MAKE_DIRECTORY "${SENTINEL}")
  return()
endif()
if(NOT IS_DIRECTORY "${SENTINEL}")
  message(FATAL_ERROR "the sentinel data folder ${SENTINEL} is gone: a test removed it")
endif()
file(GLOB_RECURSE written LIST_DIRECTORIES true RELATIVE "${SENTINEL}" "${SENTINEL}/*")
if(written)
  list(JOIN written "\n  " listing)
  message(FATAL_ERROR "tests wrote into the default data folder (${SENTINEL} stands in for the player's); "
                      "give each run of the game its own --data-dir:\n  ${listing}")
endif()
message(STATUS "the default data folder was left untouched")

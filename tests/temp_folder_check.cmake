# The temporary folder of a test run: `prepare` empties it before the first test, `check`
# runs after the last one and fails, naming them, when any test program left something
# behind in it (a folder, a file). Either way the folder is left empty for the next run.
#   cmake -DDIR=<folder> -DMODE=prepare|check -P temp_folder_check.cmake
if(NOT DIR)
  message(FATAL_ERROR "DIR not given")
endif()
if(MODE STREQUAL "prepare")
  file(REMOVE_RECURSE "${DIR}")
  file(MAKE_DIRECTORY "${DIR}")
  return()
endif()
file(GLOB left LIST_DIRECTORIES true "${DIR}/*" "${DIR}/.*")
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")
if(left)
  list(LENGTH left count)
  list(JOIN left "\n  " names)
  message(FATAL_ERROR "The tests left ${count} entries in their temporary folder:\n  ${names}")
endif()
message(STATUS "The tests left nothing behind in ${DIR}")

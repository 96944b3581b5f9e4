# A tool (TOOL) run in an empty folder with --help prints its usage and exits 0; with an option it does
# not know it prints one line on standard error and exits 2. Neither run writes a file.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
get_filename_component(name ${TOOL} NAME)

execute_process(COMMAND ${TOOL} --help WORKING_DIRECTORY ${OUT} INPUT_FILE /dev/null TIMEOUT 20
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "${name}")
  message(FATAL_ERROR "${name} --help exited with ${rc} and printed '${out}' ('${err}'), not its usage")
endif()

execute_process(COMMAND ${TOOL} --no-such-option WORKING_DIRECTORY ${OUT} INPUT_FILE /dev/null TIMEOUT 20
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCHALL "\n" breaks "${err}")
list(LENGTH breaks lines)
if(NOT rc EQUAL 2 OR NOT lines EQUAL 1 OR NOT out STREQUAL "")
  message(FATAL_ERROR "${name} --no-such-option exited with ${rc}, printed '${out}' and said '${err}'")
endif()

file(GLOB_RECURSE left LIST_DIRECTORIES true ${OUT}/*)
if(left)
  message(FATAL_ERROR "${name} wrote files: ${left}")
endif()

# Checks shared by the whole-program tests.

# Runs the command (a list) in OUT and fails unless it exits with `expected` and its log holds `line`
# exactly once; the log is handed back in `log_out`.
function(run_expecting expected line log_out)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${OUT} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL expected)
    message(FATAL_ERROR "${ARGN} exited with ${rc}, not ${expected}: ${err}")
  endif()
  string(REGEX MATCHALL "${line}" said "${err}")
  list(LENGTH said times)
  if(NOT times EQUAL 1)
    message(FATAL_ERROR "the log does not say '${line}' exactly once: ${err}")
  endif()
  set(${log_out} "${err}" PARENT_SCOPE)
endfunction()

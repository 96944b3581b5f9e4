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

# Plays `script` (the text of a --script file) with the computer on the player's side of every battle,
# on the data folder OUT/data, and fails unless the game exits cleanly.
function(run_autoplay name script)
  file(WRITE ${OUT}/${name}.txt "${script}")
  execute_process(
    COMMAND ${VORNIX} --headless --autoplay normal --data-dir ${OUT}/data --script ${OUT}/${name}.txt
    RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "vornix exited with ${rc}\n${out}${err}")
  endif()
endfunction()

# Fails unless the file (a screen dump) holds `text`; `why` says what is missing.
function(expect_in_dump file text why)
  file(READ ${file} content)
  string(FIND "${content}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${why}")
  endif()
endfunction()

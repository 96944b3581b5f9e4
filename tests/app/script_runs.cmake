# What the scripted runs of the game share: a run on a save of its own, and the checks of the save
# file and of the screen text dumps it leaves. Included by the run files with VORNIX and OUT set.
#
# A dump or shot is written as the frame is drawn, so a script waits a moment before it acts again.

# The menu, with the first-run tour skipped.
set(MENU "wait_for PlayButton 6\nwait 0.4\npress SkipBtn\nwait 0.2\n")

# Runs a script on its own save, seeded with `seed` (a JSON record laid over the defaults, or "" for a
# fresh save), and reads the save file it leaves into `save`.
function(run_game name seed script)
  if(NOT seed STREQUAL "")
    file(WRITE ${OUT}/${name}_data/vornix_save.json "${seed}")
  endif()
  file(WRITE ${OUT}/${name}.txt "${script}")
  # RUN_ENV, when set, holds NAME=VALUE pairs for the run (another packed-asset folder, for one);
  # RUN_ARGS more options of the game (--autoplay normal, for one).
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ${RUN_ENV} ${VORNIX} ${RUN_ARGS} --headless --data-dir ${OUT}/${name}_data
            --script ${OUT}/${name}.txt
    RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: vornix exited with ${rc}\n${out}${err}")
  endif()
  file(READ ${OUT}/${name}_data/vornix_save.json content)
  set(save "${content}" PARENT_SCOPE)
endfunction()

# keys: the path into the record, one key or a list ("settings;language").
function(expect_saved name keys want)
  string(JSON got ERROR_VARIABLE missing GET "${save}" ${keys})
  if(missing OR NOT got STREQUAL "${want}")
    message(FATAL_ERROR "${name}: the save holds ${keys} = '${got}', not '${want}'")
  endif()
endfunction()

function(expect_in file text)
  file(READ ${file} content)
  string(FIND "${content}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${file} lacks ${text}")
  endif()
endfunction()

function(expect_not_in file text)
  file(READ ${file} content)
  string(FIND "${content}" "${text}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${file} still shows ${text}")
  endif()
endfunction()

# A second copy of the game on a data folder that another copy holds (flock(1) stands in for the
# first copy here) says so in one line, exits 1 and leaves every file as it was.
include(${CMAKE_CURRENT_LIST_DIR}/run_checks.cmake)
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${VORNIX} --headless --data-dir ${OUT}/data --run-for 0.5 RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the first run exited with ${rc}")
endif()
file(WRITE ${OUT}/data/.vornix_save.json.tmp.1.1 "left by an interrupted write")

function(snapshot out)
  file(GLOB_RECURSE files LIST_DIRECTORIES true RELATIVE ${OUT}/data ${OUT}/data/*)
  set(state "")
  foreach(f IN LISTS files)
    if(IS_DIRECTORY ${OUT}/data/${f})
      string(APPEND state "${f}/;")
    else()
      file(SHA256 ${OUT}/data/${f} sum)
      file(TIMESTAMP ${OUT}/data/${f} when "%s")
      string(APPEND state "${f}:${sum}:${when};")
    endif()
  endforeach()
  set(${out} "${state}" PARENT_SCOPE)
endfunction()

snapshot(before)
run_expecting(1 "another copy of the game is running" err
              ${FLOCK} -o ${OUT}/data ${VORNIX} --headless --data-dir ${OUT}/data --run-for 0.5)
snapshot(after)
if(NOT before STREQUAL after)
  message(FATAL_ERROR "the second copy changed the data folder:\n${before}\n${after}")
endif()

# Once the folder is free, a copy runs and removes the temporary it finds.
execute_process(COMMAND ${VORNIX} --headless --data-dir ${OUT}/data --run-for 0.5 RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR EXISTS ${OUT}/data/.vornix_save.json.tmp.1.1)
  message(FATAL_ERROR "a copy on the free folder exited with ${rc} or kept the temporary")
endif()

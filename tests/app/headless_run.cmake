# Runs the game headless for one second of game time and checks that it wrote its screenshot.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(
  COMMAND ${VORNIX} --headless --data-dir ${OUT}/data --run-for 1 --screenshot 0.5:${OUT}/shot.png
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "vornix exited with ${rc}")
endif()
if(NOT EXISTS ${OUT}/shot.png)
  message(FATAL_ERROR "no screenshot was written")
endif()
file(SIZE ${OUT}/shot.png size)
if(size LESS 1000)
  message(FATAL_ERROR "the screenshot is suspiciously small (${size} bytes)")
endif()
if(NOT EXISTS ${OUT}/data/vornix_save.json)
  message(FATAL_ERROR "the save file was not created")
endif()

# Scripted headless runs of the whole program on a tall phone's window: waiting for nodes, pressing
# them, the screen text dump and the screenshot's size; then the runs that must fail, with their codes.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})

function(run_script name script expected_rc)
  file(WRITE ${OUT}/${name}.txt "${script}")
  execute_process(
    COMMAND ${VORNIX} --headless --data-dir ${OUT}/data --window 1080x2400 --script ${OUT}/${name}.txt
    RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
  if(NOT rc EQUAL expected_rc)
    message(FATAL_ERROR "${name}: vornix exited with ${rc}, not ${expected_rc}\n${out}${err}")
  endif()
  set(last_err "${err}" PARENT_SCOPE)
endfunction()

function(expect_in file text)
  file(READ ${file} content)
  string(FIND "${content}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${file} lacks ${text}:\n${content}")
  endif()
endfunction()

function(expect_error name text)
  string(FIND "${last_err}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name}: the run's log lacks '${text}':\n${last_err}")
  endif()
endfunction()

run_script(tour "wait_for PlayButton 6\ndump ${OUT}/menu.json\nwait 0.4\npress SkipBtn\nwait 0.2\npress PlayButton\nwait_for BattleScreen 2\nwait 0.5\ndump ${OUT}/board.json\nshot ${OUT}/board.png\n" 0)
expect_in(${OUT}/menu.json "{\"viewport\": [720,1600],")
expect_in(${OUT}/menu.json "\"name\": \"PlayButton\", \"type\": \"Button\"")
expect_in(${OUT}/board.json "\"name\": \"BattleScreen\", \"type\": \"Control\"")
# The battle screen draws on its own canvas layer over the board and the figures.
expect_in(${OUT}/board.json "\"path\": \"/root/Viewport/BattleRoot/BattleScreenLayer/BattleScreen\"")
# 1080 x 2400 in the PNG's header.
file(READ ${OUT}/board.png header OFFSET 16 LIMIT 8 HEX)
if(NOT header STREQUAL "0000043800000960")
  message(FATAL_ERROR "the screenshot is not 1080 x 2400 pixels (header ${header})")
endif()

run_script(bad_line "wait 1\npress\n" 2)
expect_error(bad_line "line 2: press takes one node name")
run_script(time_out "wait_for NoSuchNode 0.5\nshot ${OUT}/never.png\n" 1)
expect_error(time_out "script line 1: no visible node named NoSuchNode came within 0.5 s")
if(EXISTS ${OUT}/never.png)
  message(FATAL_ERROR "the run went on after its wait_for timed out")
endif()
run_script(no_such_control "wait 0.1\npress NoSuchButton\n" 1)
expect_error(no_such_control "script line 2: no visible control named NoSuchButton")

# Runs SIM with ARGS (a ;-list) and checks its exit code against EXPECTED_RC; with MATCH set, its
# standard output must hold that regular expression, and with SAME_AS set (a second ;-list of
# arguments), a second run with those must print the same last line (the run's trace hash).
execute_process(COMMAND ${SIM} ${ARGS} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL EXPECTED_RC)
  message(FATAL_ERROR "battle_sim ${ARGS} exited with ${rc}, not ${EXPECTED_RC}: ${err}")
endif()
if(DEFINED MATCH AND NOT out MATCHES "${MATCH}")
  message(FATAL_ERROR "battle_sim ${ARGS} printed\n${out}\nwithout a match for ${MATCH}")
endif()
if(DEFINED SAME_AS)
  execute_process(COMMAND ${SIM} ${SAME_AS} OUTPUT_VARIABLE other RESULT_VARIABLE rc2)
  string(REGEX MATCH "trace_hash: [0-9a-f]+" a "${out}")
  string(REGEX MATCH "trace_hash: [0-9a-f]+" b "${other}")
  if(NOT rc2 EQUAL 0 OR a STREQUAL "" OR NOT a STREQUAL b)
    message(FATAL_ERROR "battle_sim ${ARGS} gave '${a}' but ${SAME_AS} gave '${b}'")
  endif()
endif()

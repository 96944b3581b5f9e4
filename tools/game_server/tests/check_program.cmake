# The program as outside checks start it: --help documents the test API, and a run prints exactly one
# "listening 127.0.0.1:PORT" line on stdout and stops by itself at its time limit.
execute_process(COMMAND ${SERVER} --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT help MATCHES "POST /test/users" OR NOT help MATCHES "GET  /test/log")
  message(FATAL_ERROR "--help failed (${rc}) or does not document the test API")
endif()
execute_process(COMMAND ${SERVER} --port 0 --time-limit 0.5 OUTPUT_VARIABLE out RESULT_VARIABLE rc TIMEOUT 10)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^listening 127\\.0\\.0\\.1:[1-9][0-9]*\n$")
  message(FATAL_ERROR "the run printed '${out}' and ended with ${rc}")
endif()
execute_process(COMMAND ${SERVER} --bind 0.0.0.0 RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "an unknown option was not refused: ${rc} ${err}")
endif()

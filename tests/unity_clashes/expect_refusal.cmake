# Configures the planted target and expects the clash check to refuse it,
# naming both readers and not the one compiled on its own:
#   cmake -DSOURCE_DIR=<repository> -DBINARY_DIR=<folder> -DPYTHON=<python3> -P expect_refusal.cmake
file(REMOVE_RECURSE ${BINARY_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/unity_clashes/planted -B ${BINARY_DIR}
                        -DPILOTDECK_SOURCE_DIR=${SOURCE_DIR}
                OUTPUT_QUIET RESULT_VARIABLE configured)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "the planted target does not configure")
endif()
execute_process(COMMAND ${PYTHON} ${SOURCE_DIR}/scripts/unity_clashes.py ${BINARY_DIR}/unity_sources.txt
                RESULT_VARIABLE status OUTPUT_VARIABLE output)
message("${output}")
if(status EQUAL 0)
  message(FATAL_ERROR "the check passed the planted pair")
endif()
set(named "clash in planted: pilotdeck::planted::checkedLength in tests/unity_clashes/planted/first_reader.cpp:4 (function), tests/unity_clashes/planted/second_reader.cpp:4 (function)\n")
string(FIND "${output}" "${named}" at)
if(at EQUAL -1 OR output MATCHES "alone_reader")
  message(FATAL_ERROR "expected exactly the line\n${named}")
endif()

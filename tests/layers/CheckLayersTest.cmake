# Runs the layer check over the small tree in violation/ and compares what it reports with the faults planted
# there: each refused include and the file in no layer, and nothing about the includes the rule allows.
#   cmake -DCHECKER=<cmake/CheckLayers.cmake> -P CheckLayersTest.cmake
cmake_minimum_required(VERSION 3.25)

set(expected
  "larkspan/messages/Upward.h: larkspan/messages may not include larkspan/hub/MainWindow.h"
  "larkspan/newfolder/Unlisted.h: in no layer of cmake/CheckLayers.cmake"
  "tools/samplehost/Host.cpp: tools/samplehost may not include larkspan/hub/InfoFacade.h"
  "tools/samplehost/Host.cpp: tools/samplehost may not include tests/larkspan/hub/HubTestSupport.h"
)

execute_process(COMMAND "${CMAKE_COMMAND}" "-DROOT=${CMAKE_CURRENT_LIST_DIR}/violation" -P "${CHECKER}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed a tree with includes against the rule:\n${output}")
endif()
string(REGEX MATCHALL "[^\n]+: [^\n]*(may not include|in no layer)[^\n]*" reported "${output}")
if(NOT reported STREQUAL expected)
  string(REPLACE ";" "\n" reported "${reported}")
  string(REPLACE ";" "\n" expected "${expected}")
  message(FATAL_ERROR "reported:\n${reported}\nexpected:\n${expected}")
endif()

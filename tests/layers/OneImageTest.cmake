# Configures the small build in oneimage/ in each shape below and compares what the one-image check says:
# it passes a static library of message classes linked by static libraries alone, and refuses a shared one
# and a module that links it through the hub's public or private link.
#   cmake -DONE_IMAGE=<cmake/OneImage.cmake> -DWORK=<scratch folder> -P OneImageTest.cmake
cmake_minimum_required(VERSION 3.25)

# message classes | the hub's link, NONE for no module | what the check says
set(cases
  "STATIC | NONE    | one image: passed"
  "SHARED | NONE    | larkspan_messages is a SHARED_LIBRARY"
  "STATIC | PUBLIC  | the MODULE_LIBRARY plugin links larkspan_messages"
  "STATIC | PRIVATE | the MODULE_LIBRARY plugin links larkspan_messages"
)
set(failures "")
foreach(case IN LISTS cases)
  string(REGEX MATCH "^([A-Z]+) *\\| *([A-Z]+) *\\| *(.*)$" _ "${case}")
  set(type "${CMAKE_MATCH_1}")
  set(link "${CMAKE_MATCH_2}")
  set(expected "${CMAKE_MATCH_3}")
  set(build "${WORK}/${type}-${link}")
  file(REMOVE_RECURSE "${build}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -S "${CMAKE_CURRENT_LIST_DIR}/oneimage" -B "${build}"
                          "-DONE_IMAGE=${ONE_IMAGE}" "-DMESSAGES_TYPE=${type}" "-DHUB_LINK=${link}"
                  OUTPUT_VARIABLE output ERROR_VARIABLE output)
  string(FIND "${output}" "${expected}" at)
  if(at EQUAL -1)
    string(APPEND failures "${type} ${link}: expected \"${expected}\" in:\n${output}\n")
  endif()
  if(NOT expected MATCHES "passed" AND output MATCHES "one image: passed")
    string(APPEND failures "${type} ${link}: the check passed\n")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
if(failures)
  message(FATAL_ERROR "${failures}")
endif()

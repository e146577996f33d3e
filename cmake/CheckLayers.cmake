# Fails when a source includes a header against the one-way rule of HACKING.md.
#   cmake -DROOT=<source root> [-DEXCLUDE=<folder;...>] -P CheckLayers.cmake
# A file belongs to the layer with the longest folder that holds it; a test under tests/<folder> belongs to
# <folder>'s layer, and an include of tests/<folder>/... counts as one of <folder>. A layer may include its
# own folders, tests/support, and what the table lets it reach directly or through the layers it may reach.
# An entry names a layer or a folder prefix. A file in no layer is an error too, so a new folder needs a row.

cmake_minimum_required(VERSION 3.25)

# layer                      may include
set(lark_layers
  "platform/core             |"
  "platform                  | platform/core"
  "platform/process          | platform/core"
  "brindle                   | platform"
  "larkspan/foundation       | platform"
  "larkspan/contracts        | platform"
  "larkspan/messages         | brindle larkspan/foundation"
  "larkspan/masters          | larkspan/messages"
  "larkspan/grid             | larkspan/foundation"
  "larkspan/choosers         | larkspan/messages larkspan/grid larkspan/masters"
  "larkspan/boards           | larkspan/messages larkspan/grid"
  "larkspan/orderbook        | larkspan/messages larkspan/grid"
  "larkspan/charts           | larkspan/messages larkspan/grid"
  "larkspan/scobook          | larkspan/messages larkspan/grid larkspan/orderbook"
  "larkspan/circuitbreaker   | larkspan/messages larkspan/grid"
  "larkspan/hub              | larkspan brindle platform"
  "tidewell                  | larkspan/foundation platform/process"
  "raventry                  | larkspan/foundation platform/process"
  "tools/samplehost          | larkspan/contracts"
  "tools/infoserver          | larkspan/contracts larkspan/messages"
  "tools/msgdump             | larkspan/messages"
  "tools/reportsink          |"
  "support                   | platform"
  "e2e                       | platform"
  "hostlink                  | larkspan brindle platform tools/samplehost"
  "bench                     | larkspan brindle platform raventry"
  "fuzz                      | larkspan brindle platform tidewell raventry tools/infoserver"
)
set(lark_project_folders platform brindle larkspan tidewell raventry tools tests bench fuzz)

if(NOT ROOT)
  message(FATAL_ERROR "CheckLayers.cmake needs -DROOT=<source root>")
endif()

set(names)
foreach(row IN LISTS lark_layers)
  string(REGEX MATCH "^([^ |]+) *\\|(.*)$" _ "${row}")
  set(layer "${CMAKE_MATCH_1}")
  string(STRIP "${CMAKE_MATCH_2}" reach)
  string(REPLACE " " ";" reach "${reach}")
  list(APPEND names "${layer}")
  set("direct_${layer}" ${reach})
endforeach()

# The layer of a path (below the root, tests/ already taken off), or "" when no layer holds it.
function(lark_layer_of path out)
  set(best "")
  foreach(layer IN LISTS names)
    string(LENGTH "${layer}" length)
    string(LENGTH "${best}" best_length)
    if((path STREQUAL layer OR path MATCHES "^${layer}/") AND length GREATER best_length)
      set(best "${layer}")
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

# Everything a layer may reach: its entries, and what the layers among them may reach in turn.
function(lark_reach layer out)
  set(done)
  set(todo ${direct_${layer}})
  while(todo)
    list(POP_FRONT todo entry)
    if(NOT entry IN_LIST done)
      list(APPEND done "${entry}")
      list(APPEND todo ${direct_${entry}})
    endif()
  endwhile()
  set(${out} ${done} PARENT_SCOPE)
endfunction()

set(globs)
foreach(folder IN LISTS lark_project_folders)
  list(APPEND globs "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
endforeach()
file(GLOB_RECURSE files RELATIVE "${ROOT}" ${globs})
list(SORT files)

set(faults 0)
foreach(file IN LISTS files)
  set(skip FALSE)
  foreach(excluded IN LISTS EXCLUDE)
    if(file MATCHES "^${excluded}/")
      set(skip TRUE)
    endif()
  endforeach()
  if(skip)
    continue()
  endif()
  string(REGEX REPLACE "^tests/" "" owner "${file}")
  lark_layer_of("${owner}" layer)
  if(NOT layer)
    message("${file}: in no layer of cmake/CheckLayers.cmake")
    math(EXPR faults "${faults} + 1")
    continue()
  endif()
  lark_reach("${layer}" reach)
  file(STRINGS "${ROOT}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][^>\"]+/")
  foreach(line IN LISTS includes)
    string(REGEX MATCH "[<\"]([^>\"]+)[>\"]" _ "${line}")
    set(header "${CMAKE_MATCH_1}")
    string(REGEX MATCH "^[^/]+" top "${header}")
    if(NOT top IN_LIST lark_project_folders)
      continue()
    endif()
    string(REGEX REPLACE "^tests/" "" target "${header}")
    lark_layer_of("${target}" target_layer)
    set(allowed FALSE)
    if(target_layer STREQUAL layer OR target STREQUAL "support" OR target MATCHES "^support/")
      set(allowed TRUE)
    endif()
    foreach(entry IN LISTS reach)
      if(target MATCHES "^${entry}/")
        set(allowed TRUE)
      endif()
    endforeach()
    if(NOT allowed)
      message("${file}: ${layer} may not include ${header}")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()

list(LENGTH files count)
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) against the layer rule in ${count} files")
endif()
message("${count} files keep to the layer rule")

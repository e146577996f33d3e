# Small helpers shared by the folder CMakeLists files.

function(lark_add_subdirectory_if_present dir)
  if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
    add_subdirectory(${dir})
  endif()
endfunction()

# Collects the sources of the given folders (relative to the current source dir) into OUT; with RECURSE, of
# their subfolders too. Each class lives in its own header/source pair, so a folder's sources are its *.cpp
# and *.h files.
function(lark_collect_sources out)
  cmake_parse_arguments(ARG "RECURSE" "" "" ${ARGN})
  set(glob GLOB)
  if(ARG_RECURSE)
    set(glob GLOB_RECURSE)
  endif()
  set(files)
  foreach(dir IN LISTS ARG_UNPARSED_ARGUMENTS)
    file(${glob} found CONFIGURE_DEPENDS
      "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp"
      "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h"
      "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.qrc")
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# Headers are included by their path below the source root ("larkspan/messages/Message.h"), but each target
# sees only the folders of the libraries it links: TARGET's folders (relative to the source root) are linked
# into an include root of its own in the build tree, which TARGET hands on to whoever links it. An include
# against the one-way rule of HACKING.md then does not compile.
function(lark_target_folders target)
  set(root "${PROJECT_BINARY_DIR}/include/${target}")
  foreach(folder IN LISTS ARGN)
    get_filename_component(parent "${root}/${folder}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${root}")
  else()
    target_include_directories(${target} PUBLIC "${root}")
  endif()
endfunction()

# One GoogleTest program per test folder: every *Test.cpp of tests/<folder>, labelled with <folder>.
# Widget tests run offscreen; the shared main starts a QApplication before the tests and tells them where the
# source and build trees are (LARKSPAN_SOURCE_DIR, LARKSPAN_BINARY_DIR). TIMEOUT is each test's limit in
# seconds (120 unless given).
function(lark_add_test_folder folder)
  cmake_parse_arguments(ARG "" "TIMEOUT" "LIBS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp"
                                      "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h")
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" name "test_${folder}")
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE lark_test_main ${ARG_LIBS})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${folder}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               TIMEOUT ${ARG_TIMEOUT})
endfunction()

# One program per source file: every <folder>/<Name><SUFFIX>.cpp of the current folder becomes <PREFIX><Name>,
# linked with the project libraries that exist and LIBS, placed in the current binary folder and made a
# dependency of the custom target ALL_TARGET. A new benchmark or fuzz target is then one new file.
# The names of the programs made are returned in OUT.
function(lark_add_program_per_file out)
  cmake_parse_arguments(ARG "" "SUFFIX;PREFIX;ALL_TARGET" "LIBS" ${ARGN})
  set(project_libs)
  foreach(lib IN ITEMS brindle larkspan_foundation larkspan_client raventry_lib lark_test_headers)
    if(TARGET ${lib})
      list(APPEND project_libs ${lib})
    endif()
  endforeach()
  add_custom_target(${ARG_ALL_TARGET})
  set(made)
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*${ARG_SUFFIX}.cpp")
  foreach(source IN LISTS sources)
    get_filename_component(base ${source} NAME_WE)
    string(REGEX REPLACE "${ARG_SUFFIX}$" "" base ${base})
    set(target ${ARG_PREFIX}${base})
    add_executable(${target} ${source})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} ${project_libs})
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
    add_dependencies(${ARG_ALL_TARGET} ${target})
    list(APPEND made ${target})
  endforeach()
  set(${out} ${made} PARENT_SCOPE)
endfunction()

# The shared test helpers (tests/support, each folder's test support headers), for the tests, benchmarks and
# fuzz targets.
add_library(lark_test_headers INTERFACE)
lark_target_folders(lark_test_headers tests)

# Fails when the shared library LIBRARY exports a symbol outside its own namespace NAMESPACE: the standard
# library's template instances, the type information of Qt's classes (exported by Qt's own marks), the
# sanitizers' markers and the linker's section marks are the only others allowed.
# Usage: cmake -DLIBRARY=<file> -DNAMESPACE=brindle -P CheckExports.cmake
execute_process(COMMAND nm -D --defined-only -C "${LIBRARY}" OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(foreign)
set(own 0)
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^[0-9a-f]+ [A-Za-z] " "" symbol "${line}")
  if(symbol STREQUAL "")
    continue()
  elseif(symbol MATCHES "(^|[ <(,])${NAMESPACE}::")
    math(EXPR own "${own} + 1")
  elseif(NOT symbol MATCHES "^((typeinfo|typeinfo name|vtable|VTT) for )?std::" AND
         NOT symbol MATCHES "^(typeinfo|typeinfo name) for Q[A-Za-z]+$" AND
         NOT symbol MATCHES "^__(odr_asan|asan|ubsan|sanitizer)" AND
         NOT symbol MATCHES "^(_edata|_end|__bss_start|_init|_fini)$")
    list(APPEND foreign "${symbol}")
  endif()
endforeach()
if(foreign)
  list(JOIN foreign "\n  " text)
  message(FATAL_ERROR "${LIBRARY} exports symbols outside ${NAMESPACE}:\n  ${text}")
endif()
if(own EQUAL 0)
  message(FATAL_ERROR "${LIBRARY} exports nothing of ${NAMESPACE}")
endif()
message(STATUS "${own} symbols of ${NAMESPACE} exported, nothing else")

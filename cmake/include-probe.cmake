# The layers check behind the Layers.* tests: preprocesses a file that includes ALLOWED, then
# FORBIDDEN, with one module's include path (FLAGS), and passes when the compiler finds the
# first and stops at the second.
#   cmake -DCOMPILER=c++ "-DFLAGS=-Ia;-Ib" -DALLOWED=x.h -DFORBIDDEN=y.h -DPROBE=file.cpp -P include-probe.cmake
file(WRITE "${PROBE}" "#include \"${ALLOWED}\"\n#include \"${FORBIDDEN}\"\n")
execute_process(COMMAND "${COMPILER}" -std=c++20 -E ${FLAGS} "${PROBE}" -o /dev/null
                RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_QUIET)
if(status EQUAL 0)
  message(FATAL_ERROR "${FORBIDDEN} is within reach of this module: the layer below can include the one above")
endif()
string(FIND "${errors}" "${ALLOWED}" allowed_at)
string(FIND "${errors}" "${FORBIDDEN}" forbidden_at)
if(NOT allowed_at EQUAL -1 OR forbidden_at EQUAL -1)
  message(FATAL_ERROR "The probe failed for another reason than ${FORBIDDEN}:\n${errors}")
endif()
message(STATUS "As it should: ${errors}")

# Runs a generator into OUT and fails unless OUT equals the checked-in file it is meant to produce.
#   cmake -DPYTHON=... -DGENERATOR=tools/x.py -DOUT=build/x.h -DCHECKED_IN=game/x.h -P check_generated.cmake
execute_process(COMMAND "${PYTHON}" "${GENERATOR}" "${OUT}" RESULT_VARIABLE generated)
if(NOT generated EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} failed: ${generated}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT}" "${CHECKED_IN}" RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "${CHECKED_IN} is not what ${GENERATOR} writes (see ${OUT}); run the generator and "
                      "check in its output")
endif()

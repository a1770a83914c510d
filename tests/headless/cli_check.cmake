# Runs the executable from a CTest test (cmake -P) and checks what it did.
#   MODE=exit  EXE ARGS (separated by |) EXPECT (exit code) [MATCH (text in its output)]
#   MODE=same  EXE ARGS OUT: two runs with --dump OUT.1.json / OUT.2.json must
#              succeed and write the same bytes.
string(REPLACE "|" ";" args "${ARGS}")

if(MODE STREQUAL "exit")
  execute_process(COMMAND "${EXE}" ${args} RESULT_VARIABLE code
    OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT code EQUAL EXPECT)
    message(FATAL_ERROR "exit code ${code}, expected ${EXPECT}; output:\n${out}")
  endif()
  if(DEFINED MATCH AND NOT MATCH STREQUAL "")
    string(FIND "${out}" "${MATCH}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "output lacks \"${MATCH}\":\n${out}")
    endif()
  endif()
elseif(MODE STREQUAL "same")
  foreach(run 1 2)
    execute_process(COMMAND "${EXE}" ${args} --dump "${OUT}.${run}.json" RESULT_VARIABLE code
      OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT code EQUAL 0)
      message(FATAL_ERROR "run ${run} exited ${code}:\n${out}")
    endif()
  endforeach()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT}.1.json" "${OUT}.2.json"
    RESULT_VARIABLE differ)
  if(NOT differ EQUAL 0)
    message(FATAL_ERROR "the two snapshots differ: ${OUT}.1.json ${OUT}.2.json")
  endif()
else()
  message(FATAL_ERROR "unknown MODE '${MODE}'")
endif()

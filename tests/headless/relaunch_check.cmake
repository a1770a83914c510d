# Launches on one data folder, one script each, in order; every run must exit 0.
#   EXE DIR SCRIPTS (separated by |)
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")
string(REPLACE "|" ";" scripts "${SCRIPTS}")
foreach(script IN LISTS scripts)
  execute_process(COMMAND "${EXE}" --headless --seed 1 --data-dir "${DIR}" --script "${script}"
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${script} exited ${code}:\n${out}")
  endif()
endforeach()

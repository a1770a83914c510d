# Installs the build into OUT and checks that the installed binary reads the
# content installed beside it (PIZZASTORE_CONTENT unset): a run works, and a
# broken installed store layout is what stops it.
#   BUILD OUT
unset(ENV{PIZZASTORE_CONTENT})
file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${OUT}"
  RESULT_VARIABLE code OUTPUT_QUIET)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${code}")
endif()
set(exe "${OUT}/bin/pizzastore")
set(content "${OUT}/share/pizzastore/content")
if(NOT EXISTS "${exe}" OR NOT EXISTS "${content}/baseGameSave.json")
  message(FATAL_ERROR "the install lacks the binary or its content")
endif()
execute_process(COMMAND "${exe}" --headless --fresh --seconds 0.1
  WORKING_DIRECTORY "${OUT}" RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the installed binary exited ${code}:\n${out}")
endif()
file(WRITE "${content}/baseGameSave.json" "{")
execute_process(COMMAND "${exe}" --headless --fresh --seconds 0.1
  WORKING_DIRECTORY "${OUT}" RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
string(FIND "${out}" "pizzastore: unusable game content in ${content}" at)
if(NOT code EQUAL 2 OR at EQUAL -1)
  message(FATAL_ERROR "the installed binary did not read its own content (${code}):\n${out}")
endif()

# Plays the script example of a document as written: the first ```script
# block of DOC goes to OUT/example.script and runs in OUT.
#   DOC EXE OUT
file(READ "${DOC}" text)
string(FIND "${text}" "```script\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${DOC} has no ```script block")
endif()
math(EXPR at "${at} + 10")
string(SUBSTRING "${text}" ${at} -1 rest)
string(FIND "${rest}" "```" end)
string(SUBSTRING "${rest}" 0 ${end} example)
file(MAKE_DIRECTORY "${OUT}")
file(WRITE "${OUT}/example.script" "${example}")
execute_process(COMMAND "${EXE}" --headless --fresh --script example.script
  WORKING_DIRECTORY "${OUT}" RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the example of ${DOC} exited ${code}:\n${out}\nscript:\n${example}")
endif()

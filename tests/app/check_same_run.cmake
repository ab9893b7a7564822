# Runs the same autoplay twice and checks that it printed the same mission
# lines: a seed decides everything the bot and the game do headless.
#
#   cmake -DPROGRAM=deerhunt -DARGS="a|b" -P check_same_run.cmake

string(REPLACE "|" ";" args "${ARGS}")
foreach(run first second)
  execute_process(COMMAND "${PROGRAM}" ${args} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "the ${run} run exited with ${code}:\n${out}${err}")
  endif()
  string(REGEX MATCHALL "mission +[0-9]+: [^\n]*" ${run} "${out}")
endforeach()
if(NOT first)
  message(FATAL_ERROR "no mission line:\n${out}")
endif()
if(NOT first STREQUAL second)
  message(FATAL_ERROR "two runs with one seed differ:\n${first}\n${second}")
endif()
message("${first}")

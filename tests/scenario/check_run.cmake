# Runs a program and checks its exit code and what it prints (stdout and
# stderr together). Used by ctest for runs that are meant to fail.
#
#   cmake -DPROGRAM=exe -DARGS="a|b" [-DEXIT=N] [-DOUTPUT="text|text"] [-DABSENT="text|text"]
#         [-DSCRIPT=file.scn] -P check_run.cmake
#
# ARGS, OUTPUT and ABSENT separate their items with "|". With SCRIPT, the
# program gets "--headless --script FILE" and the script's own header lines
# add to the checks:
#   # exit: 2
#   # output: text that must appear
#   # absent: text that must not appear
# Texts are plain text, not patterns.

string(REPLACE "|" ";" args "${ARGS}")
string(REPLACE "|" ";" outputs "${OUTPUT}")
string(REPLACE "|" ";" absents "${ABSENT}")
set(exit "${EXIT}")

if(SCRIPT)
  list(APPEND args --headless --script "${SCRIPT}")
  file(STRINGS "${SCRIPT}" header REGEX "^# (exit|output|absent): ")
  foreach(line IN LISTS header)
    if(line MATCHES "^# exit: (.*)$")
      set(exit "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^# output: (.*)$")
      list(APPEND outputs "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^# absent: (.*)$")
      list(APPEND absents "${CMAKE_MATCH_1}")
    endif()
  endforeach()
endif()
if(exit STREQUAL "")
  message(FATAL_ERROR "check_run: no exit code to check (EXIT or '# exit:' in the script)")
endif()

execute_process(COMMAND "${PROGRAM}" ${args} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")
set(problems "")
if(NOT code STREQUAL exit)
  string(APPEND problems "exit code ${code}, expected ${exit}\n")
endif()
foreach(text IN LISTS outputs)
  string(FIND "${all}" "${text}" at)
  if(at EQUAL -1)
    string(APPEND problems "missing from the output: ${text}\n")
  endif()
endforeach()
foreach(text IN LISTS absents)
  string(FIND "${all}" "${text}" at)
  if(NOT at EQUAL -1)
    string(APPEND problems "should not be in the output: ${text}\n")
  endif()
endforeach()
if(problems)
  message(FATAL_ERROR "${problems}--- output ---\n${all}")
endif()

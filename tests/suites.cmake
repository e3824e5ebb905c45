# Run by ctest for one test program: declares a test `PROGRAM:Suite` for each of its suites, which
# runs that suite's tests one after another in one process. Each test still starts from nothing of
# the one before: its fixture makes a fresh `Runtime` (tests/support/runtime_test.h), whose end
# leaves nothing of the test behind. The output names each test as it starts and ends, so a failure,
# a crash or a hang names its test.
#
# Set by the include file of tresk_tests: program, name, directory, list_file, and costs.

if(NOT EXISTS "${program}")
  add_test("${name}_NOT_BUILT" "${name}_NOT_BUILT")
  return()
endif()

if(NOT EXISTS "${list_file}" OR "${program}" IS_NEWER_THAN "${list_file}"
   OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${list_file}"
   OR "${CMAKE_PARENT_LIST_FILE}" IS_NEWER_THAN "${list_file}")
  execute_process(COMMAND "${program}" --gtest_list_tests WORKING_DIRECTORY "${directory}"
                  TIMEOUT 60 OUTPUT_VARIABLE listed ERROR_VARIABLE errors RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${program} --gtest_list_tests ended with ${result}:\n${listed}${errors}")
  endif()
  # A parameter's comment may hold any character; the names hold none that CMake's lists mind.
  string(REGEX REPLACE "[ \t]+#[^\n]*" "" listed "${listed}")
  string(REPLACE ";" "" listed "${listed}")
  string(REPLACE "\n" ";" lines "${listed}")

  set(suites)
  foreach(line IN LISTS lines)
    if(line MATCHES "^([A-Za-z0-9_/]+)\\.$")
      set(suite "${CMAKE_MATCH_1}")
      if(NOT suite MATCHES "^DISABLED_|/DISABLED_")
        list(APPEND suites "${suite}")
        set(count_${suite} 0)
      endif()
    elseif(line MATCHES "^  ([A-Za-z0-9_/]+)$" AND DEFINED count_${suite})
      if(NOT CMAKE_MATCH_1 MATCHES "^DISABLED_")
        math(EXPR count_${suite} "${count_${suite}} + 1")
      endif()
    endif()
  endforeach()

  foreach(cost IN LISTS costs)
    if(cost MATCHES "^(.+)=([0-9]+)$")
      set(cost_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
    endif()
  endforeach()

  # COST orders a run that has no earlier one's times: a suite counts as many as its tests.
  set(content "")
  foreach(suite IN LISTS suites)
    if(count_${suite} EQUAL 0)
      continue()
    endif()
    if(NOT DEFINED cost_${suite})
      set(cost_${suite} ${count_${suite}})
    endif()
    set(test "[==[${name}:${suite}]==]")
    string(APPEND content
           "add_test(${test} [==[${program}]==] [==[--gtest_filter=${suite}.*]==])\n"
           "set_tests_properties(${test} PROPERTIES"
           " WORKING_DIRECTORY [==[${directory}]==] COST ${cost_${suite}})\n")
  endforeach()
  file(WRITE "${list_file}" "${content}")
endif()

include("${list_file}")

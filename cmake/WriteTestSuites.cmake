# Run by qm_add_test_suites after a test binary links: lists its cases and
# writes the CTest entries into OUTPUT. Entries are packed by what each suite
# took when last measured (COSTS: lines "Suite milliseconds", written by
# scripts/suite-seconds.sh; a suite not there counts CASE_MS a case): an entry
# runs at most SHARD_SIZE cases and about ENTRY_MS. Suites that fit share
# entries, taken in the binary's order (a sanitized process costs about half a
# second to start and end, more than most suites take); a larger suite runs in
# shards of GoogleTest's own sharding, so that one long suite does not hold up
# the end of a parallel run; a suite named in SUITE_SHARDS runs in entries of
# its own. Each entry is labelled with its suites (ctest -L Suite) and costs
# its milliseconds (CTest starts the costliest first on a first run; later runs
# use the times they measured); COST_PERCENT scales the measured times for a
# slower tree. Every entry ends after TIMEOUT seconds (a hang,
# not a slow case: the rule of 20 s an entry is checked after the run,
# docs/testing.md).
cmake_policy(SET CMP0007 NEW)
execute_process(COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
                OUTPUT_VARIABLE listing RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${result}):\n${errors}")
endif()
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")

set(suites "")
foreach(line IN LISTS lines)
  # A suite line starts in column 0 and ends in a dot (a typed suite's before
  # "  # TypeParam"); its cases follow, indented.
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    string(MAKE_C_IDENTIFIER "${suite}" key)
    list(APPEND suites "${suite}")
    set(cases_${key} 0)
  elseif(line MATCHES "^  [^ ]" AND DEFINED key)
    math(EXPR cases_${key} "${cases_${key}} + 1")
  endif()
endforeach()
if(NOT suites)
  message(FATAL_ERROR "${TEST_EXECUTABLE} lists no test suite")
endif()

# What each suite took, in milliseconds.
if(COSTS AND EXISTS "${COSTS}")
  file(STRINGS "${COSTS}" measured)
  foreach(line IN LISTS measured)
    if(line MATCHES "^([^ ]+) ([0-9]+)$")
      string(MAKE_C_IDENTIFIER "${CMAKE_MATCH_1}" key)
      math(EXPR ms_${key} "${CMAKE_MATCH_2} * ${COST_PERCENT} / 100")
    endif()
  endforeach()
endif()

# SUITE_SHARDS: "Suite=N,..." (see qm_add_test_suites).
string(REPLACE "," ";" pairs "${SUITE_SHARDS}")
foreach(pair IN LISTS pairs)
  if(pair MATCHES "^(.+)=([0-9]+)$")
    string(MAKE_C_IDENTIFIER "${CMAKE_MATCH_1}" key)
    set(least_shards_${key} ${CMAKE_MATCH_2})
  endif()
endforeach()

set(content "")
set(timeout "")
if(TIMEOUT)
  set(timeout " TIMEOUT ${TIMEOUT}")
endif()
# Writes one entry running FILTER (suites joined by ':'), labelled LABELS.
function(qm_write_entry name filter labels cost environment)
  string(APPEND content
    "add_test([=[${name}]=] \"${TEST_EXECUTABLE}\" [=[--gtest_filter=${filter}]=])\n"
    "set_tests_properties([=[${name}]=] PROPERTIES COST ${cost}${timeout} "
    "LABELS [=[${labels}]=] ENVIRONMENT [=[${environment}]=])\n")
  set(content "${content}" PARENT_SCOPE)
endfunction()

# The suites gathered for the next shared entry, their cases and milliseconds.
set(group "")
set(group_cases 0)
set(group_ms 0)
macro(qm_write_group)
  if(group)
    list(GET group 0 first)
    list(GET group -1 last)
    set(name "${first}")
    if(NOT first STREQUAL last)
      set(name "${first}..${last}")
    endif()
    list(TRANSFORM group APPEND ".*" OUTPUT_VARIABLE filters)
    list(JOIN filters ":" filter)
    qm_write_entry("${name}" "${filter}" "${group}" ${group_ms} "${TEST_ENVIRONMENT}")
    set(group "")
    set(group_cases 0)
    set(group_ms 0)
  endif()
endmacro()

foreach(suite IN LISTS suites)
  string(MAKE_C_IDENTIFIER "${suite}" key)
  set(cases ${cases_${key}})
  if(DEFINED ms_${key})
    set(ms ${ms_${key}})
  else()
    math(EXPR ms "${cases} * ${CASE_MS}")
  endif()
  if(cases LESS_EQUAL SHARD_SIZE AND ms LESS_EQUAL ENTRY_MS AND NOT DEFINED least_shards_${key})
    math(EXPR after_cases "${group_cases} + ${cases}")
    math(EXPR after_ms "${group_ms} + ${ms}")
    if(after_cases GREATER SHARD_SIZE OR after_ms GREATER ENTRY_MS)
      qm_write_group()
    endif()
    list(APPEND group "${suite}")
    math(EXPR group_cases "${group_cases} + ${cases}")
    math(EXPR group_ms "${group_ms} + ${ms}")
    continue()
  endif()
  # Shards enough for the cases and for the time, never more than the cases.
  math(EXPR shards "(${cases} + ${SHARD_SIZE} - 1) / ${SHARD_SIZE}")
  math(EXPR by_time "(${ms} + ${ENTRY_MS} - 1) / ${ENTRY_MS}")
  if(shards LESS by_time)
    set(shards ${by_time})
  endif()
  if(DEFINED least_shards_${key} AND shards LESS least_shards_${key})
    set(shards ${least_shards_${key}})
  endif()
  if(shards GREATER cases)
    set(shards ${cases})
  endif()
  math(EXPR cost "${ms} / ${shards}")
  math(EXPR last "${shards} - 1")
  foreach(index RANGE ${last})
    if(shards EQUAL 1)
      set(name "${suite}")
      set(environment "${TEST_ENVIRONMENT}")
    else()
      math(EXPR number "${index} + 1")
      set(name "${suite}:${number}/${shards}")
      set(environment "${TEST_ENVIRONMENT};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
    endif()
    qm_write_entry("${name}" "${suite}.*" "${suite}" ${cost} "${environment}")
  endforeach()
endforeach()
qm_write_group()
file(WRITE "${OUTPUT}" "${content}")

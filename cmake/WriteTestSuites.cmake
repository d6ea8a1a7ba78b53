# Run by qm_add_test_suites after a test binary links: lists its cases and
# writes one add_test per suite into OUTPUT. A suite of more than SHARD_SIZE
# cases is split into shards of GoogleTest's own sharding, so that one long
# suite does not hold up the end of a parallel run. COST_PER_CASE orders a
# first run (CTest starts the costliest first; later runs use the times they
# measured). Every entry ends after TIMEOUT seconds (a hang, not a slow case:
# the rule of 20 s an entry is checked after the run, docs/testing.md).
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
foreach(suite IN LISTS suites)
  string(MAKE_C_IDENTIFIER "${suite}" key)
  set(cases ${cases_${key}})
  math(EXPR shards "(${cases} + ${SHARD_SIZE} - 1) / ${SHARD_SIZE}")
  if(DEFINED least_shards_${key} AND shards LESS least_shards_${key})
    set(shards ${least_shards_${key}})
    if(shards GREATER cases)
      set(shards ${cases})
    endif()
  endif()
  math(EXPR cost "${cases} * ${COST_PER_CASE} / ${shards}")
  if(DEFINED least_shards_${key})
    # Named for its long cases: a first run starts its shards first.
    math(EXPR cost "${SHARD_SIZE} * ${COST_PER_CASE} * 4")
  endif()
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
    string(APPEND content
      "add_test([=[${name}]=] \"${TEST_EXECUTABLE}\" [=[--gtest_filter=${suite}.*]=])\n"
      "set_tests_properties([=[${name}]=] PROPERTIES COST ${cost}${timeout} ENVIRONMENT [=[${environment}]=])\n")
  endforeach()
endforeach()
file(WRITE "${OUTPUT}" "${content}")

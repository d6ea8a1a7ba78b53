# Registers a GoogleTest binary with CTest one test per suite (a filter
# `Suite.*`, a large suite in shards of at most SHARD_SIZE cases) instead of one
# per test case: starting a sanitized binary costs far more than most cases
# take, and a failure still names its suite. COST_PER_CASE weighs a case of
# this binary against the others' for the order of a first run. SUITE_SHARDS
# names suites whose cases each take long, as Suite=N: such a suite runs in at
# least N shards (never more than its cases), whatever SHARD_SIZE gives.
#
# The suite list is written after each link by running the binary with
# --gtest_list_tests; CTest includes it through a stub that names the binary
# as not built while the list is missing.
function(qm_add_test_suites target)
  cmake_parse_arguments(ARG "" "SHARD_SIZE;COST_PER_CASE" "ENVIRONMENT;SUITE_SHARDS" ${ARGN})
  list(JOIN ARG_SUITE_SHARDS "," suite_shards)
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(stub_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
            ${CMAKE_COMMAND} "-DTEST_EXECUTABLE=$<TARGET_FILE:${target}>" "-DOUTPUT=${list_file}"
            "-DTEST_ENVIRONMENT=${ARG_ENVIRONMENT}" "-DSHARD_SIZE=${ARG_SHARD_SIZE}"
            "-DCOST_PER_CASE=${ARG_COST_PER_CASE}" "-DTIMEOUT=${QM_TEST_TIMEOUT}"
            "-DSUITE_SHARDS=${suite_shards}" -P "${QM_TEST_SUITES_SCRIPT}"
    BYPRODUCTS "${list_file}"
    VERBATIM)
  file(WRITE "${stub_file}"
    "if(EXISTS \"${list_file}\")\n"
    "  include(\"${list_file}\")\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${stub_file}")
endfunction()

set(QM_TEST_SUITES_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/WriteTestSuites.cmake")
# Seconds after which ctest ends an entry: far past the 20 s an entry may take
# on two cores, so that only a hang, not a machine loaded by other builds,
# reaches it (scripts/test-times.sh names the slow entries).
set(QM_TEST_TIMEOUT 600 CACHE STRING "Seconds after which ctest ends a test entry")

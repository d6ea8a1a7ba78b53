# Registers a GoogleTest binary with CTest in entries of whole suites (a filter
# `Suite.*:Other.*`) or shards of one suite instead of one entry per case:
# starting a sanitized binary costs far more than most cases take, and a
# failure still names its case. Entries are packed by the time each suite took
# when last measured, kept in tests/costs/TARGET.txt (scripts/suite-seconds.sh
# writes it): at most SHARD_SIZE cases and about ENTRY_MS milliseconds an entry;
# a suite not measured yet counts CASE_MS a case. COST_PERCENT scales the
# measured times for a slower tree (ThreadSanitizer). SUITE_SHARDS names suites
# that must run apart, as Suite=N: such a suite runs in at least N shards of its
# own (never more than its cases).
#
# The suite list is written after each link by running the binary with
# --gtest_list_tests; CTest includes it through a stub that names the binary
# as not built while the list is missing.
function(qm_add_test_suites target)
  cmake_parse_arguments(ARG "" "SHARD_SIZE;ENTRY_MS;CASE_MS;COST_PERCENT" "ENVIRONMENT;SUITE_SHARDS" ${ARGN})
  if(NOT ARG_COST_PERCENT)
    set(ARG_COST_PERCENT 100)
  endif()
  list(JOIN ARG_SUITE_SHARDS "," suite_shards)
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(stub_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake")
  set(costs_file "${CMAKE_CURRENT_SOURCE_DIR}/costs/${target}.txt")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
            ${CMAKE_COMMAND} "-DTEST_EXECUTABLE=$<TARGET_FILE:${target}>" "-DOUTPUT=${list_file}"
            "-DTEST_ENVIRONMENT=${ARG_ENVIRONMENT}" "-DSHARD_SIZE=${ARG_SHARD_SIZE}"
            "-DENTRY_MS=${ARG_ENTRY_MS}" "-DCASE_MS=${ARG_CASE_MS}" "-DCOST_PERCENT=${ARG_COST_PERCENT}"
            "-DCOSTS=${costs_file}" "-DTIMEOUT=${QM_TEST_TIMEOUT}"
            "-DSUITE_SHARDS=${suite_shards}" -P "${QM_TEST_SUITES_SCRIPT}"
    BYPRODUCTS "${list_file}"
    VERBATIM)
  # A change to how entries are written, or to the measured times, links the
  # binary again, which rewrites them.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${QM_TEST_SUITES_SCRIPT}" "${costs_file}")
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

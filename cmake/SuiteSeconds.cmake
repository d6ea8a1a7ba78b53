# Writes what each GoogleTest suite took, in milliseconds, into the costs file
# the test entries are packed by (cmake/WriteTestSuites.cmake): one line
# "Suite milliseconds" a suite, sorted. Suites the reports leave out keep their
# line, so one suite can be measured again alone.
#   cmake -DREPORTS="a.json;b.json" -DOUTPUT=tests/costs/qmgui_tests.txt -P cmake/SuiteSeconds.cmake
# (the reports from --gtest_output=json:FILE, on one core of a quiet machine;
# scripts/suite-seconds.sh makes them).
set(lines "")
if(EXISTS "${OUTPUT}")
  file(STRINGS "${OUTPUT}" lines)
endif()
foreach(report IN LISTS REPORTS)
  file(READ "${report}" json)
  string(JSON count ERROR_VARIABLE no_suites LENGTH "${json}" testsuites)
  # A filter that names no suite of this program leaves its report empty.
  if(no_suites OR count EQUAL 0)
    continue()
  endif()
  math(EXPR last "${count} - 1")
  foreach(index RANGE ${last})
    string(JSON suite GET "${json}" testsuites ${index} name)
    string(JSON seconds GET "${json}" testsuites ${index} time)
    # "1.234s": whole milliseconds, at least one.
    string(REGEX MATCH "^([0-9]+)\\.?([0-9]*)s$" matched "${seconds}")
    set(whole "${CMAKE_MATCH_1}")
    string(SUBSTRING "${CMAKE_MATCH_2}000" 0 3 fraction)
    math(EXPR ms "${whole} * 1000 + 1${fraction} - 1000")
    if(ms LESS 1)
      set(ms 1)
    endif()
    list(FILTER lines EXCLUDE REGEX "^${suite} ")
    list(APPEND lines "${suite} ${ms}")
  endforeach()
endforeach()
list(SORT lines)
list(JOIN lines "\n" text)
file(WRITE "${OUTPUT}" "${text}\n")

#!/usr/bin/env bash
# Measures what each test suite takes and keeps it in tests/costs/, by which the
# test entries are packed (cmake/WriteTestSuites.cmake). Run it in a built test
# tree on a quiet machine after a change makes suites much faster or slower, or
# adds a slow one; it runs each binary once, on one core (the gui tests take
# about 15 minutes).
#   scripts/suite-seconds.sh [BUILD_DIR [GTEST_FILTER]]
# With a filter only those suites are measured again; the others keep their lines (a
# filter may name suites of one test program only).
set -euo pipefail
cd "$(dirname "$0")/.."
tree=${1:-build-test}
filter=${2:-*}
export QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export QM_DATA_DIR="$PWD/$tree/bin"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for target in qmcore_tests qmgui_tests; do
  binary="$tree/bin/$target"
  [ -x "$binary" ] || continue
  taskset -c 0 "$binary" --gtest_brief=1 --gtest_filter="$filter" \
    --gtest_output="json:$work/$target.json" >/dev/null
  cmake -DREPORTS="$work/$target.json" -DOUTPUT="tests/costs/$target.txt" -P cmake/SuiteSeconds.cmake
done
echo "tests/costs/ written; build the test tree again to pack its entries by them."

#!/usr/bin/env bash
# Lists the slowest test entries of a ctest run from the JUnit file it wrote
# (ctest --output-junit FILE; ./test.sh writes Testing/times.xml in each tree)
# and names every entry over the limit: no entry may take longer than 20 s on
# two cores, or one entry holds up the end of a parallel run.
#   scripts/test-times.sh JUNIT_FILE [COUNT [LIMIT_SECONDS]]
# Exits 1 when an entry ran past the limit and QM_TEST_TIME_STRICT=1 is set;
# otherwise it only reports, since a machine loaded by other work stretches
# every entry alike.
set -euo pipefail
file=$1
count=${2:-10}
limit=${3:-20}
[ -f "$file" ] || { echo "test times: no $file" >&2; exit 0; }
# One line per entry: seconds, then the name.
times=$(grep -o '<testcase [^>]*>' "$file" |
        sed -E 's/.*name="([^"]*)".*time="([0-9.]+)".*/\2 \1/' | sort -rn)
echo "The $count slowest test entries (seconds):"
head -n "$count" <<<"$times"
over=$(awk -v limit="$limit" '$1 > limit' <<<"$times")
if [ -n "$over" ]; then
  echo "test times: over the ${limit} s limit of one entry:"
  echo "$over"
  [ "${QM_TEST_TIME_STRICT:-0}" = 1 ] && exit 1
fi
exit 0

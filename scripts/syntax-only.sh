#!/usr/bin/env bash
# Compiler launcher for a front-end-only compile (cmake/IncludeCheck.cmake): runs the
# command it is given, then leaves the empty object the build expects.
set -euo pipefail
"$@"
object=""
previous=""
for argument in "$@"; do
  [ "$previous" = "-o" ] && object=$argument
  previous=$argument
done
if [ -n "$object" ]; then : > "$object"; fi

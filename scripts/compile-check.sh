#!/usr/bin/env bash
# Compiles every source of the application and the benchmarks on its own, without batches
# (build-check, at -O0 without debug information), and links the application and every
# benchmark; with --tests, the test programs too. The other trees compile sources in batches
# of 16, where a source may use what an earlier one of its batch included; here such a
# source, or a benchmark that calls what no longer exists, fails. The compiler cache keeps a
# second run short.
#   scripts/compile-check.sh [--tests]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
qm_install_missing
qm_ccache_env
tests=OFF
[ "${1:-}" = "--tests" ] && tests=ON
# Release with -O0: Qt's definitions and so moc's arguments are the other trees', whose moc
# outputs a first run then reuses (scripts/moc-cache.sh); nothing here is run.
cmake -S . -B build-check -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="-O0 -g0" \
      -DCMAKE_CXX_FLAGS_RELEASE="-O0 -g0" -DQM_UNITY_BUILD=OFF -DQM_BUILD_TESTS=$tests -DQM_BUILD_BENCH=ON \
      "${QM_PATH_FLAGS[@]}"
cmake --build build-check -j "$(qm_jobs)"

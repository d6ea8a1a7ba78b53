#!/usr/bin/env bash
# Installs what is missing, builds the test configuration (with AddressSanitizer
# and UndefinedBehaviorSanitizer) and runs every test in parallel. That tree also
# checks that every library source compiles on its own (the tests are batched), so
# each must include what it uses, and builds every benchmark, running none.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/deps.sh
qm_install_missing
qm_ccache_env
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_BUILD_TESTS=ON -DQM_SANITIZE=ON \
      -DQM_CHECK_INCLUDES=ON -DQM_BUILD_BENCH=ON "${QM_PATH_FLAGS[@]}"
cmake --build build-test -j "$(qm_jobs)"
# A freed block is held back from reuse until 64 MB more were freed (not 256 MB): the
# suite takes a seventh less time, most of it the kernel's, mapping fresh pages.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:quarantine_size_mb=64
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build-test --output-on-failure --no-label-summary -j "$(( $(qm_jobs) * 2 ))" --output-junit Testing/times.xml "$@"
# The slowest entries, and any over the 20 s one entry may take alone (docs/testing.md):
# here two entries share each core, so 40 s.
scripts/test-times.sh build-test/Testing/times.xml 10 40

# The threaded tests once more under ThreadSanitizer, in a tree of the core and
# those tests only (tests/CMakeLists.txt lists them).
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_BUILD_TESTS=ON -DQM_TSAN=ON \
      -DQM_BUILD_GUI=OFF "${QM_PATH_FLAGS[@]}"
cmake --build build-tsan -j "$(qm_jobs)" --target qmcore_tests
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  ctest --test-dir build-tsan --output-on-failure --no-label-summary -j "$(( $(qm_jobs) * 2 ))" -E core_includes_no_qt \
        --output-junit Testing/times.xml
scripts/test-times.sh build-tsan/Testing/times.xml 10 40

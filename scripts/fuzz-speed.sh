#!/usr/bin/env bash
# Inputs a second of the three read-only reader targets under libFuzzer: each
# runs alone on one core (taskset) from the seeds only, for a bounded time, and
# libFuzzer's own average_exec_per_sec is printed beside the load average.
#   scripts/fuzz-speed.sh [seconds, default 60] [core, default the last one]
# Builds build-fuzz as scripts/fuzz.sh does (only what it needs); each run starts
# from a fresh copy of the seeds, so runs compare with each other.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
seconds=${1:-60}
core=${2:-$(($(nproc) - 1))}
targets=(ProjectFileReadFuzz LadProgramBodyReadFuzz FbdProgramBodyReadFuzz)

if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQM_FUZZ=ON -DQM_BUILD_GUI=OFF -DQM_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target fuzz_seeds "${targets[@]}" >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bin/fuzz_seeds" "$work/seeds/LadProgramBodyFuzz" "$work/seeds/ProjectFileFuzz" >/dev/null

printf '%-24s %10s  %s\n' target "inputs/s" "load average (before; after)"
for target in "${targets[@]}"; do
  seeds="$work/seeds/${target%ReadFuzz}Fuzz"
  mkdir -p "$work/corpus-$target"
  before=$(cut -d' ' -f1-3 /proc/loadavg)
  log="$work/$target.log"
  taskset -c "$core" "$build/bin/$target" "$work/corpus-$target" "$seeds" -max_total_time="$seconds" \
    -max_len=262144 -rss_limit_mb=4096 -timeout=30 -print_final_stats=1 \
    -artifact_prefix="$work/$target-" >"$log" 2>&1 || { tail -n 30 "$log"; exit 1; }
  after=$(cut -d' ' -f1-3 /proc/loadavg)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  printf '%-24s %10s  %s; %s\n' "$target" "$rate" "$before" "$after"
done

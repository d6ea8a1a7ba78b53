#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz) and runs each of them
# for a bounded time, from seed corpora of valid files.
#   scripts/fuzz.sh [seconds per target, default 60] [target ...]
# Corpora grow in build-fuzz/corpus/<target>; a crash leaves its input in
# build-fuzz/artifacts/ and makes the script fail.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
seconds=${1:-60}
shift || true

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQM_FUZZ=ON -DQM_BUILD_GUI=OFF -DQM_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"

corpus="$build/corpus"
"$build/bin/fuzz_seeds" "$corpus/LadProgramBodyFuzz" "$corpus/ProjectFileFuzz" "$corpus/SourceRefFuzz"
# The read-only targets start from their round-trip twins' seeds.
for reader in LadProgramBody FbdProgramBody ProjectFile; do
  mkdir -p "$corpus/${reader}ReadFuzz"
  cp -n "$corpus/${reader}Fuzz"/* "$corpus/${reader}ReadFuzz/" 2>/dev/null || true
done
mkdir -p "$build/artifacts"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for exe in "$build"/bin/*Fuzz; do targets+=("$(basename "$exe")"); done
fi
for target in "${targets[@]}"; do
  echo "== $target: ${seconds} s"
  mkdir -p "$corpus/$target"
  "$build/bin/$target" "$corpus/$target" -max_total_time="$seconds" -max_len=262144 \
    -rss_limit_mb=4096 -timeout=30 -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-"
done

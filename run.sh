#!/usr/bin/env bash
# Installs what is missing, builds QM Studio (Release) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/deps.sh
qm_install_missing
qm_ccache_env
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release "${QM_PATH_FLAGS[@]}"
cmake --build build-release -j "$(qm_jobs)"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found. Run it under a virtual one:  xvfb-run -a ./run.sh"
  echo "(xvfb-run comes with: apt-get install xvfb xauth)"
  exit 1
fi
# CI runs this very script and only checks that the application starts and stays up.
if [ -n "${QM_START_CHECK_SECONDS:-}" ]; then
  exec scripts/start-check.sh "$QM_START_CHECK_SECONDS" ./build-release/bin/qmstudio "$@"
fi
exec ./build-release/bin/qmstudio "$@"

#!/usr/bin/env bash
# Renders the ladder view offscreen and saves the pictures under docs/:
# both contact layouts while editing and the 5-contact layout while simulated,
# the AS, DR, counter and ramp pages of the coil editor, and an HMI/Text page on the panel.
#   scripts/ladder-screenshots.sh [build folder, default build-test]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
qm_install_missing
build="${1:-build-test}"
cmake -S . -B "$build" -G Ninja -DQM_BUILD_TESTS=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(qm_jobs)" --target qmgui_tests
QT_QPA_PLATFORM=offscreen QM_SCREENSHOT_DIR="$PWD/docs" QM_DATA_DIR="$PWD/$build/bin" \
  "$build/bin/qmgui_tests" --gtest_filter='CLADViewTest.Screenshots:CLadOperandPageTest.AddSubtract*:CLadOperandPageTest.DataRegister*:CLadCounterPageTest.ModeEight*:CLadArPageTest.RampFields*:CMainFramePanelLiveTest.testAnHmiCoil*'
ls -l docs/ladder-*.png

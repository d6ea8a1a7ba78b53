#!/usr/bin/env bash
# Renders both HMI/Text editors offscreen and saves the pictures under docs/:
# each editor on its built-in Chinese palette, and on its character palette with
# every character picked into the pages, for both character sets; and the
# panel's language list.
#   scripts/hmi-screenshots.sh [build folder, default build-test]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
qm_install_missing
build="${1:-build-test}"
cmake -S . -B "$build" -G Ninja -DQM_BUILD_TESTS=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(qm_jobs)" --target qmgui_tests
QT_QPA_PLATFORM=offscreen QM_SCREENSHOT_DIR="$PWD/docs" QM_DATA_DIR="$PWD/$build/bin" \
  "$build/bin/qmgui_tests" --gtest_filter='CLADHmiTextDlgTest.testEditFromTheFrameAndStoreOnOk:CFBDHmiTextDlgTest.testEditFromTheFrameAndApplyOnOk:CharacterSets/HmiPaletteRoundTripTest.*:CMainFramePanelKeypadTest.*Language*'
ls -l docs/*hmi-text*.png docs/ladder-panel-keypad-language.png

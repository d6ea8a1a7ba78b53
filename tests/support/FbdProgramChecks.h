#ifndef QM_TESTS_SUPPORT_FBDPROGRAMCHECKS_H
#define QM_TESTS_SUPPORT_FBDPROGRAMCHECKS_H

// Test steps that check as they go (GoogleTest), kept apart from the diagram
// builders the benchmarks share.

#include <core/model/CFBDProgram.h>
#include <core/model/CTimer.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace qm::tests {

/// Places a new block of the type as the editor does once its dialog is done:
/// `dialog` gives it its parameters; the placer numbers it and adds the pins of
/// its mode (value outputs, wired-parameter inputs). The test fails when it is not placed.
CItemBase& PlaceFbdBlock(CFBDProgram& program, int type, Point at, const std::function<void(CItemBase&)>& dialog);

/// The dialog's settings of the pump delay timer: timer 5, 12.5 in time base 1,
/// labelled "Pump delay"; `timer` is a CTimer.
void SetUpPumpDelay(CItemBase& timer);
/// Expects the timer to keep the pump delay's settings in the mode given.
void ExpectPumpDelay(const CTimer& timer, int mode);

/// The program as its file holds it.
std::vector<std::uint8_t> FbdProgramBytes(CFBDProgram& program);
/// The program saved and read back into a fresh program of the shipped catalogue.
std::unique_ptr<CFBDProgram> ReopenFbdProgram(CFBDProgram& program);

}  // namespace qm::tests

#endif

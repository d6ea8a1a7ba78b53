#ifndef QM_TESTS_SUPPORT_PRINTFBDPROGRAM_H
#define QM_TESTS_SUPPORT_PRINTFBDPROGRAM_H

#include <core/model/CFBDProgram.h>

#include <memory>
#include <string>

namespace qm::tests {

/**
 * @brief The FBD program of the print tests: a 2 x 2 page grid holding 30
 *        blocks (inputs, outputs, gates, timers, a counter, HMI blocks), one
 *        input feeding two gates (a junction dot), a block across the edge of
 *        cells 1 and 3, notes on cells 1 and 4, the title texts, screens H01
 *        and H03 (a user glyph in cells 4 and 5 of H01) and block B001 selected.
 *
 * Uses qmcore only, so tests and benchmarks share it.
 */
std::unique_ptr<CFBDProgram> MakePrintFbdProgram(const std::string& catalogueFolder);

/// A program of `blocks` gates B001.. in chains on a 2 x 2 grid, every gate fed
/// by the one before; with inputs, outputs and a labelled block every tenth.
std::unique_ptr<CFBDProgram> MakeLargePrintFbdProgram(const std::string& catalogueFolder, int blocks);

}  // namespace qm::tests

#endif

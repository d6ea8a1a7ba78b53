#ifndef QM_TESTS_SUPPORT_PRINTFBDPROGRAM_H
#define QM_TESTS_SUPPORT_PRINTFBDPROGRAM_H

#include <core/model/CFBDProgram.h>
#include <support/RecordingDrawContext.h>

#include <memory>
#include <string>
#include <vector>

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

/// Two nets on a 2 x 2 grid drawn as a user draws them: I05 -> Q05 and
/// I06 -> Q06 from cell 1 to cell 3, crossing each other's height, with H01
/// between them at the bottom of cell 1, across the edge of cell 2.
std::unique_ptr<CFBDProgram> MakeCrossingFbdProgram(const std::string& catalogueFolder);

/// What a diagram page printed on `drawing` drew outside the frame or over the
/// title block: every call before the title block's white strips, its points,
/// rectangles and text extents held against the frame above the title block.
std::vector<std::string> FbdDrawnOutsideTheDiagramArea(const RecordingDrawContext& dc, const Rect& drawing);

}  // namespace qm::tests

#endif

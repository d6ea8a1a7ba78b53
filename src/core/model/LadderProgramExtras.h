#ifndef QM_CORE_MODEL_LADDERPROGRAMEXTRAS_H
#define QM_CORE_MODEL_LADDERPROGRAMEXTRAS_H

#include <core/model/HeapArray.h>
#include <core/model/LadderLayout.h>

#include <set>

namespace qm {

/**
 * @brief Display data of a ladder program that the program object does not
 *        hold yet: the function-box flags of every display row and the
 *        hexadecimal display switch of the DR and LG boxes.
 *
 * The mouse handlers set the hover and pin flags of program rows; the
 * annotation painter draws a box for a row whose hover or pin flag is 1, and
 * for every function element the user has not hidden. Hidden boxes are kept
 * by element, not by row, so that they follow their element through line
 * shifts, undo, pastes and a program read anew.
 */
struct LadderProgramExtras {
  HeapArray<int, kMaxDisplayRows> m_anHover;
  HeapArray<int, kMaxDisplayRows> m_anPinned;
  HeapArray<int, kMaxDisplayRows> m_anSuppressed;
  int m_bHexDisplay = 0;
  /// Function elements (kind × 256 + number) whose box a click hid.
  std::set<int> m_hiddenBoxes;
};

}  // namespace qm

#endif

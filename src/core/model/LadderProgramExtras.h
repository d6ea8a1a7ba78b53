#ifndef QM_CORE_MODEL_LADDERPROGRAMEXTRAS_H
#define QM_CORE_MODEL_LADDERPROGRAMEXTRAS_H

#include <core/model/HeapArray.h>
#include <core/model/LadderLayout.h>

namespace qm {

/**
 * @brief Display data of a ladder program that the program object does not
 *        hold yet: the function-box flags of every display row and the
 *        hexadecimal display switch of the DR and LG boxes.
 *
 * The mouse handlers set the hover and pin flags of program rows; the
 * annotation painter draws a box for a row whose hover or pin flag is 1.
 */
struct LadderProgramExtras {
  HeapArray<int, kMaxDisplayRows> m_anHover;
  HeapArray<int, kMaxDisplayRows> m_anPinned;
  HeapArray<int, kMaxDisplayRows> m_anSuppressed;
  int m_bHexDisplay = 0;
};

}  // namespace qm

#endif

#ifndef QM_CORE_LADDER_IMAGECOILUSE_H
#define QM_CORE_LADDER_IMAGECOILUSE_H

#include <core/model/LadUsedFlags.h>

namespace qm {

struct LadderImage;

/**
 * Which function blocks the coil column of an image's grid drives: the flags
 * that decide which records a transfer sends or requests.
 *
 * Unlike the program's own refresh, the flags start cleared and every block
 * kind is marked in both contact layouts (filters and LG blocks of a 5-contact
 * program too), so a transfer never skips a block the grid uses nor sends one
 * an earlier grid used.
 */
LadUsedFlags CollectImageCoilUse(const LadderImage& image, bool qm3) noexcept;

}  // namespace qm

#endif

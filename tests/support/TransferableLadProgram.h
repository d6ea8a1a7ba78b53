#ifndef QM_TESTS_SUPPORT_TRANSFERABLELADPROGRAM_H
#define QM_TESTS_SUPPORT_TRANSFERABLELADPROGRAM_H

#include <core/ladder/LadderImage.h>
#include <core/model/CLADProgram.h>

namespace qm::tests {

/// How much of a program FillTransferableProgram fills.
enum class TransferFill {
  kFull,    ///< coils of every block kind and number, most of the grid
  kSample,  ///< a few records of every group, a few grid blocks
};

/**
 * Fills a current-generation 3-contact ladder program with a grid (contacts,
 * vertical links, coils of every block kind) and the records those coils use,
 * HMI/Text screens, analog settings, register and output values, glyphs,
 * network tables, MODBUS and e-mail settings and module settings, all with
 * values that a relay image carries unchanged; the program's model code gets
 * PWM and I/O link (0x34) and its module version 3.10.
 *
 * A few fields hold values the read-back changes on purpose (the changes
 * ApplyReadBackChanges makes). Records are filled only where the grid uses
 * their block, so a table compares whole after a read.
 */
void FillTransferableProgram(CLADProgram& program, TransferFill fill, int seed = 1);

/**
 * The fields of a filled program that a write-all (with the Write command's
 * settings) and a read-all into the target program change on the way, made
 * in the expected image: what the relay does not carry, carries differently
 * or does not hold, and what the read-all does not read (taken from the
 * target's own image).
 */
void ApplyReadBackChanges(LadderImage& expected, const LadderImage& target);

}  // namespace qm::tests

#endif

#ifndef QM_TESTS_SUPPORT_LADDERCHECKSETUPS_H
#define QM_TESTS_SUPPORT_LADDERCHECKSETUPS_H

// Grid and record setups that the write checks judge, shared by the checks'
// own tests and the Write command's window tests.

#include <core/model/CLADProgram.h>
#include <core/model/LadderCell.h>

#include <algorithm>
#include <cstdint>
#include <span>

namespace qm::tests {

/// A cell at a line's column (-1: the coil cell).
inline void PutCheckedCell(CLADProgram& p, int line, int column, const LadderCell& cell) {
  const int base = p.LineOffset(line);
  const int at = column < 0 ? base + p.m_bytesPerLine - 4 : base + column * 4;
  std::copy(cell.begin(), cell.end(), p.m_grid.begin() + at);
}

inline void PutCheckedCoil(CLADProgram& p, int line, const LadderCell& cell) { PutCheckedCell(p, line, -1, cell); }

/// The block mode: the high nibble of record byte 1.
inline void SetRecordMode(std::span<std::uint8_t> record, int mode) {
  record[1] = static_cast<std::uint8_t>(mode << 4 | (record[1] & 0x0F));
}

/// MD01 whose first parameter refers to DR01, each DR to the next, `hops`
/// references in all.
inline void PutDrReferenceChain(CLADProgram& p, int hops) {
  PutCheckedCoil(p, 0, TwoLetterCoilCell("MD", 1));
  const auto refer = [](std::span<std::uint8_t> r, int dr) {
    r[1] = 0xF8;  // a DR reference ...
    r[2] = static_cast<std::uint8_t>(dr);
    r[3] = 0;
  };
  refer(p.m_mdParams.Record(1), 1);
  for (int dr = 1; dr < hops; ++dr) refer(p.m_drParams.Record(dr), dr + 1);
}

}  // namespace qm::tests

#endif

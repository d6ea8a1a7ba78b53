#include "LadLinkElements.h"

#include "LadOperandValues.h"
#include "LadSimRecords.h"
#include "SimRecord.h"

#include <core/model/CLADProgram.h>
#include <core/model/Digits.h>
#include <core/model/ViewDigits.h>

#include <cstddef>

namespace qm {

namespace {

// Record bytes of an I/O link.
constexpr int kSettingByte = 2;
constexpr int kLinkLetterByte = 3;
constexpr int kLinkFirstByte = 4;
constexpr int kSourceByte = 5;
constexpr int kSend = 1;

/// The operands the link page offers, N markers among them.
bool IsLinkLetter(std::uint8_t letter) noexcept {
  switch (letter) {
    case 'I': case 'X': case 'Q': case 'Y': case 'M': case 'N': return true;
    default: return false;
  }
}

/// Link bit n (1..64); none outside the bits or without a table.
int* LinkBit(CLADProgram& program, int n) noexcept {
  if (!program.m_pSimIoTable || n < 1 || n > LadLinkElements::kLinkBits) return nullptr;
  return &program.m_pSimIoTable->m_anFirst[static_cast<std::size_t>(n - 1)];
}

}  // namespace

void LadLinkElements::Transfer(CLADProgram& program, LadOperandValues& values, int index) noexcept {
  if (index < 0 || index >= kCount) return;
  const auto record = program.m_linkParams.Record(index + 1);
  const int count = HighNibble(RecByte(record, kSettingByte));
  const bool send = LowNibble(RecByte(record, kSettingByte)) == kSend;
  const std::uint8_t letter = RecByte(record, kLinkLetterByte);
  // The editor, a new program and a read from the relay keep the first
  // point's number as a plain number (M01..M7F), not as a digit character.
  const int first = RecByte(record, kLinkFirstByte);
  if (IsLinkLetter(letter)) {
    const char family = static_cast<char>(letter);
    if (send) {
      const int base = program.m_nStationNo % 8 * 8 + 1;
      for (int k = 0; k < count; ++k) {
        if (int* bit = LinkBit(program, base + k)) *bit = values.GetOperandState(family, first + k - 1);
      }
    } else {
      const int source = BcdToDecimal(RecByte(record, kSourceByte));
      for (int k = 0; k < count; ++k) {
        if (const int* bit = LinkBit(program, source + k)) values.SetOperandState(family, first + k - 1, *bit);
      }
    }
  }
}

int LadLinkElements::Evaluate(int index) noexcept {
  if (index < 0 || index >= kCount) return 0;
  const int input = m_cx.image.links[static_cast<std::size_t>(index)].in.now;
  if (input != 0) Transfer(m_cx.program, m_cx.values, index);
  return input;
}

void LadLinkElements::SimulateIOLinks(CLADProgram& program, LadOperandValues& values) noexcept {
  if (program.m_bMonitoring == 0) return;
  const int coilCell = program.CellsPerLine() - 1;
  for (int line = 0; line < program.m_lineCount; ++line) {
    const int base = program.LineOffset(line);
    if (base < 0) break;
    const int coil = base + coilCell * kCellBytes;
    if (program.m_grid[static_cast<std::size_t>(coil + 1)] != 'L') continue;
    if (program.m_cellPower[static_cast<std::size_t>(line)][static_cast<std::size_t>(coilCell)][0] != 1) continue;
    // The number's digits are hex digits: L0A is element 10.
    const int number = HexDigitValue(static_cast<char>(program.m_grid[static_cast<std::size_t>(coil + 2)])) * 16 +
                       HexDigitValue(static_cast<char>(program.m_grid[static_cast<std::size_t>(coil + 3)]));
    Transfer(program, values, number - 1);
  }
}

}  // namespace qm

#ifndef QM_CORE_MODEL_PANELVALUES_H
#define QM_CORE_MODEL_PANELVALUES_H

// Value services of the simulated front panels and the simulators: digit slots
// of addresses and operands being edited on the LCD, their Up/Down steps, the
// panels' operand texts.

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace qm {

/// The panel's digit and field slots (the program base's m_anPanelDigits).
inline constexpr int kPanelDigitSlots = 128;
using PanelDigits = std::span<int, kPanelDigitSlots>;

/// A copy without trailing blanks (other white space stays).
std::string TrimTrailingBlanks(const std::string& text);

/// Spreads an IPv4 address (as it lies in memory, first octet first) over 15
/// slots laid out like its LCD text "ddd.ddd.ddd.ddd"; the point slots are left
/// alone. False, and nothing written, when the slots would leave the array.
bool IpToDigits(PanelDigits digits, int first, std::uint32_t address) noexcept;

/// Reads the four octets back from the slots, each limited to 255. False, and
/// the output cleared, when the slots would leave the array.
bool DigitsToIp(PanelDigits digits, int first, std::array<std::uint8_t, 4>& octets) noexcept;

// Operand kinds here are ladder element type codes (ElemType): the panels edit
// I, Q, M, N, T, C, DR and LG operands.

/// Four-character operand of the panel's net I/O screens (" I0A", "DR1F"); four
/// blanks for a kind the screens do not show.
std::string FormatPanelOperand(int kind, int number);

/// Up (direction 1) or Down: the next kind of its cycle (I Q M N, or T C DR)
/// with the number reset to 01. Other kinds are left alone.
void CycleOperandKind(int& kind, int& high, int& low, int direction) noexcept;

/// Raises (step 1) or lowers (step 2) the low (digit 1) or high (digit 2) hex
/// digit of the operand number, wrapping inside the kind's number range.
void StepOperandDigit(int kind, int& high, int& low, int step, int digit) noexcept;

}  // namespace qm

#endif

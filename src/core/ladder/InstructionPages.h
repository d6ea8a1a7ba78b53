#ifndef QM_CORE_LADDER_INSTRUCTIONPAGES_H
#define QM_CORE_LADDER_INSTRUCTIONPAGES_H

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace qm {

class CLADProgram;

/// How a page of the coil editor shows its element.
enum class PageShape {
  Coil,   ///< number, output type and symbol; no parameter table (Q, Y, K, M, N)
  Table,  ///< number, symbol and the element's record in a parameter table
};

/**
 * @brief One page of the coil and function editor: the element type that
 *        selects it, its tab label, its shape and the table it edits, the
 *        whether its number list takes typing, whether it has the output-type radios,
 *        and the two letters its operand note is filed under.
 */
struct InstructionPageInfo {
  int type = 0;
  std::string_view tab;
  PageShape shape = PageShape::Coil;
  bool typed = false;   ///< the list takes two-key typing up to its highest number
  int entries = 0;      ///< numbers the list holds (M and N: see NumberEntries)
  bool outputType = false;
  int recordBytes = 0;  ///< record n starts at table byte recordBytes x (n - 1)
  std::string_view noteLetters;
};

/// Every page, in no particular order; nullptr for a type without a page
/// (the blank coil among them).
const InstructionPageInfo* FindInstructionPage(int type) noexcept;
std::span<const InstructionPageInfo> InstructionPageTable() noexcept;

/// Numbers the page's list holds for this program (M and N: 63 on a model of
/// standard capacity, else 127).
int NumberEntries(const InstructionPageInfo& page, const CLADProgram& program) noexcept;

/// The program's parameter table a table page edits; empty for a coil page.
std::span<std::uint8_t> ProgramTableOf(CLADProgram& program, int type) noexcept;
std::span<const std::uint8_t> ProgramTableOf(const CLADProgram& program, int type) noexcept;

/// Output type (0 normal, 1 Set, 2 Reset, 3 P) of a coil prefix byte and back;
/// an unknown prefix is a normal coil.
int OutputTypeOfPrefix(int prefix) noexcept;
int PrefixOfOutputType(int outputType) noexcept;

}  // namespace qm

#endif

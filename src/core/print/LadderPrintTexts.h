#ifndef QM_CORE_PRINT_LADDERPRINTTEXTS_H
#define QM_CORE_PRINT_LADDERPRINTTEXTS_H

#include <array>
#include <string>
#include <vector>

namespace qm {

class CLADProgram;

/**
 * @brief The printed lines of a ladder program's function blocks: one list per
 *        block family, each sorted by block number.
 *
 * An entry is "name;summary;detail" (the MV and CV entries have a single ";":
 * no summary). Texts are UTF-8; labels and mode names come from the string
 * table. Block numbers and records from program bytes are bounded: a coil
 * whose number leaves its table gives no entry.
 */
class LadderPrintTexts final {
public:
  // Types
  using List = std::vector<std::string>;
  /// Element type codes of the families, the keys of FindPrintInsertPos.
  enum Family : int {
    kT = 7, kC = 8, kR = 9, kG = 10, kH = 12, kAS = 20, kMD = 21, kPI = 22, kMX = 23, kAR = 24,
    kDR = 31, kS = 32, kMU = 34, kF = 35, kMV = 41, kCV = 42
  };
  /// The families in the order their sections are printed; the filters, which
  /// the blocks count but the older sequence left out, close it.
  static constexpr std::array<int, 16> kSectionOrder = {kT, kC,  kG,  kR,  kH,  kAS, kMD, kS,
                                                        kPI, kMX, kAR, kDR, kMU, kMV, kCV, kF};

  // General methods
  /// Rebuilds every list from the program's coil column; returns the block
  /// count (a mode-7 timer counts 2, an AR block 1 for its three lines).
  int BuildBlockPrintTexts(const CLADProgram& program);
  /// The index of the entry after which block n of a family belongs; -1: at the front.
  int FindPrintInsertPos(int family, int n) const;
  /// The list of a family; an empty list for an unknown code.
  const List& ListOf(int family) const noexcept;
  /// Lines of all sections together.
  int LineCount() const noexcept;
  void Clear() noexcept;

  // Data: the lists
  List m_printT, m_printC, m_printR, m_printG, m_printH, m_printF, m_printAS, m_printMD, m_printS, m_printPI,
      m_printMX, m_printAR, m_printDR, m_printMU, m_printMV, m_printCV;

private:
  List* MutableList(int family) noexcept;
  void Insert(int family, int n, std::string entry);
  /// Adds the entries of one coil; returns what it adds to the block count.
  int AddCoil(const CLADProgram& program, int family, int n);
};

/// The first `maxBytes` bytes of a UTF-8 text counted as GB2312 bytes (a
/// character outside ASCII counts two); a character is never split.
std::string CutToGbBytes(const std::string& text, int maxBytes);

}  // namespace qm

#endif

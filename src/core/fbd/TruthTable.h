#ifndef QM_CORE_FBD_TRUTHTABLE_H
#define QM_CORE_FBD_TRUTHTABLE_H

#include <string>

namespace qm {

/**
 * @brief The BL block's function of four inputs: bit r of the word is the
 *        output of input row r, where input k is bit k - 1 of r (input 1
 *        changes fastest). Only the low 16 bits count.
 */
class TruthTable final {
public:
  static constexpr int kRows = 16;
  static constexpr int kInputs = 4;

  explicit TruthTable(int word = 0) noexcept : m_nWord(word & 0xFFFF) {}

  int Word() const noexcept { return m_nWord; }
  /// "1" or "0": input k (1..4) of row r.
  static std::string InputCell(int row, int input);
  /// "1" or "0": the output of row r.
  std::string OutputCell(int row) const;
  /// An output cell takes only "0" and "1" (and stays empty while typed).
  static bool IsCellText(const std::string& text) noexcept;
  /// Sets the output of row r from a cell's text; false, nothing changed, for
  /// a text other than "0" or "1" or a row outside 0..15.
  bool SetOutput(int row, const std::string& text) noexcept;

private:
  int m_nWord = 0;
};

}  // namespace qm

#endif

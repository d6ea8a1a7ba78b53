#ifndef QM_CORE_TOOLS_LADDERFINDMODEL_H
#define QM_CORE_TOOLS_LADDERFINDMODEL_H

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "LadderGridScan.h"
#include "LadderSearchHost.h"

namespace qm {

/**
 * @brief The ladder find window's logic: the operand text rules, the candidate
 *        texts of an operand or a symbol, the cell comparison, Find next from
 *        the view's cursor and Find all into a list of places.
 *
 * It reads the program of the window given at each command and moves only
 * that view's cursor marks. The operand text rules and the cell comparison
 * serve the replace window as well.
 */
class LadderFindModel final {
public:
  // Types
  /// Results of the operand text rules.
  static constexpr int kValid = 0;
  static constexpr int kModelLacks = 1;
  static constexpr int kDataError = 2;
  /// Search kinds and directions as the radio buttons give them.
  static constexpr int kOperand = 0;
  static constexpr int kSymbol = 1;
  static constexpr int kUp = 0;
  static constexpr int kDown = 1;

  /// One entry of the found-places list.
  struct FoundPlace {
    MarkPlace place;
    std::string text;  ///< the candidate that matched
    std::string rowText;  ///< the row counted from 1, comment rows included ("003")
  };

  // Constructors
  explicit LadderFindModel(LadderSearchHost& host) noexcept : m_host(host) {}

  // Operand text rules
  /// Normalizes a typed operand in place (I5 -> I05, M012 -> M12, D -> D-- and
  /// a blank) and checks it against the model code's feature bits.
  static int ParseOperandText(std::string& text, int modelCode);
  /// The same rules for a text the caller has already prepared: from the
  /// filling with blanks to four characters on.
  static int ParsePaddedText(std::string& text, int modelCode);
  /// Whether a candidate text matches the cell whose compare position is given.
  /// A one-letter text never matches the coil of a two-letter element (S01
  /// passes AS01): finding and replacing stop at the same places.
  static bool CellHolds(const std::uint8_t* grid, int position, bool coil, std::string_view text) noexcept;
  /// The coil cell bytes (prefix, letter) are those of a two-letter element.
  static bool IsTwoLetterCoil(std::uint8_t prefix, std::uint8_t letter) noexcept;
  /// The input message of a failed check, quoting a text.
  void ShowInputError(std::string_view quoted, int result, char functionLetter) const;
  /// The not-found message (a UTF-8 text); symbol true names a symbol search.
  void ShowNotFound(std::string_view quoted, bool symbol) const;

  // Commands
  /// Checks the operand text; the normalized form goes into normalized.
  bool CheckOperandInput(const CLADProgram& program, std::string& normalized) const;
  /// The texts a search looks for: the normalized operand, or every operand
  /// that carries the symbol (kinds 1 to 14 and 20 to 26, each once).
  std::vector<std::string> CandidateTexts(const CLADProgram& program, const std::string& normalized) const;
  /// Scans from the cursor in the chosen direction (from the top or the
  /// bottom without a cursor); moves the cursor to the first match.
  bool FindNextPlace(const LadderSearchTarget& target, const std::vector<std::string>& candidates) const;
  bool OnFindNext(const LadderSearchTarget& target);
  bool OnFindAll(const LadderSearchTarget& target);
  /// Moves the cursor to an entry of the found-places list.
  bool GoToPlace(const LadderSearchTarget& target, int index) const;

  // Getters
  const std::vector<FoundPlace>& FoundPlaces() const noexcept { return m_found; }
  /// The places found belong to a program that left the view.
  void ForgetPlaces() noexcept { m_found.clear(); }

  // Data: the dialog's values, taken from its controls at each command
  int m_nSearchKind = kOperand;
  int m_nDirection = kDown;
  std::string m_strOperand;
  std::string m_strSymbol;  ///< as the program stores it (GB2312)

private:
  // Methods
  /// The candidate texts of the current values; none after a failed check.
  std::optional<std::vector<std::string>> PrepareCandidates(const CLADProgram& program) const;
  /// The not-found message of the dialog's own text.
  void ShowNotFoundOfValues() const;
  void MoveCursorTo(const LadderSearchTarget& target, const LadderGridScan& scan, const GridPlace& place) const;

  // Data
  LadderSearchHost& m_host;
  std::vector<FoundPlace> m_found;
};

}  // namespace qm

#endif

#ifndef QM_CORE_TOOLS_LADDERREPLACEMODEL_H
#define QM_CORE_TOOLS_LADDERREPLACEMODEL_H

#include <set>
#include <string>
#include <string_view>

#include "LadderFindModel.h"

namespace qm {

/**
 * @brief The ladder replace window's logic: the preparation and check of the
 *        find and new texts, the search from the cursor, the column and
 *        double-coil checks and the cell writes of Replace next and Replace all.
 *
 * It follows the find window's text rules and cell comparison, except that a
 * one-letter find text never stops at the coil of a two-letter element (S01
 * passes AS01): writing a one-letter operand there would make a coil that does
 * not exist. Every command that writes leaves the usage recounted, the HMI/Text
 * fields of unused blocks blanked and one undo snapshot, and marks the
 * document modified. Replace all visits every place once.
 */
class LadderReplaceModel final {
public:
  // Types
  static constexpr int kUp = 0;
  static constexpr int kDown = 1;
  static constexpr int kAll = 2;

  // Constructors
  explicit LadderReplaceModel(LadderSearchHost& host) noexcept : m_host(host), m_find(host) {}

  // Text rules
  /// D, d and - get three minus signs, an empty text becomes blanks.
  static std::string Prepare(std::string text);
  static bool IsContactOnly(std::string_view text) noexcept;
  static bool IsCoilOnly(std::string_view text) noexcept;
  /// The texts that get the double-coil check when they replace a coil.
  static bool IsGuarded(std::string_view text) noexcept;
  /// Whether a coil of the program's lines already holds the prepared text.
  static bool HasDoubleUse(const CLADProgram& program, std::string_view text);

  // Steps
  /// Searches the prepared find text from the cursor; sets the found position
  /// and the cursor. Places in skip are passed over.
  bool FindPlace(const LadderSearchTarget& target, std::string_view find, int direction,
                 const std::set<int>* skip = nullptr);
  /// Moves the cursor k mark columns on, within the rows of the view.
  void StepCursor(const LadderSearchTarget& target, int k) const;

  /// Whether the program takes replacements now: as the Replace command, not
  /// while it is simulated or monitored or its panel is shown.
  static bool TakesEdits(const CLADProgram& program) noexcept;

  // Commands
  /// Both refuse, changing nothing, while the program does not take edits.
  bool OnReplaceNext(const LadderSearchTarget& target);
  bool OnReplaceAll(const LadderSearchTarget& target);

  // Data: the dialog's values
  int m_nFoundPos = -1;
  int m_nDirection = kDown;
  std::string m_strNew;
  std::string m_strFind;

private:
  // Types
  enum class Outcome { Written, Skipped, Stop };
  struct Texts {
    std::string find;
    std::string replacement;
  };

  // Methods
  /// Prepared and checked texts; false after the input message.
  bool PrepareTexts(const CLADProgram& program, Texts& texts) const;
  /// Replaces at the found place; questions as Replace next or Replace all asks them.
  Outcome ReplaceAt(const LadderSearchTarget& target, const Texts& texts, bool all);
  void WriteCell(CLADProgram& program, std::string_view replacement, bool coilWithPrefix) const;
  void Finish(const LadderSearchTarget& target) const;
  std::string Refusal(std::string_view find, std::string_view replacement) const;

  // Data
  LadderSearchHost& m_host;
  LadderFindModel m_find;  ///< its messages and rules
};

}  // namespace qm

#endif

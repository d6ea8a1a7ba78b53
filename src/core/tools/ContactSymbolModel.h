#ifndef QM_CORE_TOOLS_CONTACTSYMBOLMODEL_H
#define QM_CORE_TOOLS_CONTACTSYMBOLMODEL_H

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class CElemNote;
class CLADProgram;
struct LadderViewState;

/**
 * @brief The operand symbol table's logic: the operand kinds the program's
 *        model offers, one row per operand of the chosen kind with its symbol,
 *        its used mark and its live state, the commit of the typed symbols
 *        into the program's note maps and the view's display choice.
 *
 * Program, view and note table are given at every opening. Symbols are kept
 * as the program stores them (GB2312). The periodic tick refreshes the used
 * marks, or the states while the program runs, from the program's own state
 * image.
 */
class ContactSymbolModel final {
public:
  // Types
  /// When the combo offers a kind.
  enum class Offer { Always, CurrentGeneration, ModelP, ModelLMu };
  /// One operand kind of the table.
  struct Kind {
    const char* text;
    int kind;  ///< comment-table kind
    Offer offer;
    int rows;
    const char* contacts;  ///< contact letters that use it (either case)
    char coilPrefix;       ///< prefix of a two-letter coil; 0 for a one-letter coil
    char coilLetter;       ///< 0: no coil uses it
    bool pulseMarksNext;   ///< a pulse coil uses the next operand too (T)
    bool tickOnly;         ///< coils mark it only in the periodic refresh (F, LG)
  };
  /// One row of the list: columns 1 to 4.
  struct Row {
    std::string name;
    std::string symbol;
    std::string used;
    std::string status;
    bool typed = false;  ///< typed into since the list was filled or last committed
  };
  /// The display choice of the radio buttons.
  enum Display { kNames = 0, kSymbols = 1, kBoth = 2 };

  static std::span<const Kind> Kinds() noexcept;
  static const Kind* FindKind(int kind) noexcept;

  // Setters: the opener's context
  void SetTarget(CLADProgram* program, LadderViewState* view, CElemNote* notes) noexcept;
  void SetKind(int kind) noexcept { m_nKind = kind; }

  // Getters
  int CurrentKind() const noexcept { return m_nKind; }
  /// The combo's entries, in order (indices into Kinds()).
  const std::vector<const Kind*>& Entries() const noexcept { return m_entries; }
  int SelectedEntry() const noexcept { return m_nSelectedEntry; }
  int DisplayChoice() const noexcept { return m_nDisplay; }
  const std::vector<Row>& Rows() const noexcept { return m_rows; }
  CLADProgram* Program() const noexcept { return m_pProgram; }

  // General methods
  /// Fills the offers, the combo, the display choice and the list.
  void Reload();
  /// Refills the list for a kind; a kind without a table row leaves it.
  void FillList(int kind);
  /// Stores the symbols (trimmed) of the rows typed into into the note map of
  /// the kind shown, which is created when missing; emptied rows remove their
  /// key. A row left as listed stores nothing: the note may have been set
  /// elsewhere since the list was filled (the other table, an editor). True
  /// when the note table changed.
  bool CommitSymbols();
  /// The combo's selection changed: commits the kind shown, fills the new one.
  /// True when the note table changed.
  bool OnSelchangeKind(int entry);
  /// A typed symbol (stored bytes) of a row.
  void SetSymbol(int row, std::string_view text);
  /// A row was typed since the list was filled or last committed.
  bool HasTypedSymbols() const noexcept { return m_bTyped; }
  /// OK: commits and sets the view's display flags from the choice. True when
  /// the note table changed.
  bool OnOk(int display);
  /// One tick of the live status; ladderWindowActive false (an FBD window is
  /// active) changes nothing. True when a row changed.
  bool Tick(bool ladderWindowActive);

private:
  // Methods
  bool IsOffered(const Kind& kind) const noexcept;
  /// Sets "*" in the used column of every operand of the kind the grid uses.
  bool MarkUsed(const Kind& kind, bool tick);
  /// The kind's run-time states (operand 01 first); empty when it has none.
  std::span<const int> States(int kind) const noexcept;
  /// Sets a one-character mark; true when the cell changed.
  static bool SetText(std::string& cell, char mark);

  // Data
  CLADProgram* m_pProgram = nullptr;
  LadderViewState* m_pView = nullptr;
  CElemNote* m_pNotes = nullptr;
  int m_nKind = 1;
  int m_nSelectedEntry = -1;
  int m_nDisplay = kNames;
  std::vector<const Kind*> m_entries;
  std::vector<Row> m_rows;
  bool m_bTyped = false;
};

}  // namespace qm

#endif

#ifndef QM_CORE_TOOLS_SYMBOLGRIDMODEL_H
#define QM_CORE_TOOLS_SYMBOLGRIDMODEL_H

#include <string>
#include <vector>

namespace qm {

class CFBDProgram;

/**
 * @brief The FBD symbol grid's table: the name and the symbol (second label)
 *        of every block but the wire split points, the in-place edit of one
 *        symbol, the modified mark and OK writing the symbols back by name.
 *
 * The table is a snapshot taken when the window is made; OK writes the symbol
 * of each row typed into into every block that bears its name then (the last
 * such row wins). A row left as listed writes nothing: the diagram may have
 * changed that block's symbol since (an edit, Undo), or the block may be gone
 * and its name another block's. Symbols are held as the program stores them
 * (GB2312).
 */
class SymbolGridModel final {
public:
  // Types
  struct Row {
    std::string name;
    std::string symbol;
    bool typed = false;  ///< an edit left another text than it started with
  };
  /// A split point, never listed: its second label is a list of names.
  static constexpr int kSplitPoint = 36;

  // General methods
  /// The rows of the program's blocks (none: an empty table); not modified.
  void Load(const CFBDProgram* program);
  /// An edit of row's symbol begins: its text is the starting text.
  bool BeginEdit(int row);
  /// The in-place edit's text changed: modified once it differs from the starting text.
  void OnEditChanged(const std::string& text);
  /// The open edit's text goes into its row; false without an open edit.
  bool CommitEdit(const std::string& text);
  /// Writes the symbols of the rows typed into into the program's blocks by
  /// name; true when a block's symbol changed, which is then one undo step.
  /// Ends the edit state (not modified).
  bool Apply(CFBDProgram& program);

  // Getters
  const std::vector<Row>& Rows() const noexcept { return m_rows; }
  bool IsModified() const noexcept { return m_bModified; }
  bool IsEditing() const noexcept { return m_nEditRow >= 0; }
  int EditRow() const noexcept { return m_nEditRow; }
  const std::string& StartingText() const noexcept { return m_strStart; }

private:
  std::vector<Row> m_rows;
  int m_nEditRow = -1;
  bool m_bModified = false;
  std::string m_strStart;
};

}  // namespace qm

#endif

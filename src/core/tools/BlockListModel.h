#ifndef QM_CORE_TOOLS_BLOCKLISTMODEL_H
#define QM_CORE_TOOLS_BLOCKLISTMODEL_H

#include "BlockListEntry.h"

#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace qm {

class CFBDProgram;
class CItemBase;
class CModelType;

/**
 * @brief The FBD block list's logic: the block order (operand blocks kind by
 *        kind and number by number, the High and Low blocks, the function
 *        blocks B001 to B499) over a scope (every block or the view's
 *        selection), one row per listed block with its text, its picture and
 *        its entry of display texts, and the parameter pane of a row.
 *
 * Blocks are looked up by name through an index made once per order; the
 * order is kept while the list is refilled after an edit.
 */
class BlockListModel final {
public:
  // Types
  /// One row of the list: its text beside its picture.
  struct Row {
    std::string text;
    int picture = 0;
  };
  /// The pictures of the strip: 0 to 42 as the list has always had them, then
  /// NI, NQ, LG, MV, CV, J and K.
  static constexpr int kPictureCount = 50;
  /// The function blocks looked up: B001 to B499.
  static constexpr int kLastFunctionBlock = 499;

  // Constructors
  /// The blocks of the program; a selection (block indices, in its order) or
  /// none for every block. The model record gives the operand counts.
  BlockListModel(const CFBDProgram& program, const CModelType& model, const std::deque<int>* selection);

  // General methods
  /// The block order of the scope, afresh: at opening and after an edit,
  /// which may rename blocks or take branch points out of the program.
  void BuildBlockOrder();
  /// The name of an operand block of a kind (by type code) and number: I01, Ai0A, NI1F.
  static std::string OperandBlockName(int type, int number);
  /// The first block in scope with the name that is not a split point; -1 for none.
  int FindBlockIndexByName(const std::string& name);
  /// The rows and entries of the block order, afresh from the program's blocks.
  void FillBlockList();
  /// The row that shows block `index`; -1 for none.
  int RowOfBlock(int index) const noexcept;
  /// The pane text of a row; empty for a row that does not exist.
  std::string FillParameterList(int row) const;
  /// The row of a block of a listed type: its name (with its mode's text) and
  /// its picture; none for a type or mode the list does not show.
  static std::optional<Row> RowOf(const CItemBase& block);

  // Getters
  const std::deque<int>& BlockOrder() const noexcept { return m_blockOrder; }
  const std::vector<Row>& Rows() const noexcept { return m_rows; }
  const std::deque<BlockListEntry>& Entries() const noexcept { return m_entries; }

private:
  // Methods
  /// The scope's block indices, in scope order.
  std::vector<int> Scope() const;
  /// Appends the blocks whose names begin with the prefix, by their sort number.
  void AppendConstants(const std::string& prefix);
  /// The row of a block, when its type and mode are listed.
  bool FillRow(int index, Row& row, BlockListEntry& entry) const;

  // Data
  const CFBDProgram& m_program;
  const CModelType& m_model;
  const std::deque<int>* m_pSelection;
  std::unordered_map<std::string, int> m_nameIndex;
  bool m_bIndexed = false;
  std::deque<int> m_blockOrder;
  std::vector<Row> m_rows;
  std::deque<BlockListEntry> m_entries;
};

}  // namespace qm

#endif

#ifndef QM_CORE_HMI_FBDHMIITEMLISTS_H
#define QM_CORE_HMI_FBDHMIITEMLISTS_H

#include "HmiBlockIndex.h"
#include "HmiEditorModel.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace qm {

class CFBDProgram;
class CItemBase;
class CModelType;
class Clock;

/**
 * @brief The FBD side of the HMI/Text editor: the program's HMI blocks as the
 *        editor's pages, the block list and the parameter list through which
 *        values of timers, counters, clocks, comparators, data registers,
 *        analog outputs, temperature inputs and bit blocks are placed, and the
 *        reverse selection from the preview.
 *
 * The lists are built once when the editor opens; the editor changes no block
 * until Apply.
 */
class FbdHmiItemLists final : public HmiEditorItems {
public:
  /// A row of the block list.
  struct BlockRow {
    int type = 0;
    int mode = 0;  ///< the block's mode + 1 (timers, counters, clocks, comparators)
    std::string text;  ///< the block's name, with its mode's text for blocks with modes
    int picture = 0;   ///< picture of the block list's strip
  };

  FbdHmiItemLists(CFBDProgram& program, const CModelType& model, HmiEditorModel& editor, const Clock& clock);

  /// The palettes for the program: its glyph generation, character set and edition.
  static HmiPalettes Palettes(CFBDProgram& program);

  // Opening and OK
  /// Rebuilds the character table and loads the HMI blocks H01..H1F (in
  /// number order) as pages, rendered with placeholders, and the user glyphs.
  void LoadPages();
  /// Writes every page into its block (bytes, cell images, display mode) and
  /// the 60 user glyphs into the program.
  void Apply();
  /// Whether the program holds an HMI block at all: the close question is
  /// asked only then.
  bool HasHmiBlock() const noexcept;

  // Block list
  void BuildBlockIndexList();
  void FillBlockList();
  const std::vector<int>& BlockIndex() const noexcept { return m_blockIndex; }
  const std::vector<BlockRow>& BlockRows() const noexcept { return m_blockRows; }
  int BlockSel() const noexcept { return m_blockSel; }
  /// Selects a row (-1: none) and fills the parameter list with its values.
  void SelectBlock(int row);

  // Parameter list
  const std::vector<std::string>& ParamRows() const noexcept { return m_paramRows; }
  int ParamSel() const noexcept { return m_paramSel; }
  /// Writes the item of a parameter row at the editor's cursor; false when
  /// nothing was written.
  bool ClickParameter(int row);

  // HmiEditorItems
  const HmiPageVariant& Variant() const noexcept override;
  int FieldWidth(const HmiPageItem& item) const override;
  void SelectItemAtCursor() override;
  void ClearSelection() override;

  /// A hex digit: '0'..'9', 'A'..'F' and 'a'..'f'; -1 for any other character.
  static int DigitValue(char c) noexcept;

private:
  const CItemBase* Block(int row) const noexcept;
  const CItemBase* FindBlockByName(const std::string& name) const;
  void AppendIfListed(const std::string& name, bool functionBlock);
  static std::vector<std::string> ParameterTexts(const BlockRow& row);
  std::array<int, HmiPage::kCells> Rendered(const HmiPage& page);

  // Writers
  bool InsertBitItem(int row);
  bool InsertTimerItem(int row);
  bool InsertCounterItem(int row);
  bool InsertRtcItem(int row);
  bool InsertComparatorItem(int row);
  bool InsertDrItem(int row);
  bool InsertAqItem(int row);
  bool InsertAtItem(int row);
  /// A value field at the cursor: code 242, the bytes, '#' filler to the width.
  bool WriteField(std::string_view bytes, int width);
  /// A line item on the cursor's line (or lines, from the cursor's one).
  bool WriteLines(const std::vector<std::string>& lines);
  /// The preview glyphs of cells as the renderer shows them with placeholders.
  void RenderCells(int first, int count);

  // Reverse selection
  /// The first listed row of the type with the number (a timer's second number sets second).
  int FindListed(int type, int number, bool* second) const;
  int FindListedByName(std::string_view name) const;
  static int LineParamRow(const BlockRow& row, std::uint8_t code, int digit, bool second) noexcept;

  CFBDProgram& m_program;
  /// The blocks the pages' fields show: the editor reads its pages as the panel does.
  HmiBlockIndex m_index;
  const CModelType& m_model;
  HmiEditorModel& m_editor;
  const Clock& m_clock;
  std::vector<int> m_pageBlocks;
  std::unordered_map<std::string, int> m_names;
  std::vector<int> m_blockIndex;
  std::vector<BlockRow> m_blockRows;
  std::vector<std::string> m_paramRows;
  int m_blockSel = -1;
  int m_paramSel = -1;
};

}  // namespace qm

#endif

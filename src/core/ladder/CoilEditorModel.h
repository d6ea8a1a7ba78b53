#ifndef QM_CORE_LADDER_COILEDITORMODEL_H
#define QM_CORE_LADDER_COILEDITORMODEL_H

#include "InstructionPageModel.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class CLADProgram;
struct CoilEditRequest;

/**
 * @brief The coil and function editor without its window: the tab strip of
 *        the program's generation, model and edition, the page of each tab, and
 *        OK with its double-use, paired-timer, high-speed-counter and PWM checks
 *        and the write-back of the shown page's table and symbol.
 *
 * It works on copies: the tables are copied from the program when it opens,
 * each page is refreshed from those copies whenever it is shown, and only an
 * accepted OK writes the shown page's table and the operand note into the
 * program. The caller then writes the coil cell from m_nType, m_nPrefix and
 * m_nNumber (CoilCellFor). A refused OK writes nothing.
 */
class CoilEditorModel final {
public:
  // Constructors / Destructor
  /// edition: the edition word (it decides the MV and CV tabs).
  CoilEditorModel(CLADProgram& program, std::string edition);
  CoilEditorModel(const CoilEditorModel&) = delete;
  CoilEditorModel& operator=(const CoilEditorModel&) = delete;
  ~CoilEditorModel();

  /// The tab strip: the element type of each position, the blank coil last.
  static std::vector<int> TabStrip(int generation, int modelCode, std::string_view edition);
  /// Tab label of a type ("' '" for the blank coil).
  static std::string_view TabLabel(int type) noexcept;

  // Opening and tabs
  /// Takes the starting element, copies the tables and shows its page. A type
  /// without a tab in the strip gets its tab before the blank one.
  void Open(const CoilEditRequest& request);
  const std::vector<int>& Tabs() const noexcept { return m_tabs; }
  /// Position of the current type in the strip.
  int CurrentTab() const noexcept;
  /// A tab chosen: its page shows its first element, with fresh tables.
  void SelectTab(int position);
  /// The page of the current type; none for the blank coil.
  InstructionPageModel* CurrentPage() noexcept;
  /// The page of a type (made the first time); none for a type without a page.
  InstructionPageModel* Page(int type);
  CLADProgram& Program() noexcept { return m_program; }

  /// After the HMI/Text editor's OK: the display modes it wrote into the
  /// program go into the H table's copy and the H page, so that OK keeps them.
  void TakeHmiEditorModes();

  // OK
  /// Runs the checks; on success writes the table and the note into the
  /// program and fills m_nType, m_nPrefix and m_nNumber. A refusal writes
  /// nothing, and neither does an editor opened on a running program (its
  /// pages only show): the program holds no edit that no undo step records.
  std::optional<EditRefusal> Ok();
  /// The editor was opened while the program is simulated or monitored.
  bool IsReadOnly() const noexcept { return m_bReadOnly; }

  // Data
  int m_nType = 0;
  int m_nOrigType = 0;
  char m_chOrigLetter = ' ';
  int m_nOrigNumber = 0;
  int m_nPrefix = 7;
  int m_nNumber = 1;
  int m_nOutputType = 0;
  int m_nLine = 0;
  /// The working copies of the program's tables, by element type.
  std::map<int, std::vector<std::uint8_t>> m_Tables;

private:
  /// Shows the page of m_nType at an index with fresh tables.
  void ShowPage(int index, int outputType);
  std::optional<EditRefusal> CheckDoubleUse() const;
  std::optional<EditRefusal> CheckTimer(const InstructionPageModel& page) const;
  std::optional<EditRefusal> CheckCounter(const InstructionPageModel& page) const;
  std::optional<EditRefusal> CheckPwm(const InstructionPageModel& page) const;
  std::optional<EditRefusal> CheckOfType(const InstructionPageModel& page) const;
  void WriteBack(const InstructionPageModel& page);
  /// The page's symbol as the note of the element of that number.
  void WriteSymbol(const InstructionPageModel& page, int number);
  /// The coil cell bytes of a program line; none outside the grid.
  struct LineCoil {
    std::uint8_t prefix;
    std::uint8_t letter;
    int number;  ///< negative when the digits are no hex number
  };
  std::optional<LineCoil> CoilOfLine(int line) const noexcept;
  int LineCapacity() const noexcept;

  CLADProgram& m_program;
  bool m_bReadOnly = false;
  std::string m_strEdition;
  std::vector<int> m_tabs;
  std::map<int, std::unique_ptr<InstructionPageModel>> m_pages;
};

}  // namespace qm

#endif

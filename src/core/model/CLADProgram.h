#ifndef QM_CORE_MODEL_CLADPROGRAM_H
#define QM_CORE_MODEL_CLADPROGRAM_H

#include <core/model/CElemNote.h>
#include <core/model/CellPowerTable.h>
#include <core/model/CIntPairTable64.h>
#include <core/model/CProgramBase.h>
#include <core/model/HeapArray.h>
#include <core/model/LadRunState.h>
#include <core/model/LadTitleBlock.h>
#include <core/model/LadUndoSlot.h>
#include <core/model/LadUsedFlags.h>
#include <core/model/LadderLayout.h>
#include <core/model/LadderProgramExtras.h>
#include <core/model/PagedArray.h>
#include <core/model/ParamTable.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace qm {

/**
 * @brief One ladder program of a project: the grid and its link area, comment
 *        rows, the parameter tables of every function block, operand comments,
 *        the title block, the undo ring and the run-time state the simulator
 *        and the monitor keep beside it.
 *
 * Every table has its largest size whatever the model; the model only limits
 * what the editors offer. The object is large (the undo ring alone takes about
 * 1.6 MB), so the big tables live on the heap and the object is owned through a
 * pointer. Line, cell, element and record numbers taken from program bytes are
 * bounded before they index a table.
 *
 * Grid layout: program line k (the k-th display row of kind 0) occupies grid
 * bytes k x m_bytesPerLine onwards, a row of 4-byte cells: contacts at 0, 4, 8
 * (and 12, 16 in the 5-contact layout), the coil at m_bytesPerLine - 4. A
 * contact cell is letter, two hex digits, connector; a coil cell is prefix (or
 * the first of two letters), letter, two hex digits.
 */
class CLADProgram final : public CProgramBase {
public:
  // Types: parameter tables (table bytes, record bytes, records)
  using TimerTable = ParamTable<400, 10, 31>;
  using CounterTable = ParamTable<400, 10, 31>;
  using CompareTable = ParamTable<400, 10, 31>;
  using RtcTable = ParamTable<400, 10, 31>;
  using HmiTable = ParamTable<400, 10, 31>;
  using LinkTable = ParamTable<400, 10, 31>;
  using AnalogTable = ParamTable<400, 10, 31>;
  using PwmTable = ParamTable<400, 100, 2>;
  using AsTable = ParamTable<800, 20, 31>;
  using MdTable = ParamTable<800, 20, 31>;
  using MxTable = ParamTable<400, 20, 15>;
  using MvTable = ParamTable<800, 20, 31>;
  using CvTable = ParamTable<400, 20, 15>;
  using ArTable = ParamTable<600, 30, 15>;
  using PidTable = ParamTable<500, 30, 15>;
  using ShiftTable = ParamTable<20, 10, 1>;
  using DrTable = ParamTable<2500, 10, 240>;
  using AqTable = ParamTable<50, 10, 4>;
  using MuTable = ParamTable<200, 10, 15>;
  using FilterTable = ParamTable<400, 10, 31>;
  using LgTable = ParamTable<200, 10, 15>;
  using NqTable = ParamTable<200, 10, 15>;

  /// The counter table holds the third preset byte of counter n at this offset + (n - 1)
  /// (CounterIntervalThirdAt).
  static constexpr std::size_t kCounterThirdPresetBase = 350;
  /// Records of the data register value table; the LG value records follow.
  static constexpr int kDrValueRecords = 240;
  static constexpr int kLgValueRecords = 15;
  /// Widths of the thirteen state and usage texts (I, Z, X, Q, Y, M, T, C, R, G,
  /// H, L, P) as construction makes them; the usage recount makes Q 14 wide.
  static constexpr std::array<int, 13> kStateTextWidths = {14, 6, 14, 15, 14, 18, 18,
                                                           18, 18, 18, 18, 11, 4};
  static constexpr int kRecountQWidth = 14;
  enum UsageMap { MapI, MapZ, MapX, MapQ, MapY, MapM, MapT, MapC, MapR, MapG, MapH, MapL, MapP };

  // Constructors / Destructor
  /// Reads the model catalogue from the program folder.
  CLADProgram();
  /// Reads the model catalogue from the given folder.
  explicit CLADProgram(std::string catalogueFolder);
  ~CLADProgram() override;

  // Hooks
  /// Fills the I/O link records from the station number.
  void OnStationChanged() override;

  // Dimensions and parameter defaults
  /// Row count, width and display row limit for the contact layout and
  /// generation; the per-cell conduction and power states of every row.
  void SetupDimensions();
  /// Writes the default of every parameter table.
  void ResetBlockParameters();
  /// The MV, CV or LG records hold what ResetBlockParameters gives them:
  /// nothing of the user's that a file leaving them out would lose.
  bool MvRecordsAtDefaults() const noexcept;
  bool CvRecordsAtDefaults() const noexcept;
  bool LgRecordsAtDefaults() const noexcept;
  /// Display rows (program lines and comment rows together) of a generation.
  static int DisplayRowLimit(bool currentGeneration) noexcept;
  /// Model codes whose comparators compare the second pair of analog inputs.
  static bool ComparesSecondAnalogPair(int modelCode) noexcept;

  // Undo ring
  /// Takes one snapshot into the next slot of the ring. The view passes its
  /// cursor marks; without them the slot's marks stay as they were.
  void PushUndoSnapshot(const CursorMarks* cursorMarks = nullptr);
  /// Copies a slot's program data back (not the cursor marks, which the view
  /// restores); a slot of the other contact layout brings its layout and
  /// dimensions back too. False, nothing changed, for a slot outside the ring.
  bool RestoreUndoSnapshot(int slot);
  /// Empties the ring (after a contact-layout conversion).
  void ClearUndoRing() noexcept;
  /// A change that is no editing step (a setting stored, the station's
  /// address in the link records) to data the ring keeps: made in the program
  /// and in every snapshot, so that no Undo or Redo takes it back or loses it.
  void CarryIntoUndoRing(const std::function<void(CLADProgram&)>& change);
  /// After the contact layout flag changed (a conversion, a read from a relay
  /// of the other layout): the ring is emptied and the dimensions follow
  /// (FitContactLayout).
  void FollowContactLayout();
  /// After the contact layout flag or the generation changed: the dimensions
  /// recomputed and the display rows follow the new line count
  /// (FitRowsToLines); the ring is kept.
  void FitContactLayout();
  /// The display rows after the line count changed: the rows of lines the
  /// program no longer has go (the caller made sure they are empty), new lines
  /// come at the end, and every comment row stays in its order, one that stood
  /// below the last line kept right after it. Should lines and comments not
  /// fit the display row limit, the last comment rows go.
  void FitRowsToLines();
  /// The comment rows among the rows in use.
  int CommentRowCount() const noexcept;
  /// A slot of the ring; none outside it.
  const LadUndoSlot* UndoSlot(int slot) const noexcept;

  // Operand usage
  /// Rebuilds the usage maps, the edge contact count and the free-cell count.
  void RecountUsage();
  /// Marks the operand of the cell whose letter byte is at a grid offset.
  void MarkOperandUsed(int offset);
  /// Refreshes the used-element flags from the coil column (either layout).
  void CollectUsedOperands();
  void CollectUsedOperandsFiveContact();
  /// CollectUsedOperands, then blanks HMI/Text fields of blocks not in use.
  void PurgeHmiFieldsOfUnusedBlocks();

  /// Another row has a PWM coil whose block runs in mode 3, 4 or 5.
  bool IsPwmModeUsedElsewhere(int row) const noexcept;
  /// Another row has the coil P02.
  bool IsP02UsedElsewhere(int row) const noexcept;

  // Run state
  /// Clears the operand states, analog values and monitor records the
  /// simulation starts and ends with, and the cells' conduction states.
  void ResetRunState();
  /// ResetRunState, and what only the relay drives and no run starts from:
  /// every marker M and N, J, K, F and the PWM records, so that nothing the
  /// relay last reported stays shown once monitoring has ended.
  void ResetMonitorState();
  /// Conduction and power states of every line's cells from the grid: line
  /// cells conduct, every power-flow pair is powered.
  void ResetCellStates() noexcept;

  // Getters
  /// Number of cells per program line (4 or 6, the coil included).
  int CellsPerLine() const noexcept { return m_bytesPerLine / kCellBytes; }
  /// Grid offset of a program line's first byte; -1 outside the grid's lines.
  int LineOffset(int line) const noexcept;

  // Data: control words
  int m_nSimulatorWord = 0;
  int m_nPanelRunState = 0;  ///< the simulated relay: 1 running, 0 stopped
  int m_nMonitorWord = 0;
  std::array<int, 2> m_anTransferWords{};
  int m_nestCount = 0;
  int m_nAqDialogWord = 0;

  // Data: dimensions and printing
  int m_bytesPerLine = kBytesPerLine3;
  int m_lineCount = 0;
  int m_lineLimit = 0;
  std::array<int, 5> m_anPrintOptions{1, 1, 1, 1, 1};
  int m_nPrintLinesPerPage = 12;
  HeapArray<std::array<int, 5>, kPrintLinkRows> m_printLinkMarks;
  int m_firstMonitorRow = 0;
  int m_lastMonitorRow = 12;
  int m_nPrintLastLine = 0;
  int m_nPrintFirstLine = 1;

  // Data: bytes kept with the body
  std::uint8_t m_byStoredModel = 0;  ///< the model byte as found in the body
  std::uint8_t m_byModelCode = 0;    ///< the model code as of the last store or load
  std::uint8_t m_byPasswordFlag = 0;
  std::uint8_t m_byReserved = 0;
  int m_commentLineCount = 0;

  // Data: the diagram
  std::array<std::uint8_t, kGridBytes> m_grid{};
  std::array<std::uint8_t, kGridBytes> m_linkArea{};
  std::array<std::uint8_t, kMaxDisplayRows> m_rowKind{};

  // Data: parameter tables
  TimerTable m_timerParams;
  CounterTable m_counterParams;
  CompareTable m_compareParams;
  RtcTable m_rtcParams;
  HmiTable m_hmiParams;
  LinkTable m_linkParams;
  AnalogTable m_analogParams;
  PwmTable m_pwmParams;
  AsTable m_asParams;
  MdTable m_mdParams;
  MxTable m_mxParams;
  MvTable m_mvParams;
  CvTable m_cvParams;
  ArTable m_arParams;
  PidTable m_pidParams;
  ShiftTable m_shiftParams;
  DrTable m_drParams;
  AqTable m_aqParams;
  MuTable m_muParams;
  FilterTable m_filterParams;
  LgTable m_lgParams;
  NqTable m_nqParams;
  HmiScreens m_hmiScreens{};

  // Data: comments and title
  std::unique_ptr<CElemNote> m_pElemNote;
  /// Made a page of rows at a time, as rows get a text: most programs have none.
  PagedArray<CommentRow, kMaxDisplayRows> m_commentText;
  LadTitleBlock m_titleBlock;
  /// Value and three state words per data register (DR01..DRF0), then the same
  /// records of LG01..LG0F.
  std::array<std::array<int, 4>, kDrValueRecords + kLgValueRecords> m_dataRegisterValues{};
  int m_bOpenClockDialog = 0;

  // Data: rows and cells
  int m_rowsInUse = 0;
  int m_freeCells = 0;
  HeapArray<std::array<int, kMaxCellsPerRow>, kMaxDisplayRows> m_cellState;
  /// Power flowing into and out of each cell while simulating.
  CellPowerTable m_cellPower;
  std::array<HeapArray<int, kMaxDisplayRows>, 2> m_rowSimWords;
  /// Box flags and the hex switch of the view; they stay with the program
  /// when another station is shown.
  LadderProgramExtras m_viewExtras;
  LadRunState m_runState;
  /// Counts each time a scan or a monitor reply renewed m_runState: a screen
  /// that drew a confirmed value itself waits for the next one.
  unsigned m_nRunValuesRenewed = 0;

  // Data: undo ring; a slot is made when the first snapshot goes into it (a
  // program read only to be looked at never needs the ring's megabyte and more)
  std::array<std::unique_ptr<LadUndoSlot>, kUndoSlots> m_undoRing;
  int m_undoCount = -1;
  int m_redoCount = 0;
  int m_undoSlot = -1;

  // Data: usage and simulator
  std::array<int, 2> m_anRunWords{};
  HeapArray<int, kMaxDisplayRows> m_rowRunWords;
  LadUsedFlags m_usedFlags;
  int m_edgeContactCount = 0;
  std::array<std::string, 13> m_stateTexts;
  std::array<std::string, 13> m_usageMaps;
  std::array<int, 3> m_anSimulatorWordsA{};
  std::unique_ptr<CIntPairTable64> m_pSimIoTable;
  std::array<int, 4> m_anSimulatorWordsB{};

private:
  // Methods
  void Construct();
  /// Row count, width and display row limit of the contact layout and generation.
  void ComputeDimensions() noexcept;
  void ClearDiagram() noexcept;
  /// Blank texts of the state and usage widths, Q of the given width.
  static void ResetTexts(std::array<std::string, 13>& texts, int qWidth);
  void CollectUsedOperandsOfLayout(bool fiveContact);
  /// Blanks the fields of one HMI/Text screen whose blocks are not in use.
  void PurgeHmiScreen(HmiScreen& screen);
  void PurgeEmbeddedFields(HmiScreen& screen, int line);
  /// Whether the block a screen field shows is in use (mode not 0 for the
  /// block kinds that have one).
  bool IsFieldBlockInUse(char letter, int number) const noexcept;
  /// Coil cell of a line as (prefix, letter, number); false when out of the grid.
  struct Coil {
    std::uint8_t prefix;
    std::uint8_t letter;
    int number;
  };
  Coil CoilOfLine(int line) const noexcept;
  /// The parameter tables an undo snapshot keeps whole, in slot order.
  static constexpr int kUndoTableCount = 20;
  std::array<std::span<std::uint8_t>, kUndoTableCount> UndoTables() noexcept;
  void CopyTablesToSlot(LadUndoSlot& slot) noexcept;
  void CopyTablesFromSlot(const LadUndoSlot& slot) noexcept;
  /// The program data of a snapshot, written into a slot or taken back from
  /// one; the slot's cursor marks and notes stay as they are.
  void CopyIntoSlot(LadUndoSlot& slot);
  void RestoreFromSlot(const LadUndoSlot& slot);
  /// The operand notes of a snapshot.
  void CopyNotesIntoSlot(LadUndoSlot& slot) const;
  void RestoreNotesFromSlot(const LadUndoSlot& slot);
  void AddressLinkRecords() noexcept;
};

}  // namespace qm

#endif

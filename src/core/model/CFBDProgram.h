#ifndef QM_CORE_MODEL_CFBDPROGRAM_H
#define QM_CORE_MODEL_CFBDPROGRAM_H

#include <core/model/CFBDNote.h>
#include <core/model/CItemList.h>
#include <core/model/CPinList.h>
#include <core/model/CProgramBase.h>
#include <core/model/CWire.h>
#include <core/model/FbdProgramBody.h>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace qm {

/**
 * @brief One FBD program of a project: its blocks, page and display settings, the
 *        value tables its blocks show, and the working state that the editor, the
 *        simulator, the transfer and the emulated panel keep with it.
 *
 * The base's members serve under their built names: the analog input table's entry
 * n (n = 1..8) is m_afSimAnalog[n - 1], the model number m_nModelNumber, the
 * station number m_nStationNo, the user glyphs m_aUserGlyphs.
 *
 * The undo history is five parallel stacks (pins, blocks, notes, wires, page
 * grid) that move together: every stack holds top + 1 entries and the position
 * is the entry of the current state. It keeps at most kUndoCapacity entries; the
 * oldest go first. The number pools live in the base's symbol table and follow
 * the block list through RebuildNumberPools.
 */
class CFBDProgram final : public CProgramBase {
public:
  // Constants
  /// The capacity of function blocks that CountFunctionBlocks measures against.
  static constexpr int kFunctionBlockCapacity = 500;
  static constexpr int kAnalogChannels = 8;
  static constexpr int kNetAiChannels = 31;
  static constexpr int kNqChannels = 15;
  /// The program memory that GetMemoryUse measures against, in bytes.
  static constexpr int kMemoryCapacity = 6000;
  /// Entries the undo history keeps.
  static constexpr int kUndoCapacity = 100;

  // Types
  /// Told the free function-block capacity ("%d" of 500 - CountFunctionBlocks)
  /// after every recorded change; the FBD frame shows it in its capacity pane.
  using CapacityListener = std::function<void(const std::string& freeBlocks)>;

  // Constructors / Destructor
  /// Reads the catalogue of the current generation from the program folder.
  CFBDProgram();
  /// Reads the catalogue from the given folder.
  explicit CFBDProgram(std::string catalogueFolder);
  ~CFBDProgram() override;

  // General methods
  /// Number of function blocks (the measure against the 500-block capacity).
  /// Changes nothing; the caller keeps the result in m_nFunctionBlockCount.
  int CountFunctionBlocks() const noexcept;
  /// Whether a block of this type counts against the capacity.
  static bool IsFunctionBlockType(int type) noexcept;

  // Hooks
  /// A catalogue reload left every number free: the blocks take theirs again.
  void OnSymbolTableRebuilt() override { RebuildNumberPools(); }

  // Undo history
  /// Records the current state as a new entry after an editing change; entries
  /// that were undone go.
  void PushUndo();
  /// Forgets the history; the current state becomes its only entry.
  void ResetUndoHistory();
  bool CanUndo() const noexcept;
  bool CanRedo() const noexcept;
  /// Steps back (forward) one entry and restores blocks, pools, notes, wires,
  /// pins and page grid from it; false, nothing changed, when there is none.
  bool Undo();
  bool Redo();
  void SetCapacityListener(CapacityListener listener) { m_onCapacity = std::move(listener); }

  // Number pools and capacity
  /// Recomputes the pools and the function-block, memory and high-speed-counter
  /// counts from the blocks.
  CFBDProgram& RebuildNumberPools();
  /// Every pool free, sized by the current model (the table is rebuilt when the
  /// model's counts changed).
  void ResetNumberPools();
  /// The symbol-table family whose pool numbers blocks of the type; -1 for none.
  static int PoolFamilyOfType(int type) noexcept;
  /// The block's number in its pool: operand blocks the last two characters of
  /// their name read as hexadecimal, function blocks their number field
  /// (a timer its first); 0 for a block without one.
  static int PoolNumberOf(const CItemBase& block) noexcept;
  /// The high-speed counter units a block uses (a counter on the 1 kHz inputs: one).
  static int HighSpeedUnits(const CItemBase& block) noexcept;
  /// The program memory the blocks need, in bytes.
  int GetMemoryUse() const noexcept;
  /// Appends the catalogue indexes of the models that hold the program to
  /// m_aFittingModels (the caller empties it first); returns whether the program
  /// keeps within the limits of the small models and the previous format
  /// (then the generation may be chosen).
  bool CheckModelLimits();

  // Program body
  /// Writes the program's body (see FbdProgramBody).
  void SaveToFile(Archive::Writer& ar);
  /// Reads a body into this freshly constructed program; on failure drop it. On
  /// success the number pools follow the loaded blocks and the loaded state is
  /// the undo history's only entry.
  FbdBodyResult LoadFromFile(Archive::Reader& ar);

  // Block factory and pins
  /// A new block of the code's class with the panel's pin count; none for a code
  /// the panel does not make. Not named, no pins, not added.
  static std::unique_ptr<CItemBase> CreateBlock(int type);
  /// Fills m_NewBlockPins with the block's pins, ids following the table's highest.
  void BuildNewBlockPins(const CItemBase* block);
  /// The type code of a panel output kind 0..10; any other value passes through.
  static int OutputKindToType(int kind) noexcept;
  /// Places every pin of the block about its position, by type and mode.
  void UpdatePinPositions(const CItemBase* block);
  /// The block of that name (the last such in list order), or none.
  CItemBase* BlockNamed(const std::string& name) const noexcept;
  /// The mode the connection rules read: timer, counter and comparator; else 0.
  static int RuleMode(const CItemBase* block) noexcept;
  /// The prefix followed by the lowest i = 1, 2, ... (up to the block count + 1)
  /// as three decimal digits that no block's name uses; for the prefix "1" and
  /// i above 99, the decimal text of i + 101.
  std::string NextFreeBlockName(const std::string& prefix) const;

  // Connection rules
  int CheckConnection(CPinRecord a, CPinRecord b, int bReattach, int bSourceEnd);
  /// Whether the target block is reached upstream from the block of the output
  /// among x and y. Each block is entered once, so a loop already in the diagram
  /// ends the walk.
  int FindFeedbackLoop(CPinRecord x, CPinRecord y, std::string target) const;
  int CheckValueSignalMatch(CPinRecord a, CPinRecord b, int typeA, int typeB, int modeA,
                            int modeB, int bReattach, int bSourceEnd) const;
  static int IsValuePin(const CPinRecord& p, int type, int mode) noexcept;
  static int IsFreeValuePin(const CPinRecord& p, int type, int mode) noexcept;

  // Connecting and routing
  /// Makes a wire between two pins of the table (found by id); trusted: a is the
  /// output and no rule is asked. Nothing changes when either pin is missing.
  void ConnectPins(CPinRecord a, CPinRecord b, int bTrusted);
  /// Gives an unrouted wire its four corner points; nothing when a pin is missing.
  void RerouteLink(int nWire);
  static int InputLaneCount(int type, int mode) noexcept;
  /// Moves new corners p of a wire from S to T onto the run of the first wire
  /// (corners f, from fs to ft) that leaves the same output.
  static void ShareOutputRun(std::array<Point, 4>& p, const std::array<Point, 4>& f, Point s,
                             Point t, Point fs, Point ft) noexcept;

  // Disconnection and clean-up
  void DisconnectPin(const CItemBase* block, int n, int output);
  void RemoveSplitBlock(std::string name);
  void PurgeBrokenLinks();

  // Pin and wire maintenance
  void RenameBlockPins(std::string oldName, std::string newName);
  int HasInputSource(std::string name, int n) const;
  void AddBlockPin(const CItemBase* block, int n, int add, int output);
  void FindPinWireEnds(const CItemBase* block, int n, int output, int* sourceIndex,
                       int* targetIndex) const;
  void RewireBlockPin(const CItemBase* block, int n, int output);
  void RenumberPin(const CItemBase* block, int n, int m);
  void DisconnectFirstInput(std::string name);
  void ClampCurrentToPreset(std::string name);

  // Data: emulated panel (defaults only; the panel gives them their meaning)
  int m_nArrangeBottomRow = 0;
  std::deque<std::string> m_aPanelNumbers;
  std::array<int, 12> m_anPanelRegisters{0, 0, 0, 0, -1, 1, 0, 0, 0, 0, 0, 8};
  std::deque<std::string> m_aPanelTimerNames;
  std::deque<std::string> m_aPanelBlockNames;
  CItemList m_PanelBlocks;
  std::array<std::string, 2> m_astrPanelTexts;
  int m_nHmiState = 0;
  std::array<int, 64> m_anHmiCells{};
  int m_nPanelCursor = 0;
  std::uint8_t m_bDiagramMode = 1;
  CItemBase* m_pPanelBlock = nullptr;  ///< a block of m_Blocks, never owned
  std::unique_ptr<CItemBase> m_pPanelEditBlock;
  int m_nPanelField = 0;
  int m_nPanelLock = 0;
  std::deque<int> m_aPanelValues;
  std::array<int, 2> m_anPanelWords{};

  // Data: pins and wires
  CPinList m_Pins;
  CPinList m_NewBlockPins;
  CWireList m_Wires;
  CFBDNoteList m_Notes;
  int m_bRelinkPending = 0;
  CPinRecord m_pinRelinkSource;
  CPinRecord m_pinRelinkTarget;

  // Data: view
  float m_fViewZoom = 0.8f;

  // Data: settings block
  int m_nPageRows = 1;
  std::array<int, kAnalogChannels> m_anAnalogGain{10, 10, 10, 10, 10, 10, 10, 10};
  std::array<int, kAnalogChannels> m_anAnalogOffset{};
  std::array<int, kAnalogChannels> m_anAnalogSign{};
  std::array<std::string, 6> m_astrTitle;
  int m_nPageColumns = 1;
  std::array<int, 40> m_anExtSettings{};

  // Data: blocks and value tables (entry n - 1 belongs to channel n)
  CItemList m_Blocks;
  std::array<float, kAnalogChannels> m_afVValue{};
  std::array<int, kAnalogChannels> m_anAtValue{};
  std::array<int, kAnalogChannels> m_anAqValue{};
  std::array<int, 64> m_anTransferWork{};
  std::array<int, kNetAiChannels> m_anNetAiValue{};
  std::array<int, kNqChannels> m_anNqValue{};
  std::uint8_t m_bShowRunValues = 0;
  int m_nFunctionBlockCount = 0;
  int m_nMemoryUse = 0;
  int m_nHighSpeedCounters = 0;

  // Data: undo history (one entry from the start)
  int m_nPinUndoTop = 0;
  int m_nPinUndoPos = 0;
  std::deque<CPinList> m_aPinUndo;
  int m_nNoteUndoTop = 0;
  int m_nNoteUndoPos = 0;
  std::deque<CFBDNoteList> m_aNoteUndo;
  int m_nWireUndoTop = 0;
  int m_nWireUndoPos = 0;
  std::deque<CWireList> m_aWireUndo;
  int m_nBlockUndoTop = 0;
  int m_nBlockUndoPos = 0;
  std::deque<CItemList> m_aBlockUndo;
  int m_nSettingUndoTop = 0;
  int m_nSettingUndoPos = 0;
  std::deque<int> m_aRowsUndo;
  std::deque<int> m_aColumnsUndo;

  // Data: transfer, connection check, arrangement message, simulator
  int m_nTransferStep = 1;
  std::deque<std::string> m_aTransferNames;
  int m_nTransferWord1 = 0;
  int m_nTransferWord2 = 0;
  int m_nTransferWord3 = 0;
  std::array<int, 4> m_anTransferCounts{};
  std::array<int, 15> m_anTransferTable{};
  int m_bRebuildDone = 0;
  int m_bLoopRefused = 0;
  /// The message the automatic arrangement has for its caller to show; 0 for none.
  int m_nErrorMessage = 0;
  std::deque<int> m_aSimQueue;
  int m_nSimBlock = -1;
  float m_fSimValue = 0.0f;
  int m_nSimWord1 = 0;
  int m_nSimWord2 = 0;
  std::deque<int> m_aFittingModels;
  std::string m_strPanelKeyText;

private:
  void Construct();
  /// Appends the current state to every stack, dropping entries above the
  /// position and the oldest beyond the capacity.
  void RecordUndoEntry();
  /// Moves every position by step and restores the state of that entry.
  bool StepUndo(int step);
  /// Removes wire i, lowers its source's link count and clears its target's source.
  void DropWire(int index, bool clearTarget);
  /// Drops wire w at one of its pins: the pin's source goes when it is the
  /// target, a pending relink remembers both ends, a split point left alone goes.
  void DropPinWire(CPinRecord& pin, int w);
  /// Records a wire from source to target (both table indexes) and routes it.
  void AddWire(int sourceIndex, int targetIndex);

  CapacityListener m_onCapacity;
};

}  // namespace qm

#endif

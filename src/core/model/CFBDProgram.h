#ifndef QM_CORE_MODEL_CFBDPROGRAM_H
#define QM_CORE_MODEL_CFBDPROGRAM_H

#include <core/model/CFBDNote.h>
#include <core/model/CItemList.h>
#include <core/model/CPinList.h>
#include <core/model/CProgramBase.h>
#include <core/model/CWire.h>
#include <core/model/FbdConfiguredMembers.h>
#include <core/model/FbdProgramBody.h>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qm {

class FbdPinSignalSource;

/**
 * @brief One FBD program of a project: its blocks, page and display settings, the
 *        value tables its blocks show, and the working state that the editor, the
 *        simulator, the transfer and the emulated panel keep with it.
 *
 * The base's members serve under their built names: the analog input table's entry
 * n (n = 1..8) is m_afSimAnalog[n - 1], the model number m_nModelNumber, the
 * station number m_nStationNo, the user glyphs m_aUserGlyphs.
 *
 * The undo history is parallel stacks (pins, blocks, notes, wires, page
 * grid, the tables block dialogs edit) that move together: every stack holds
 * top + 1 entries and the position is the entry of the current state. It
 * keeps at most kUndoCapacity entries; the oldest go first. The number pools
 * live in the base's symbol table and follow the block list through
 * RebuildNumberPools.
 */
class CFBDProgram final : public CProgramBase {
public:
  // Types
  /// Hears of changes that no editing step records (blocks the panel adds or
  /// replaces, default source blocks); the document marks itself modified.
  using ModifiedListener = std::function<void()>;
  /// Told the free function-block capacity ("%d" of 500 - CountFunctionBlocks)
  /// after every recorded change; the FBD frame shows it in its capacity pane.
  using CapacityListener = std::function<void(const std::string& freeBlocks)>;
  /// What a firmware check found: the message to show (0: nothing) and the
  /// name of the block it is about.
  struct CheckFinding {
    int nMessage = 0;
    std::string strBlock;
  };

  // Constants
  /// The user glyphs an FBD program file keeps: the first 40 of the 60.
  static constexpr int kStoredUserGlyphs = 40;
  /// The capacity of function blocks that CountFunctionBlocks measures against.
  static constexpr int kFunctionBlockCapacity = 500;
  static constexpr int kAnalogChannels = 8;
  /// Temperature inputs AT1..AT4.
  static constexpr int kAtChannels = 4;
  /// Extended analog inputs A5..A8.
  static constexpr int kExtAnalogChannels = 4;
  static constexpr int kNetAiChannels = 31;
  static constexpr int kNqChannels = 15;
  /// The arrangement grid: rows x columns of block places.
  static constexpr int kArrangeRows = 100;
  static constexpr int kArrangeColumns = 8;
  /// The most blocks one grid column takes, and the most pages either way.
  static constexpr int kArrangeColumnLimit = 50;
  static constexpr int kArrangePageLimit = 8;
  /// "Too many function blocks, automatic arrangement is not possible".
  static constexpr int kMsgArrangeRefused = 62246;
  /// The highest PWM number relays below firmware 3.0 take: one PWM block, as
  /// the model-limit check counts them (the message of that check says 15).
  static constexpr int kPwmLimitBelow30 = 1;
  /// The version request's command number.
  static constexpr int kIndexVersion = 286;
  /// The program memory that GetMemoryUse measures against, in bytes.
  static constexpr int kMemoryCapacity = 6000;
  /// Entries the undo history keeps.
  static constexpr int kUndoCapacity = 100;

  // Types that need the constants
  /// The program's tables that block dialogs edit beside their blocks: the
  /// analog channels (V and Ai dialogs), the AQ modes and presets among the
  /// registers DRD0..DRD7 (AQ dialog) and the 1 kHz presets (HS-I dialog).
  /// Every undo entry holds them, so that Undo takes a dialog's edit back whole.
  struct EditedTables {
    std::array<int, kAnalogChannels> anGain{};
    std::array<int, kAnalogChannels> anOffset{};
    std::array<int, kAnalogChannels> anSign{};
    std::array<float, kAnalogChannels> afVValue{};
    std::array<float, kAnalogChannels> afAnalog{};
    std::array<int, 20> anSysDrValues{};
    std::array<int, 2> anHsPreset{};
  };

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
  /// While monitoring: each split point takes the state of what it relays (an
  /// odd one the block feeding its input, an even one the split point before).
  void CopySplitPointStates();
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
  /// The tables an undo entry holds besides the diagram, as they are now.
  EditedTables TakeEditedTables() const noexcept;
  void PutEditedTables(const EditedTables& tables) noexcept;
  /// Stores analog channel n's (1..8) gain and offset as a relay setting (the
  /// analog settings dialog, the panel, a reply of the relay). A setting is no
  /// editing step: every undo entry takes it too, so that Undo and Redo keep
  /// it. A channel already so changes nothing, in the history neither. The
  /// gain is kept within 1..999, as the ladder's records keep it.
  void StoreAnalogSetting(int channel, int gain, bool minus, int magnitude) noexcept;
  /// A run (simulated or monitored) has ended: the analog voltages and the
  /// high-speed inputs it leaves are no editing step, so every undo entry
  /// takes them, and Undo and Redo keep them as the run left them.
  void KeepRunInputsInHistory() noexcept;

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
  /// The second number a block holds in its pool (a timer in mode 6); 0 for none.
  static int SecondPoolNumberOf(const CItemBase& block) noexcept;
  /// The high-speed counter units a block uses: a counter on one 1 kHz input
  /// one, an A/B phase counter (mode 9) both.
  static int HighSpeedUnits(const CItemBase& block) noexcept;
  /// The counter mode that counts A/B phase signals on both 1 kHz inputs.
  static constexpr int kABPhaseCounterMode = 9;
  /// A PWM in a paired mode (3 to 5): it drives both outputs, so it holds the
  /// pool's other place besides its own number.
  static bool IsPairedPwm(const CItemBase& block) noexcept;
  /// The program memory the blocks need, in bytes.
  int GetMemoryUse() const noexcept;
  /// The memory one block needs, in bytes.
  static int MemoryCostOf(const CItemBase& block) noexcept;
  /// Whether the program stays within its 500 function blocks and its
  /// memory with `block` in place of `replaced` (none: added). A change that
  /// grows neither passes, so a program read over its limits stays editable.
  bool FitsLimits(const CItemBase& block, const CItemBase* replaced) const noexcept;
  /// The memory rule of FitsLimits, placing, pasting and the block tools:
  /// `added` bytes more fit a program using `memoryUse`; adding none always
  /// fits, so a program over its memory still takes the blocks that cost none.
  static bool MemoryFits(int memoryUse, int added) noexcept;
  /// Stores a pool number where PoolNumberOf reads it (function blocks' number
  /// word); false for a block that keeps its number in its name or has none.
  static bool SetPoolNumber(CItemBase& block, int number) noexcept;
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
  /// Gives a routed wire whose corners now cross a block or run on another
  /// net the nearest clear shape; a clear one stays as it is.
  void KeepLinkClear(int nWire);
  /// How far left of an input pin its wire runs down: 10 units per input
  /// before it, on blocks whose inputs run in lanes.
  int LaneOffsetOf(const CPinRecord& input) const;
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

  // Naming
  /// The operand prefix of a type; "B" for a type without one.
  static std::string TypePrefix(int type);
  /// The first free name with the prefix; split points ("1") take 1001..1097 and
  /// then 201, 202, ... so that every pair stays odd and even.
  std::string NextFreeBlockName(std::string prefix) const;
  /// The name of an output kind's (or a type's) operand number.
  static std::string BlockNameFor(int kind, int number);
  /// The name of an input kind's operand (0 I .. 7 Low); empty for another kind.
  static std::string InputOperandName(int kind, int number);
  /// The type of a block of that name, else the type its first letters give.
  int BlockTypeFromName(std::string name) const;
  int IsBlockNumberUsed(int type, int number) const;
  static int OperandKindFromLetters(char first, char second) noexcept;
  static int IsSourceLetter(int glyph) noexcept;
  static int TypeFromSourceLetter(int glyph) noexcept;

  // Automatic source blocks
  /// Gives the fixed inputs of fast counters and comparators their sources,
  /// makes an operand block for every source that names none and drops the
  /// operand and function blocks that feed nothing (with their pins and wires).
  void CreateMissingSourceBlocks();
  /// The panel's link screen: input n of the block takes the source of the kind
  /// and number; a new default source block stands clear, left of the block.
  void SetInputSource(CItemBase* block, int n, int kind, int number, Size viewArea);
  /// The output pin (its index in m_Pins) that a block reference "B%.3d" (kind
  /// 55) or a two-timer block's second reference (56) takes: output "2" for 56;
  /// for 55 the value output "1", or the block's only output "0" when it has no
  /// value output. -1 when no block or no such output exists.
  int BlockReferenceOutput(int kind, int number) const;

  // Automatic arrangement
  /// Lays every block out by signal flow and makes every wire again. 0, with
  /// m_nErrorMessage set and the diagram exactly as before, when the layout does
  /// not fit (a column of more than 50 blocks, a row past the grid, more than 8
  /// pages either way). A block keeps rows for its parameter text where the
  /// diagram fits so, else every block takes one row. The undo history is the caller's.
  int AutoArrange();
  /// Places every block on its own place of the arrangement grid in list order,
  /// eight to a page width, band after band to the right, and makes every wire
  /// again: what a program read from a relay gets when AutoArrange refuses, so
  /// that no two blocks lie on one another.
  void PackBlocks();
  /// One layout: grid, link counts, start blocks, loop cuts, placing. False when
  /// the blocks do not fit the grid.
  bool LayoutBlocks();
  /// Inputs to the leftmost column where their place is free, then the
  /// columns in use spread over the width of the page.
  void SpreadColumns();
  int IsOutputLinked(const std::string& name, int n) const;
  /// Places the listed blocks down the column from the row, then their sources
  /// column by column to the left. False when a column or a row overflows.
  bool ArrangeColumn(std::vector<int> blocks, int column, int row);

  // Program checks
  /// 1 when every block feeds something or has a wired input as its kind needs,
  /// and every fast-input counter has its counting input wired; else 0.
  int CheckCompleteness() const;
  /// The name of the first block CheckCompleteness refuses; empty when none.
  std::string FirstIncompleteBlock() const;
  /// What Write and the panel show when the check refuses: the check's message
  /// and the block it stopped at. Empty for a complete program.
  std::string CompletenessRefusal() const;
  /// Outputs and the other sinks (markers, displays, PWM, shift, links, K
  /// outputs, logs, moves): complete only with a wired input when nothing reads
  /// them. Analog and network analog outputs are complete as they are.
  static bool NeedsDrivenInput(int type) noexcept;
  /// Bits of what firmware below 1.8 lacks: 1 V/AT, 2 Z (both below 1.7), 4 RTC
  /// mode 3; 0 from 1.8 on. Reads the version text.
  int CheckFeaturesBelow18() const;
  /// The first block firmware below 1.9 cannot run.
  CheckFinding CheckModesBelow19() const;
  /// The first block firmware below 3.0 cannot run.
  CheckFinding CheckBlocksBelow30() const;
  /// Asks the linked relay for its firmware version (not a QM2 relay at 3.0 or
  /// below). 0 when the exchange failed or the reply carries no version; the
  /// stored version is then unchanged.
  int QueryModuleVersion();
  /// The version of a version reply: only a good reply (3) whose bytes 8, 9 and
  /// 10 are hexadecimal digits.
  static std::optional<float> DecodeModuleVersion(int result,
                                                  std::span<const std::uint8_t> reply) noexcept;

  // Input fields of transfer frames
  /// Writes the sources of the named block's wired inputs into a request frame
  /// for the command index (block records and table entries); unwired inputs
  /// and indexes without fields keep what the frame holds. Every write is
  /// bounded by the frame.
  void FillInputFields(const CItemBase* block, const std::string& name, std::span<std::uint8_t> frame,
                       int index) const;
  /// The analog operand text of input k's source (" A01", " C0A", "B012",
  /// "b012" for a timer's second output ...); " " when it has none.
  std::string InputSourceText(const CItemBase* block, int k) const;
  /// "High" writes HHH, "Low" LLL at pos..pos+2; any other text nothing.
  static void PutConstantField(std::span<std::uint8_t> frame, const std::string& text, int pos) noexcept;
  /// The four-character operand name of a network I/O entry ("0000" for a
  /// kind without one).
  static std::string OperandName(int kind, int number);
  /// The number of an operand text: after "B" decimal, else the last two
  /// characters hexadecimal; reading stops at the first other character.
  static int OperandNumber(const std::string& text) noexcept;

  // Panel support
  void BuildPanelBlockLists();
  /// The input pin a link page shows at a field (0, 16, 32, 48: the first cells
  /// of its lines), from the one table LinkFieldPin; empty for a line without one.
  static std::string PinNumberForField(const CItemBase* block, int field);
  /// The source text of the input shown at a field (LinkFieldPin); a split
  /// point shows the output that feeds it.
  std::string InputSourceForField(const CItemBase* block, int field) const;
  /// The source text of an input pin; empty when nothing is wired to it.
  std::string InputSourceOfPin(const CItemBase* block, int pin) const;
  /// Operands of a kind the current model has; -1 outside the table.
  int ModelOperandCount(int outputSide, int kind) const;
  /// Input n of the named block loses its source and its connected flag.
  void ClearInputSource(std::string name, int n);
  /// Presets and references of timers, counters, clocks and comparators from the
  /// values their wired inputs carry, then their working copies.
  void EvaluateTimerInputs(const FbdPinSignalSource& values);
  /// The program's block of that name, else a new block (kept in
  /// m_pPanelEditBlock until added) with its pins in m_NewBlockPins; none for a
  /// type the panel does not make, or when its number pool is full. A new
  /// numbered block takes its pool's first free number, as the editor's placing.
  CItemBase* FindOrCreateBlock(int type, std::string name);
  /// The given block (timer, counter, clock or comparator) in another mode:
  /// a copy keeping its name, number, symbol and parameters, with the pins the
  /// editor gives that mode in m_NewBlockPins; kept like FindOrCreateBlock's.
  CItemBase* NewBlockWithMode(const CItemBase* block, int mode);
  /// The new block takes the old one's name, place and symbol, and each of
  /// its pins the old pin of the same number and side: its id (so the wires at
  /// it stay) and an input's source. The old pins are the program's, or
  /// oldPins for a block not in the program yet.
  void AdoptBlockPlace(CItemBase* newBlock, const CItemBase* oldBlock, const CPinList* oldPins = nullptr);
  /// Adds the pending block with m_NewBlockPins, replacing the block of its name
  /// when replace is non-zero (the panel's selection moves to the new block).
  /// A block that is not the pending one, or a name taken without replace, adds
  /// nothing. A block added new stands clear of the others and of the wires,
  /// left of the block it feeds when one is given.
  void AddOrReplaceBlock(CItemBase* block, int replace, const CItemBase* feeds = nullptr);
  /// Removes block `index` (pins and links are the caller's); the panel's
  /// pointers to it go with it.
  void RemoveBlockAt(int index);

  // Listeners
  void SetModifiedListener(ModifiedListener listener) { m_onModified = std::move(listener); }

  // Data: emulated panel (defaults only; the panel gives them their meaning)
  int m_nArrangeBottomRow = 0;
  std::deque<std::string> m_aPanelNumbers;
  std::array<int, 12> m_anPanelRegisters{0, 0, 0, 0, -1, 1, 0, 0, 0, 0, 0, 8};
  std::deque<std::string> m_aPanelTimerNames;
  std::deque<std::string> m_aPanelBlockNames;
  CItemList m_PanelBlocks;
  std::array<std::string, 2> m_astrPanelTexts;
  std::array<int, 64> m_anHmiCells{};
  int m_nPanelCursor = 0;
  std::uint8_t m_bDiagramMode = 1;
  CItemBase* m_pPanelBlock = nullptr;  ///< a block of m_Blocks, never owned
  /// The analog screen's pair: channels 3/4, 5/6 or 7/8 by the flag set, 1/2 with none.
  std::array<int, 3> m_anAnalogPair{};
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
  /// The inputs an arrangement cut to break loops, as they were: every one of
  /// them gets its source back.
  std::vector<CPinRecord> m_aRelinkTargets;
  std::array<std::array<Point, kArrangeColumns>, kArrangeRows> m_aptArrangeGrid{};
  /// The arrangement pass in progress gives every block one row, text or not.
  bool m_bArrangeCompact = false;

  // Data: view
  float m_fViewZoom = 0.8f;

  // Data: settings block
  int m_nPageRows = 1;
  std::array<int, kAnalogChannels> m_anAnalogGain{10, 10, 10, 10, 10, 10, 10, 10};
  std::array<int, kAnalogChannels> m_anAnalogOffset{};
  std::array<int, kAnalogChannels> m_anAnalogSign{};
  /// Values of the relay's data registers 208 to 227 (entry r - 208).
  std::array<int, 20> m_anSysDrValues{};
  /// Its entries of the output modes (DRD0..DRD3) and presets (DRD4..DRD7) of AQ1..AQ4.
  static constexpr std::size_t kAqModeEntry = 0;
  static constexpr std::size_t kAqPresetEntry = 4;
  static constexpr int kAqOutputs = 4;
  /// The output mode (0..3) of AQ n that the AQ dialog stored; 0 for any other n or mode.
  int AqMode(int n) const noexcept {
    if (n < 1 || n > kAqOutputs) return 0;
    const int mode = m_anSysDrValues[kAqModeEntry + static_cast<std::size_t>(n - 1)];
    return mode >= 0 && mode <= 3 ? mode : 0;
  }
  std::array<std::string, 6> m_astrTitle;
  int m_nPageColumns = 1;
  std::array<int, 40> m_anExtSettings{};

  // Live values
  /// Where the live value of an AT, AQ or network AQ block is kept: its
  /// channel's entry of m_anAtValue (tenths of a degree), m_anAqValue or
  /// m_anNqValue (hundredths), by the block's hex channel number. The
  /// simulator, the monitor and the tools write it there; the diagram, the
  /// panel, the HMI pages and wired parameters read it there. None for
  /// another block or a channel outside its table.
  int* LiveValueOf(const CItemBase& block) noexcept;
  const int* LiveValueOf(const CItemBase& block) const noexcept;
  /// Sets temperature input AT(channel + 1), channel 0..3, to tenths of a
  /// degree Celsius: its live value, and its Fahrenheit value in tenths in
  /// DRCA..DRCD, the registers above 200 that the blocks read (rounded; an
  /// unsigned register holds no negative value).
  void SetAtTenths(int channel, int tenths) noexcept;
  /// The live value of such a block; 0 without one.
  int LiveValue(const CItemBase& block) const noexcept {
    const int* v = LiveValueOf(block);
    return v != nullptr ? *v : 0;
  }

  // Data: blocks and value tables (entry n - 1 belongs to channel n)
  CItemList m_Blocks;
  std::array<float, kAnalogChannels> m_afVValue{};
  std::array<int, kAnalogChannels> m_anAtValue{};
  std::array<int, kAnalogChannels> m_anAqValue{};
  /// A5..A8 as the extended analog tool sets them: 12-bit counts and currents
  /// in hundredths of a milliampere.
  std::array<int, kExtAnalogChannels> m_anExtAnalogCount{};
  std::array<int, kExtAnalogChannels> m_anExtAnalogCurrent{};
  std::array<int, 64> m_anTransferWork{};
  std::array<int, kNetAiChannels> m_anNetAiValue{};
  std::array<int, kNqChannels> m_anNqValue{};
  std::uint8_t m_bShowRunValues = 0;
  /// The configured values of the parameters wired inputs overwrite during a run.
  FbdConfiguredMembers m_configured;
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
  /// Moves with the page grid's stacks.
  std::deque<EditedTables> m_aTablesUndo;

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
  /// Set by every change no editing step records (the device panel's); the
  /// frame turns it into one undo entry when the panel is left.
  mutable int m_bPanelChanged = 0;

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
  /// The type's default source block of channel n, unless it exists; near
  /// the block it feeds when one is given.
  void EnsureSourceBlock(int type, int n, const CItemBase* feeds);
  /// Appends a block made by CreateBlock with the pins of m_NewBlockPins and
  /// places them, clear of the rest (left of the block it feeds, if given).
  CItemBase& AppendWithNewPins(std::unique_ptr<CItemBase> block, const CItemBase* feeds = nullptr);
  /// m_NewBlockPins as the editor lays out the block's pins in its mode (its
  /// pin count too); the panel's own layout for a kind the editor leaves alone.
  void BuildEditorPins(CItemBase& block);
  /// Each pin of the new block in m_NewBlockPins takes over the old block's
  /// pin of the same side and number (a preset input the old preset) in
  /// `from`: its id and its source, unless the input turns between a signal
  /// and a value.
  void TakeOverPins(const CItemBase& oldBlock, const CItemBase& newBlock, const CPinList& from);
  /// The old block's pins that m_NewBlockPins lacks lose their wires; the
  /// inputs they fed are left without source.
  void DetachLostPins(const std::string& name);
  /// A place on the pages where the block stands clear of every other block
  /// and every wire; with `feeds`, the clear place nearest to the left of that
  /// block, so that the new wire runs forward.
  Point FreePlaceFor(const CItemBase& block, const CItemBase* feeds = nullptr) const;
  /// Cuts the first wire at the first Q, Y, M or N block's output, keeping the
  /// input it fed in m_aRelinkTargets. False when there is nothing to cut.
  bool CutLoopWire();
  /// Empties the wire list and makes every wire again from the inputs' sources.
  void RemakeWires();
  /// One arrangement from the diagram as it stands, the loop cuts mended; false
  /// when it does not fit the grid or the page limits (the diagram is then as
  /// the pass left it).
  bool ArrangeFits();
  void NotifyModified() const {
    m_bPanelChanged = 1;
    if (m_onModified) m_onModified();
  }

  ModifiedListener m_onModified;
  CapacityListener m_onCapacity;
};

}  // namespace qm

#endif

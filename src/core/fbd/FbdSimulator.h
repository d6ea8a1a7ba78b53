#ifndef QM_CORE_FBD_FBDSIMULATOR_H
#define QM_CORE_FBD_FBDSIMULATOR_H

#include <core/model/FbdPinSignalSource.h>
#include <core/sim/ScanInputs.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace qm {

class CFBDProgram;
class CItemBase;
class CPinRecord;
class CTimer;
class CCounter;
class CPWM;
class CRTC;
class CFilterBlock;
class Clock;
class FbdSimHost;
struct LocalDateTime;

/**
 * @brief Runs one FBD program on the PC: each scan tick evaluates the diagram
 *        backwards from its outputs and markers over the wiring, every block at
 *        most once, on the frame's timers and an injected clock.
 *
 * Names are resolved to list positions once, on Start and whenever the
 * diagram's lists change size: blocks by name, each block's input pins by
 * number, each input's source block and each output pin by id, keeping the
 * first such entry, so a tick makes no string-keyed lookup for the wiring and
 * is linear in blocks and pins. Every resolved entry is checked against the
 * names it stands for; one that no longer matches falls back to a scan and has
 * the tables resolved again at the next tick.
 *
 * The value services (GetPinSignal ... GetDrValue) work without a scan too:
 * the monitor and the panel read through them. While running, the configured
 * members that wired inputs overwrite are kept in the program and put back on
 * Stop; Save writes them in place of the wired values.
 */
class FbdSimulator final : public FbdPinSignalSource {
public:
  static constexpr int kLinkBits = 64;
  static constexpr int kAqChannels = 4;

  FbdSimulator(CFBDProgram& program, FbdSimHost& host, const Clock& clock);
  FbdSimulator(const FbdSimulator&) = delete;
  FbdSimulator& operator=(const FbdSimulator&) = delete;
  ~FbdSimulator() override;

  // Switch
  /// Resets the simulated values, keeps the configured members, builds the
  /// indexes and the evaluation list, sets the first scan and arms timers 1, 2.
  void Start();
  /// Stops every timer it armed and puts the configured members back.
  void Stop();
  bool IsRunning() const noexcept { return m_bRunning; }

  // Time
  /// A frame timer fired: scan (1), time base (2), counter gate (5), PWM
  /// clocks (16, 17); false for any other id (the rule timers are the
  /// frame's: they run on after the stop).
  bool OnTimer(int id);
  void ScanTick();
  void TimerTick();
  void CounterGateTick();
  void PwmClockTick(int channel);
  /// Elapsed tenths of a second in preset units: whole minutes for time base 3
  /// (0 below 60 ticks), else seconds.
  static float TicksToUnits(int ticks, int timeBase) noexcept;

  // Indexes
  void RebuildIndexes();
  void BuildEvalRoots();
  const std::vector<int>& EvalRoots() const noexcept { return m_SimEvalRoots; }

  // Signals and values
  bool GetPinSignal(const std::string& block, int n, int digits, int* value) const override;
  int GetPinValue(const std::string& block, int n, int digits) const;
  bool IsInputPinWired(const std::string& block, int n) const;
  bool SetPinSourceValue(const std::string& block, int n, int digits, int value);
  int GetDrValue(int reg) const;

  // Shift and link
  void SimulateShiftBlock();
  void SimulateLinkBlocks();
  void ReadOperandsToLinkBits(int firstBit, int kind, int firstOperand, int count);
  void WriteLinkBitsToOperands(int firstBit, int kind, int firstOperand, int count);
  /// Link bit n (1..64): the program's link-bit table, which the I/O link
  /// tool shows and toggles; none outside the bits or without the table.
  int* LinkBit(int n) const noexcept;

  // Evaluation
  void RefreshBlockParameters(int index);
  /// The values wired parameter inputs bring, into the block's parameters
  /// (their configured values kept in the program); the monitor's pass too.
  void ResolveWiredParameters(CItemBase& b, bool scanPass = false);
  float SimAnalogValue(const std::string& name);
  float BlockValueByName(const std::string& name);

  // Data: simulation state that the program does not keep
  std::array<int, kAqChannels + 1> m_AQMode{};
  std::array<int, kAqChannels + 1> m_AQDac{};
  std::array<float, 3> m_PwmClock{};
  int m_nPwmPulsesDone = 0;
  int m_nShiftSimPos = 1;
  int m_bCounterKeep = 0;
  int m_bFirstScan = 0;
  int m_bMonitor = 0;

private:
  struct BlockRun;
  /// Names the block being refreshed or computed for as long as it lives.
  struct CurrentBlock {
    CurrentBlock(int& slot, int index) noexcept : m_slot(slot), m_saved(slot) { slot = index; }
    ~CurrentBlock() { m_slot = m_saved; }
    CurrentBlock(const CurrentBlock&) = delete;
    CurrentBlock& operator=(const CurrentBlock&) = delete;
    int& m_slot;
    int m_saved;
  };
  using PinRef = CPinRecord*;

  // Lookups
  /// Whether the resolved tables still describe the program's lists.
  bool IndexesFresh() const noexcept;
  int BlockIndex(const std::string& name) const;
  /// The block the source of input pin `pin` (its place in the pin list) names; -1 for none.
  int SourceIndex(int pin) const;
  /// The place of input n of a block in the pin list; -1 for none.
  int InputPinAt(const std::string& owner, int n) const;
  CItemBase* Block(const std::string& name) const;
  CPinRecord* InputPin(const std::string& owner, int n) const;
  CPinRecord* FirstInputPin(const std::string& owner) const;
  CPinRecord* OutputPinById(int id) const;
  CItemBase* OperandBlock(int kind, int number) const;
  int* OperandState(char letter, int number) const;

  // Values of blocks by position
  /// The value of block `index` for this tick (SimAnalogValue's work).
  float ValueAt(int index);
  /// What a wire from block `index` carries: a Q, Y, M or N its state, any
  /// other block its value (BlockValueByName's work).
  float OutputValueAt(int index);
  /// The value input pin `pin` (its place, -1 for none) brings; `unconnected` without a wire.
  int ValueOfInput(int pin, int unconnected);

  // Values of sources
  bool SourceValue(const CItemBase& src, int j, int digits, bool uncappedFilter, int* value) const;
  bool Resolve(const std::string& block, int n, int digits, int* value, bool* found, bool capFilter) const;
  bool PwmParameter(const std::string& block, int n, int* value, bool* found) const;
  int TableValue(int kind, int number) const;
  int AnalogHundredths(int channel) const;
  int VHundredths(int channel, int digits) const;
  void WriteSource(CItemBase& src, int j, int digits, int value);

  // Evaluation helpers
  int InputValue(const std::string& owner, int n, int unconnected);
  int PrevInput(const std::string& owner, int n, int unconnected) const;
  int RecordedInput(const std::string& owner, int n, int unconnected, int* prev, int prevUnconnected);
  float Compute(int index);
  int EvalGate(CItemBase& b);
  int EvalSplit(CItemBase& b);
  int EvalShift(CItemBase& b);
  int EvalTimer(CTimer& t);
  int EvalCounter(CCounter& c, BlockRun& run);
  int EvalPwm(CPWM& p);
  int EvalPulseTrain(CPWM& p);
  int EvalClock(CRTC& r);
  int EvalAnalog(CItemBase& b);
  int EvalFilter(CFilterBlock& f, BlockRun& run);
  void DrivePwmOutput(int channel, int state, bool everyBlock);
  void ArmTimer(int id, int periodMs);

  // Refresh helpers
  void RefreshTimer(CTimer& t);
  void RefreshCounter(CCounter& c);
  void RefreshAnalogOut(CItemBase& b);
  void RefreshBlock(CItemBase& b, bool scanPass);
  void SavePrevious(CItemBase& b, bool scanPass);
  bool Fetch(const std::string& name, int pin, int digits, int& recv, int lo, int hi) const;

  // Scan steps
  void PublishOutputs();
  void WireValues();
  void ResetRunValues();
  ScanInputs OutputsBefore() const;
  LocalDateTime PcTime() const;
  LocalDateTime CurrentTime() const;

  CFBDProgram& m_program;
  FbdSimHost& m_host;
  const Clock& m_clock;
  bool m_bRunning = false;
  int m_nDepth = 0;  ///< blocks being computed, one inside the other
  std::vector<int> m_SimEvalRoots;
  /// A cheap hash of a block name: its first eight characters and its length.
  struct NameHash {
    std::size_t operator()(const std::string& name) const noexcept;
  };
  std::unordered_map<std::string, int, NameHash> m_blockIndex;
  std::vector<std::vector<int>> m_inputPins;  ///< per block: its input pin by number, -1 for none
  std::vector<int> m_firstInput;              ///< per block: its first input pin, -1 for none
  std::vector<int> m_outputZero;              ///< per block: its output pin "0", -1 for none
  std::vector<int> m_sourceBlock;             ///< per pin: the block its source names, -1 for none
  std::unordered_map<int, int> m_outputById;
  std::vector<BlockRun> m_run;
  std::size_t m_indexedBlocks = 0;
  std::size_t m_indexedPins = 0;
  mutable bool m_bIndexStale = false;  ///< a lookup found an entry that no longer matches
  int m_nCurrent = -1;  ///< the block being refreshed or computed, whose own name most lookups give
};

}  // namespace qm

#endif

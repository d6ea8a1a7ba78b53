#ifndef QM_CORE_LADDER_LADLIVEVALUES_H
#define QM_CORE_LADDER_LADLIVEVALUES_H

#include <core/device/LadderLiveValuePoller.h>
#include <core/device/PublishedSnapshot.h>
#include <core/ladder/LadMonitorImage.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>

namespace qm {

class CLADProgram;

/**
 * @brief The live values of a monitored ladder program: decodes block
 *        parameters, asks the relay for the values they refer to and for the
 *        current block values, and derives cell states and state texts.
 *
 * The passes write a working image that only they touch (one pass at a time);
 * PublishCycle hands a copy to the user interface, which reads it through
 * Snapshot() or copies it into the program with ApplySnapshot(). The passes read
 * the program's grid and parameter tables, which do not change while a
 * program is monitored, and the visible rows that PrepareCycle took from the
 * program on the user interface thread.
 *
 * Every exchange goes through the program's transaction with the program as
 * the link program; a lost link (the program's m_bLinked cleared) ends a pass
 * at the next row.
 */
class LadLiveValues final : public LadderLiveValuePoller {
public:
  // Types
  /// Element type codes of the references a parameter can make.
  enum Kind : int {
    kConstant = 0,
    kNegativeConstant = -1,
    kTimer = 7,
    kCounter = 8,
    kAS = 20,
    kMD = 21,
    kPI = 22,
    kMX = 23,
    kAR = 24,
    kV = 27,
    kAnalog = 28,
    kAT = 29,
    kAQ = 30,
    kDR = 31,
    kFilter = 35,
    kNI = 38,
    kNQ = 39,
    kCV = 42,
  };

  // Constructors / Destructor
  /// Starts from the program's present monitor values (user interface thread).
  explicit LadLiveValues(CLADProgram& program);
  LadLiveValues(const LadLiveValues&) = delete;
  LadLiveValues& operator=(const LadLiveValues&) = delete;
  ~LadLiveValues() override;

  // Passes (worker thread, or the user interface thread through TryPoll...)
  /// The present value of one element, read from the relay into the working
  /// image; 0 when the exchange failed, the value read so far when the reply
  /// was unusable.
  int RequestBlockValues(int kind, int number);
  void PollBlockValues() override;
  int ReadMonitorExtras() override;
  /// Sets one cell of the working image to the state of an operand.
  void CellStateOfOperand(char prefix, char letter, int index, int row, int position);
  /// Gives the operand states of a cycle's state reads to the working image:
  /// the power flow from the cell states so far, then the cell states, state
  /// texts and the highest marker on from the new states.
  void SetOperandStates(const ElementStates& states);

  // Cycle
  /// Takes the visible rows from the program (user interface thread).
  void PrepareCycle() override;
  void PublishCycle() override;
  /// PollBlockValues and publishing on the user interface thread, unless a
  /// worker pass runs: then nothing (false), the worker publishes soon.
  bool TryPollBlockValues();

  // User interface
  /// The values of the last published cycle.
  std::shared_ptr<const LadMonitorImage> Snapshot() const;
  /// Copies the last published values into the program, which the views paint
  /// (user interface thread).
  void ApplySnapshot();
  /// A tool forced operands between two cycles: the working image takes the
  /// program's states, so that the values read before the next cycle keep
  /// them, and the program the contacts and coils they give (user interface
  /// thread). Nothing while a pass runs: it publishes what the relay holds.
  void ShowOperandStates();

private:
  // Types
  struct Coil {
    char prefix;
    char letter;
    int number;
  };
  struct Rule;

  // Methods
  bool CoilOfLine(int line, Coil& coil) const noexcept;
  int Exchange(std::string_view command, int index, std::span<std::uint8_t> reply);
  int RequestLocked(int kind, int number);
  /// The reads of one element: the transaction's result (or -1 when the number
  /// names no block), the value in the element's slot 0.
  int ReadBlockValue(char family, int number);
  int ReadTimerValues(int number);
  int ReadHoldingValue(int kind, int number);
  int ReadPwmValue(int number);
  int* BlockSlot(char family, int number) noexcept;
  int* HoldingSlot(int kind, int number) noexcept;
  void PollLocked();
  void PollCoil(const Coil& coil);
  void PollParam(std::span<const std::uint8_t> record, const std::array<int, 3>& at, int type,
                 const Rule& rule, int& slot, std::uint8_t extra = 0);
  /// A decoded parameter into its slot: a reference's present value, or the constant.
  void TakeParam(int kind, int value, const Rule& rule, int& slot);
  int ExtrasLocked();
  int ReadAnalogInputs();
  int ReadFixedHoldingValues();
  int ReadCoilValue(const Coil& coil);
  int VValue(int number) const noexcept;
  void RebuildLocked();
  /// Contact and coil cells from the operand states; edge contacts after the
  /// first column keep what the power flow gave them.
  void UpdateCellStates();
  void RebuildStateTexts();
  void UpdateHighestOnMarker();
  int OperandState(char prefix, char letter, int index) const noexcept;
  void PublishLocked();

  // Data
  CLADProgram& m_program;
  std::mutex m_workMutex;  ///< one pass at a time on the working image
  LadMonitorImage m_work;
  std::atomic<int> m_firstRow{0};
  std::atomic<int> m_lastRow{0};
  PublishedSnapshot<LadMonitorImage> m_published;
};

}  // namespace qm

#endif

#ifndef QM_CORE_PANEL_LADDER_TIMERCOUNTERSCREENS_H
#define QM_CORE_PANEL_LADDER_TIMERCOUNTERSCREENS_H

namespace qm {

class BlockRecord;
class BlockScreenWriter;

/// @brief The FUN.BLOCK screens of the timer (T) and the counter (C): mode,
///        preset and input operands, or their current and preset values.
class TimerCounterScreens final {
public:
  explicit TimerCounterScreens(BlockScreenWriter& w) noexcept : m_w(w) {}

  /// Timer n (1..31).
  void Timer(int n);
  /// Counter n (1..31).
  void Counter(int n);

private:
  void TimerResetInput(const BlockRecord& r, int mode);
  /// Modes 1..7: the direction input on row 1 and the reset input on row 3.
  void CounterInputs(const BlockRecord& r, int mode);
  void CounterIntervalLive(int n, const BlockRecord& r);
  void CounterIntervalParams(int n, const BlockRecord& r);

  BlockScreenWriter& m_w;
};

}  // namespace qm

#endif

#ifndef QM_CORE_PANEL_LADDER_CLOCKCOMPAREFILTERSCREENS_H
#define QM_CORE_PANEL_LADDER_CLOCKCOMPAREFILTERSCREENS_H

#include <cstdint>

namespace qm {

class BlockRecord;
class BlockScreenWriter;

/// @brief The FUN.BLOCK screens of the real-time clock switch (R), the analog
///        comparator (G) and the filter (F).
///
/// The clock switch shows the writer's clock in the run-time view: the
/// relay's when linked, the PC's otherwise (the caller chooses).
class ClockCompareFilterScreens final {
public:
  explicit ClockCompareFilterScreens(BlockScreenWriter& w) noexcept : m_w(w) {}

  void Clock(int n);
  void Compare(int n);
  void Filter(int n);

private:
  void ClockDays(const BlockRecord& r, int mode);
  void Weekday(int cell, std::uint8_t day);
  /// "%.2d%.2d" of two BCD bytes with a separator glyph in the middle.
  void BcdPair(int cell, std::uint8_t a, std::uint8_t b, int separator);
  void ClockNow(int mode);
  /// A comparator source: another block's value or volts with two decimals.
  void CompareSource(int cell, std::uint8_t high, std::uint8_t low);
  void CompareLive(int n);
  void FilterCode(int cell, const BlockRecord& r, int first);

  BlockScreenWriter& m_w;
};

}  // namespace qm

#endif

#ifndef QM_CORE_PANEL_LADDER_ARITHMETICBLOCKSCREENS_H
#define QM_CORE_PANEL_LADDER_ARITHMETICBLOCKSCREENS_H

#include <array>

namespace qm {

class BlockRecord;
class BlockScreenWriter;

/// @brief The FUN.BLOCK screens of the blocks that compute a signed value:
///        AS, MD, PI, MX and AR, up to four signed value fields a row (sign
///        cell in column 4) inside a narrower symbol. PI and AR show their
///        first page and mark the screen as two-page.
class ArithmeticBlockScreens final {
public:
  explicit ArithmeticBlockScreens(BlockScreenWriter& w) noexcept : m_w(w) {}

  /// AS n, or MD n with multiply (their values in the second half of the run-time records).
  void AddSubtract(int n, bool multiply);
  void Pid(int n);
  void Multiplexer(int n);
  void Ramp(int n);

private:
  /// The four run-time values shown on rows 0..3.
  template <class Values>
  void LiveRows(const Values& values, const std::array<int, 4>& slots);
  /// PI's sampling time with two decimals on row 3.
  void SamplingTime(const BlockRecord& r);
  /// PI's and MX's display format (byte 1's low nibble) in their setting cell.
  void DisplayFormat(const BlockRecord& r);

  BlockScreenWriter& m_w;
};

}  // namespace qm

#endif

#ifndef QM_CORE_PANEL_LADDER_HMILINKPWMSHIFTSCREENS_H
#define QM_CORE_PANEL_LADDER_HMILINKPWMSHIFTSCREENS_H

#include <array>
#include <cstdint>

namespace qm {

class BlockScreenWriter;
class LcdFieldWriter;

/// A PWM value code (older encoding, width 5) as its screen shows it in the
/// five cells from cell: five digits, or an operand's name with the fifth cell
/// blank (a three-character name after a blank).
void WritePwmValue(LcdFieldWriter& out, int cell, const std::array<std::uint8_t, 3>& code);

/// @brief The FUN.BLOCK screens of the HMI display block (H), the I/O link
///        (L), the PWM output (P) and the shift register (S), shown mostly by
///        their configuration.
class HmiLinkPwmShiftScreens final {
public:
  explicit HmiLinkPwmShiftScreens(BlockScreenWriter& w) noexcept : m_w(w) {}

  void Hmi(int n);
  void Link(int n);
  void Pwm(int n);
  void Shift(int n);

private:
  BlockScreenWriter& m_w;
};

}  // namespace qm

#endif

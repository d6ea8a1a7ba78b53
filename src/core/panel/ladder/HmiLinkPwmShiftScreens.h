#ifndef QM_CORE_PANEL_LADDER_HMILINKPWMSHIFTSCREENS_H
#define QM_CORE_PANEL_LADDER_HMILINKPWMSHIFTSCREENS_H

#include <array>
#include <cstdint>

namespace qm {

class BlockScreenWriter;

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
  /// A PWM value code (older encoding, width 5); a three-character text gets a leading blank.
  void PwmCode(int cell, const std::array<std::uint8_t, 3>& code);

  BlockScreenWriter& m_w;
};

}  // namespace qm

#endif

/*
 * Computes a channel's scaled value from three parallel tables and stores it with its predecessor.
 * RefreshValue relies on ScaledValue for the range check and changes the block only when a value
 * comes back.
 */
#include "CV.h"

namespace qm {

CV::CV() {
  m_nType = kType;
  m_nPinCount = 1;
}

CV::~CV() = default;

std::optional<float> CV::ScaledValue(std::span<const float> analogIn, std::span<const int> gain,
                                     std::span<const int> offset) const noexcept {
  const int n = ChannelNumber();
  const auto index = static_cast<std::size_t>(n - 1);
  // For n = 0 the index wraps to a huge value, so n is tested too; the shortest table sets the
  // limit.
  if (n < 1 || index >= analogIn.size() || index >= gain.size() || index >= offset.size())
    return std::nullopt;
  // Worked in double and narrowed once at the end: gain 10, input 2.5 and offset 3 give 28.
  return static_cast<float>(static_cast<double>(gain[index]) * analogIn[index] + offset[index]);
}

void CV::RefreshValue(std::span<const float> analogIn, std::span<const int> gain,
                      std::span<const int> offset) noexcept {
  const std::optional<float> value = ScaledValue(analogIn, gain, offset);
  if (!value) return;
  // The old value must be saved before the next line overwrites it.
  m_fPrevValue = m_fValue;
  m_fValue = *value;
}

void CV::CopyParamsTo(CV& to) const { to.m_fValue = m_fValue; }

}  // namespace qm

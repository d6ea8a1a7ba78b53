/*
 * Scales a source value linearly between two ranges and copies the block's settings.
 */
#include "CCV.h"

#include <algorithm>
#include <climits>

namespace qm {

CCV::CCV() { m_nType = kType; }

CCV::~CCV() = default;

void CCV::CopyParamsTo(CCV& to) const {
  to.m_nNumber = m_nNumber;
  to.m_nCurValue = m_nCurValue;
  to.m_nSource = m_nSource;
  to.m_nMin1 = m_nMin1;
  to.m_nMax1 = m_nMax1;
  to.m_nMin2 = m_nMin2;
  to.m_nMax2 = m_nMax2;
}

int CCV::ConvertedValue(bool enabled) const noexcept {
  if (!enabled) return 0;
  // Also keeps the divisor below from being zero: a fresh block has every range end at 0 and
  // passes its source through.
  if (m_nMin1 >= m_nMax1 || m_nMin2 >= m_nMax2) return m_nSource;
  // In floating point throughout: fields read from a file may span the whole int range.
  const double scaled = (static_cast<double>(m_nSource) - m_nMin1) *
                            (static_cast<double>(m_nMax2) - m_nMin2) /
                            (static_cast<double>(m_nMax1) - m_nMin1) +
                        m_nMin2;
  // Clamping first keeps the cast within int. With 0..10 mapped to 0..100, source 15 gives 150.
  return static_cast<int>(std::clamp(scaled, static_cast<double>(INT_MIN),
                                     static_cast<double>(INT_MAX)));
}

}  // namespace qm

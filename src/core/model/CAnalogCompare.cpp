#include "CAnalogCompare.h"

namespace qm {

CAnalogCompare::CAnalogCompare() {
  m_nType = kType;
  m_nPinCount = kPinCount;
}

CAnalogCompare::~CAnalogCompare() = default;

int CAnalogCompare::PictureMode() const noexcept {
  return m_nMode == 0 || m_nMode == 1 || m_nMode == 2 || m_nMode == 5 ? 0 : 1;
}

int CAnalogCompare::ShownMode() const noexcept { return ShownModeNumber(m_nMode, 5, 6, 8); }

int CAnalogCompare::ModeNameIdOf(int mode) noexcept {
  static constexpr int kNames[9] = {61552, 61553, 61554, 61555, 61556, 61557, 61558, 62358, 62662};
  return ModeNameIdIn(kNames, mode);
}

void CAnalogCompare::CopyParamsTo(CAnalogCompare& to) const {
  to.m_nMode = m_nMode;
  to.m_fCurAx = m_fCurAx;
  to.m_fCurAy = m_fCurAy;
  to.m_fRefValue = m_fRefValue;
  to.m_fPresetAx = m_fPresetAx;
  to.m_fPresetAy = m_fPresetAy;
  // The file stores this word: a copy or an undo that reset it would change the
  // program the user saves.
  to.m_nReserved = m_nReserved;
  to.m_nCompareNo = m_nCompareNo;
}

}  // namespace qm

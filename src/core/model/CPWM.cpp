#include "CPWM.h"

#include "CLG.h"

namespace qm {

CPWM::CPWM() { m_nType = kType; }

CPWM::~CPWM() = default;

int CPWM::PictureMode() const noexcept { return IsPulseTrain() ? 1 : 0; }

int CPWM::DecodeSourceRef(std::string_view text, int* number) noexcept {
  // The Log block reads the same texts; its family codes are these less one
  // (V 1 .. B 5), with 0 for an unknown family in both.
  const int logKind = CLG::DecodeSourceRef(text, number);
  return logKind == 0 ? kNumber : logKind + 1;
}

void CPWM::CopyParamsTo(CPWM& to) const {
  to.m_anWidth = m_anWidth;
  to.m_anPeriod = m_anPeriod;
  to.m_anWidthType = m_anWidthType;
  to.m_anPeriodType = m_anPeriodType;
  to.m_nMode = m_nMode;
  to.m_nOutput = m_nOutput;
  to.m_nPwmNo = m_nPwmNo;
}

void CPWM::CopyWorkTo(CPWM& to) const noexcept {
  to.m_nRunPeriod = m_nRunPeriod;
  to.m_nRunWidth = m_nRunWidth;
  to.m_nPrevEntry = m_nPrevEntry;
  to.m_nEntry = m_nEntry;
}

}  // namespace qm

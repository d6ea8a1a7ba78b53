#include "LadCompareElements.h"

#include "LadOperandValues.h"
#include "LadSimRecords.h"
#include "SimRecord.h"

#include <core/model/CLADProgram.h>
#include <core/model/LadRunState.h>

#include <algorithm>
#include <cstddef>

namespace qm {

namespace {

constexpr int kTargetBytes[3] = {3, 4, 9};

}  // namespace

int LadCompareElements::EvaluateComparator(int index) noexcept {
  if (index < 0 || index >= kComparators) return 0;
  const auto i = static_cast<std::size_t>(index);
  const auto record = m_cx.program.m_compareParams.Record(index + 1);
  const Param3 target = RecParam(record, kTargetBytes[0], kTargetBytes[1], kTargetBytes[2]);
  // The parameters are decoded whatever the input, so views see them.
  // Ax and Ay: source byte 7 or 8, low byte 5 or 6.
  const int x = std::clamp(m_cx.values.DecodeCompareOperand(RecByte(record, 7), RecByte(record, 5)), 0, 9999);
  const int y = std::clamp(m_cx.values.DecodeCompareOperand(RecByte(record, 8), RecByte(record, 6)), 0, 9999);
  const int d = std::max(m_cx.values.DecodeBcdParam(target, 2), 0);
  int* shown = &m_cx.program.m_runState.aComparators[i][LadRunState::kCompareAxSlot];
  shown[0] = x;
  shown[1] = y;
  shown[2] = d;
  if (m_cx.image.comparators[i].in.now == 0) return 0;
  switch (HighNibble(RecByte(record, 2))) {
    case 0: return 1;
    case 1: return y - d <= x && x <= y + d ? 1 : 0;
    case 2: return x <= y ? 1 : 0;
    case 3: return y <= x ? 1 : 0;
    case 4: return x <= d ? 1 : 0;
    case 5: return x >= d ? 1 : 0;
    case 6: return x == d ? 1 : 0;
    case 7: return x != d ? 1 : 0;
    case 8: return m_cx.values.WriteBcdParamTarget(target, 2, x);
    default: return 0;
  }
}

int LadCompareElements::EvaluateLg(int index) noexcept {
  if (index < 0 || index >= kLgCount) return 0;
  const auto i = static_cast<std::size_t>(index);
  // The value is bytes 3 to 5, where its page and the panel put it; byte 2 is no part of it.
  const Param3 param = RecParam(m_cx.program.m_lgParams.Record(index + 1), 3);
  const int value = std::clamp(m_cx.values.DecodeParam(param), 0, 32767);
  if (!m_cx.image.lg[i].in.Rose()) return 0;
  m_cx.program.m_dataRegisterValues[static_cast<std::size_t>(CLADProgram::kDrValueRecords) + i][0] = value;
  return 1;
}

}  // namespace qm

// What the panel fuzz targets share: a reader that cycles over the fuzz bytes,
// so a short input still fills every table, and the filling of a ladder
// program's parameter tables and run-time values from it.
#ifndef QM_TESTS_FUZZ_PANELFUZZINPUT_H
#define QM_TESTS_FUZZ_PANELFUZZINPUT_H

#include <core/model/CLADProgram.h>
#include <core/platform/Clock.h>

#include <cstddef>
#include <cstdint>
#include <span>

namespace qm::fuzz {

/// The PC clock of the panel targets: a fixed Monday morning.
class FixedClock final : public Clock {
public:
  LocalDateTime LocalNow() const override { return {2026, 12, 14, 9, 41, 7, 1}; }
  std::int64_t MonotonicMicros() const override { return 0; }
};

/// The input read front to back and over again, each round shifted; 0 for an empty input.
class CyclingInput {
public:
  explicit CyclingInput(std::span<const std::uint8_t> bytes) : mBytes(bytes) {}
  std::uint8_t Byte() noexcept {
    if (mBytes.empty()) return 0;
    const std::size_t round = mAt / mBytes.size();
    return static_cast<std::uint8_t>(mBytes[mAt++ % mBytes.size()] + round * 7);
  }
  int Int() noexcept {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | Byte();
    return static_cast<int>(v);
  }
  int Small(int low, int high) noexcept { return low + Byte() % (high - low + 1); }

private:
  std::span<const std::uint8_t> mBytes;
  std::size_t mAt = 0;
};

template <class Table>
void Fill(Table& table, CyclingInput& in) {
  for (auto& b : table.bytes) b = in.Byte();
}

template <class Records>
void FillValues(Records& records, CyclingInput& in) {
  for (auto& record : records) {
    for (auto& v : record) v = in.Int();
  }
}

/// Every parameter table, run-time record, coil state and data register of the
/// program, and its station number.
inline void FillPanelTables(CLADProgram& p, CyclingInput& in) {
  Fill(p.m_timerParams, in);
  Fill(p.m_counterParams, in);
  Fill(p.m_rtcParams, in);
  Fill(p.m_compareParams, in);
  Fill(p.m_filterParams, in);
  Fill(p.m_hmiParams, in);
  Fill(p.m_linkParams, in);
  Fill(p.m_pwmParams, in);
  Fill(p.m_shiftParams, in);
  Fill(p.m_asParams, in);
  Fill(p.m_mdParams, in);
  Fill(p.m_pidParams, in);
  Fill(p.m_mxParams, in);
  Fill(p.m_arParams, in);
  Fill(p.m_mvParams, in);
  Fill(p.m_cvParams, in);
  Fill(p.m_lgParams, in);
  Fill(p.m_muParams, in);
  Fill(p.m_drParams, in);
  auto& run = p.m_runState;
  FillValues(run.aTimers, in);
  FillValues(run.aCounters, in);
  FillValues(run.aComparators, in);
  FillValues(run.aPwm, in);
  FillValues(run.aAS, in);
  FillValues(run.aMD, in);
  FillValues(run.aMV, in);
  FillValues(run.aPI, in);
  FillValues(run.aMX, in);
  FillValues(run.aAR, in);
  FillValues(run.aMU, in);
  FillValues(run.aCV, in);
  for (auto& filter : run.aFilters) {
    for (auto& v : filter.anFields) v = in.Int();
  }
  run.nShiftPosition = in.Int();
  run.bShiftOutput = in.Byte() & 1;
  for (auto& c : p.m_elemStates.anC) c = in.Byte() & 1;
  FillValues(p.m_dataRegisterValues, in);
  p.m_nStationNo = in.Int();
}

}  // namespace qm::fuzz

#endif

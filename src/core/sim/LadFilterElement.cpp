/*
 * Computes a filter's new state and held value from its parameter record and the input the scan
 * stored. Evaluate decodes source and preset, mirrors them beside the value in the run state and
 * branches by mode to the moving average, the time average or the holds. Queues, counters and
 * group sums stay in the image's FilterRun between calls, so windows count calls, not elapsed
 * time.
 */
#include "LadFilterElement.h"

#include "LadOperandValues.h"
#include "LadSimRecords.h"
#include "SimRecord.h"

#include <core/model/CLADProgram.h>

#include <algorithm>
#include <cstddef>

namespace qm {

namespace {

constexpr int kFilterModeByte = 2;
constexpr int kStages = 3;

/// Appends a sample to a queue of the last five (the oldest drops out).
void Push(std::array<int, 5>& queue, int sample) noexcept {
  std::shift_left(queue.begin(), queue.end(), 1);
  queue.back() = sample;
}

int Shown(int value) noexcept { return std::clamp(value, 0, 9999); }

}  // namespace

int LadFilterElement::WindowSamples(int time, int unit) noexcept {
  // Unit 1 counts 10 ms, 2 counts 100 ms, 3 counts seconds, any other minutes. Time 50 with unit 2
  // is 5000 ms and gives 12 samples.
  const long long unitMs = unit == 1 ? 10 : unit == 2 ? 100 : unit == 3 ? 1000 : 60000;
  const long long window = static_cast<long long>(std::max(time, 0)) * unitMs;
  return window >= kScanMs ? static_cast<int>(window / kScanMs) : 1;
}

int LadFilterElement::Evaluate(int index) noexcept {
  if (index < 0 || index >= kCount) return 0;
  const auto i = static_cast<std::size_t>(index);
  const auto record = m_cx.program.m_filterParams.Record(index + 1);
  const int mode = HighNibble(RecByte(record, kFilterModeByte));
  const int low = LowNibble(RecByte(record, kFilterModeByte));
  const int source = m_cx.values.DecodeBcdParam(RecParam(record, 3), 2);
  const int time = m_cx.values.DecodeBcdParam(RecParam(record, 6), 2);
  FilterState& state = m_cx.program.m_runState.aFilters[i];
  state.anFields[1] = source;
  state.anFields[2] = time;
  int& value = state.anFields[0];
  FilterRun& run = m_cx.image.filters[i];
  if (run.in.now == 0) {
    value = 0;
    return 0;
  }
  switch (mode) {
    case 1: return ThreeStage(run, source, low, value);
    case 2:
      // On the first ON scan the sums of a window cut short by an OFF input are dropped, or they
      // would leak into the new average.
      if (!run.in.prev) {
        run.group.Clear();
        run.groupMeans.clear();
        run.samples = 0;
      }
      return TimeAverage(run, source, WindowSamples(time, low), value);
    case 3:
    case 4: {
      const bool first = run.in.prev == 0;
      // The first ON scan takes the source itself: the value was zeroed while OFF, and a minimum
      // hold would stay at 0.
      value = Shown(first ? source : mode == 3 ? std::max(value, source) : std::min(value, source));
      return 1;
    }
    default: return 1;
  }
}

int LadFilterElement::ThreeStage(FilterRun& run, int source, int stage, int& value) noexcept {
  int out = 0;
  Push(run.queues[0], source);
  run.stageMeans[0] = TrimmedMeanAccumulator::MeanOf(run.queues[0]);
  Push(run.queues[1], run.stageMeans[0]);
  if (stage == 1) out = 1;
  // Stage 2 yields a mean on every fifth call, stage 3 on every 25th; the state is 1 just when the
  // chosen stage has a new mean.
  if (++run.stage1Count > 4) {
    run.stage1Count -= 5;
    run.stageMeans[1] = TrimmedMeanAccumulator::MeanOf(run.queues[1]);
    Push(run.queues[2], run.stageMeans[1]);
    if (stage == 2) out = 1;
    if (++run.stage2Count > 4) {
      run.stage2Count -= 5;
      run.stageMeans[2] = TrimmedMeanAccumulator::MeanOf(run.queues[2]);
      if (stage == kStages) out = 1;
    }
  }
  if (out != 0 && stage >= 1 && stage <= kStages) {
    value = Shown(run.stageMeans[static_cast<std::size_t>(stage - 1)]);
  }
  return out;
}

int LadFilterElement::TimeAverage(FilterRun& run, int source, int samples, int& value) noexcept {
  run.group.Add(source);
  ++run.samples;
  if (run.group.Count() == kGroupSamples) {
    run.groupMeans.push_back(run.group.Mean());
    run.group.Clear();
  }
  if (run.samples < samples) return 0;
  // The unfinished group counts as one more mean: 2500 samples end as means of 1000, 1000 and 500.
  if (run.group.Count() > 0) run.groupMeans.push_back(run.group.Mean());
  value = Shown(run.groupMeans.size() == 1 ? run.groupMeans.front()
                                           : TrimmedMeanAccumulator::MeanOf(run.groupMeans));
  run.group.Clear();
  run.groupMeans.clear();
  run.samples = 0;
  return 1;
}

}  // namespace qm

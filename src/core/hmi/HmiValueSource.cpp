/*
 * Answers a value source's questions from what the program already holds: current values in the
 * blocks, the program's live store for AT and AQ, its simulated analog inputs, and the global
 * module clock. The methods only read, so a value is as fresh as the last write to those places.
 */
#include "HmiValueSource.h"

#include <core/model/CAnalogCompare.h>
#include <core/model/CAQ.h>
#include <core/model/CAT.h>
#include <core/model/CCounter.h>
#include <core/model/CDR.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CTimer.h>

namespace qm {

bool HmiBlockValues::OutputOn(const CItemBase& block) const { return block.m_nState != 0; }

float HmiBlockValues::TimerValue(const CTimer& timer, bool second) const {
  return second ? timer.m_fCurValue2 : timer.m_fCurValue;
}

int HmiBlockValues::CounterValue(const CCounter& counter) const { return counter.m_nCurValue; }

float HmiBlockValues::ComparatorInput(const CAnalogCompare& comparator, bool ay) const {
  return ay ? comparator.m_fCurAy : comparator.m_fCurAx;
}

// The program's store, which the simulator, the monitor and the tools write.
int HmiBlockValues::TemperatureValue(const CAT& input) const { return m_program.LiveValue(input); }

int HmiBlockValues::AnalogOutputValue(const CAQ& output) const { return m_program.LiveValue(output); }

int HmiBlockValues::RegisterValue(const CDR& reg) const { return reg.m_nCurrent; }

float HmiBlockValues::AnalogInput(int channel) const {
  const auto& inputs = m_program.m_afSimAnalog;
  // Channels count from 1, so channel 1 reads entry 0; one outside the table reads as 0.
  if (channel < 1 || channel > static_cast<int>(inputs.size())) return 0.0f;
  return inputs[static_cast<std::size_t>(channel - 1)];
}

// The clock is global and not part of m_program, so sources for different programs give the same
// time.
ModuleClock HmiBlockValues::RelayClock() const { return g_ModuleClock; }

}  // namespace qm

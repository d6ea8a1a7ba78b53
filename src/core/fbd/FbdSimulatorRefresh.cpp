// FbdSimulator: the parameter refresh before a block is computed, and the
// scan's pass over every block at the start of a tick.

#include "FbdSimulator.h"

#include "FbdSimulatorRun.h"
#include "FbdWiredParams.h"

#include <core/model/CAQ.h>
#include <core/model/CAR.h>
#include <core/model/CAS.h>
#include <core/model/CAinput.h>
#include <core/model/CAnalogCompare.h>
#include <core/model/CCV.h>
#include <core/model/CCounter.h>
#include <core/model/CDR.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CFilterBlock.h>
#include <core/model/CHSInput.h>
#include <core/model/CInput.h>
#include <core/model/CJINPUT.h>
#include <core/model/CMD.h>
#include <core/model/CMU.h>
#include <core/model/CMX.h>
#include <core/model/CNAQ.h>
#include <core/model/CPID.h>
#include <core/model/CPWM.h>
#include <core/model/CRTC.h>
#include <core/model/CTimer.h>
#include <core/model/CV.h>
#include <core/model/CX.h>
#include <core/model/CZ.h>

namespace qm {

using namespace fbdsim;

namespace {
/// The input's toggle flag (the tools set it when they switch the input).
int* ToggleFlag(CItemBase& b) noexcept {
  if (CInput* i = As<CInput>(b)) return &i->m_bForced;
  if (CX* x = As<CX>(b)) return &x->m_bForced;
  if (CZ* z = As<CZ>(b)) return &z->m_bForced;
  // Null means there is no flag to test, so SavePrevious goes on and saves the state.
  return nullptr;
}

/// What a timer's preset input holds before its source is read.
constexpr int kTimerStart = -1;

// Turns the whole number read from a wire into the timer's own unit: 250 becomes 2.5 in time base
// 0, 25.0 in base 1 and 250.0 in any other. TimeScaled goes the other way for readers of the
// timer, so the two scales must stay in step.
float ScaledPreset(int value, int timeBase) noexcept {
  if (timeBase == 0) return static_cast<float>(value / 100.0);
  if (timeBase == 1) return static_cast<float>(value / 10.0);
  return static_cast<float>(value);
}
}  // namespace

// GetPinSignal also returns true when the source gives no number, and recv then still holds what
// the caller put there. That start value is clamped too, so -1 comes out as 0. False means the
// input has no source, and recv is untouched.
bool FbdSimulator::Fetch(const std::string& name, int pin, int digits, int& recv, int lo, int hi) const {
  if (!GetPinSignal(name, pin, digits, &recv)) return false;
  recv = Clamp(recv, lo, hi);
  return true;
}

void FbdSimulator::SavePrevious(CItemBase& b, bool scanPass) {
  // The shift and link blocks have already saved the old state of an operand they wrote. Saving
  // again here would make both states equal and lose the edge, so the hold skips one scan pass and
  // is then cleared.
  if (scanPass && b.m_bHeld != 0) {
    b.m_bHeld = 0;
    return;
  }
  // A set flag is used up here. In the scan pass, and for X and Z blocks in the refresh as well,
  // the previous state is left alone.
  if (int* toggled = ToggleFlag(b); toggled != nullptr && *toggled != 0) {
    *toggled = 0;
    // The refresh of an I block saves the state all the same.
    if (scanPass || b.m_nType != CInput::kType) return;
  }
  b.m_nPrevState = b.m_nState;
}

void FbdSimulator::RefreshBlockParameters(int index) {
  auto& items = m_program.m_Blocks.m_aItems;
  // An index outside the block list is ignored. The negative test comes first because the cast
  // would turn such an index into a huge number.
  if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return;
  CItemBase& b = *items[static_cast<std::size_t>(index)];
  SavePrevious(b, false);
  RefreshBlock(b, false);
}

// Runs after ResolveWiredParameters, so a preset read from a wire reaches the run copy in the same
// refresh.
void FbdSimulator::RefreshTimer(CTimer& t) {
  t.m_fRunPreset = t.m_fPreset;
  if (t.m_nMode == 6) t.m_fRunPreset2 = t.m_fPreset2;
}

void FbdSimulator::RefreshCounter(CCounter& c) {
  if (c.m_nMode == 7) {
    c.m_fRunFixedTime = c.m_fFixedTime;
    c.m_nRunUpper = c.m_nUpper;
    c.m_nRunLower = c.m_nLower;
    return;
  }
  c.m_nRunPreset = c.m_nPreset;
}

// Reads the wired inputs into the block's parameters before RefreshBlock copies those to the run
// members. An input without a source is not written, so its parameter keeps the value it had.
void FbdSimulator::ResolveWiredParameters(CItemBase& b, bool scanPass) {
  const std::string& name = b.m_strName;
  FbdConfiguredMembers& kept = m_program.m_configured;
  int v = -1;
  // Timers, comparators and filters start each input afresh: a source that
  // gives no number leaves that input's start, not the input before it.
  const auto fresh = [&](int pin, int start) {
    v = start;
    return Fetch(name, pin, 4, v, 0, 9999);
  };
  switch (b.m_nType) {
  case 20:
    if (CTimer* t = As<CTimer>(b)) {
      // A wired source that gives no number leaves the start of -1, which Fetch clamps to 0, so
      // the preset becomes 0.
      if (fresh(t->PresetPin(), kTimerStart)) {
        kept.Write<&CTimer::m_fPreset>(*t, ScaledPreset(v, t->m_nTimeBase));
      }
      if (t->m_nMode == 6 && fresh(t->PresetPin(true), kTimerStart)) {
        kept.Write<&CTimer::m_fPreset2>(*t, ScaledPreset(v, t->m_nTimeBase2));
      }
    }
    break;
  case 21:
    if (CCounter* c = As<CCounter>(b)) {
      // Mode 9 reads these three inputs in the scan pass but takes input 4 as its preset in the
      // other refresh. The inputs share v without a restart, so their order counts: a source that
      // gives no number passes on the number fetched before it, cut to the new range.
      if (c->m_nMode == 7 || (scanPass && c->m_nMode == 9)) {
        if (Fetch(name, 3, 4, v, 0, 9999)) kept.Write<&CCounter::m_fFixedTime>(*c, static_cast<float>(v / 100.0));
        if (Fetch(name, 4, 6, v, 0, 999999)) kept.Write<&CCounter::m_nUpper>(*c, v);
        if (Fetch(name, 5, 6, v, 0, 999999)) kept.Write<&CCounter::m_nLower>(*c, v);
      } else if (Fetch(name, 4, 6, v, 0, 999999)) {
        kept.Write<&CCounter::m_nPreset>(*c, v);
      }
    }
    break;
  case 23:
    // Mode 8 is left out of the scan pass, where RefreshBlock copies its input 2 to the source of
    // input 3 instead.
    if (CAnalogCompare* c = As<CAnalogCompare>(b); c != nullptr && !(scanPass && c->m_nMode == 8)) {
      // Modes 0 to 2 take a second value on input 3, which moves the reference to input 4.
      const bool band = c->m_nMode >= 0 && c->m_nMode <= 2;
      if (fresh(band ? 4 : 3, 0)) {
        kept.Write<&CAnalogCompare::m_fRefValue>(*c, static_cast<float>(v / 100.0));
      }
      if (fresh(2, 0)) c->m_fCurAx = static_cast<float>(v / 100.0);
      if (band && fresh(3, 0)) c->m_fCurAy = static_cast<float>(v / 100.0);
    }
    break;
  case 39:
    // The wiring test is needed because GetPinValue answers -1 for an unwired input too, which
    // would overwrite the preset. Nothing is clamped here, so negative register values pass.
    if (CDR* d = As<CDR>(b); d != nullptr && IsInputPinWired(name, 2)) {
      kept.Write<&CDR::m_nPreset>(*d, GetPinValue(name, 2, 6));
    }
    break;
  case 59:
    if (CFilterBlock* f = As<CFilterBlock>(b); f != nullptr && !scanPass) {
      if (fresh(2, 0)) kept.Write<&CFilterBlock::m_nPreset>(*f, v);
      if (f->m_nMode == 2 && fresh(3, 0)) kept.Write<&CFilterBlock::m_nSampleTime>(*f, v);
    }
    break;
  default:
    // The six-digit inputs of AS, MD, PID, MX, AR and CV, with their ranges;
    // one receiving int for them all, as the relay keeps it.
    v = 0;
    for (const FbdWiredParam& row : FbdWiredParams::All()) {
      if (row.type != b.m_nType || !row.member.is(b)) continue;
      if (GetPinSignal(name, row.pin, 6, &v)) {
        FbdWiredParams::Apply(b, row.pin, v, &kept);
      }
    }
    break;
  }
}

void FbdSimulator::RefreshAnalogOut(CItemBase& b) {
  const int n = b.ChannelNumber();
  int v = 0;
  if (CAQ* aq = As<CAQ>(b)) {
    // A channel outside 1..kAqChannels counts as mode 0 and so gets the voltage limit.
    const int mode = n >= 1 && n <= kAqChannels ? m_AQMode[static_cast<std::size_t>(n)] : 0;
    // A current output (modes 1 and 3) goes up to 500, a voltage one to 1000.
    if (GetPinSignal(b.m_strName, 1, 6, &v)) {
      m_program.m_configured.Write<&CAQ::m_nPreset>(*aq, std::min(v, mode == 1 || mode == 3 ? 500 : 1000));
    }
    aq->m_nOutput = aq->m_nPreset;
    // The wired value was capped from above only, so a negative one is cut here; the preset itself
    // keeps it.
    if (aq->m_nOutput < 0) aq->m_nOutput = 0;
    if (int* store = m_program.LiveValueOf(b)) *store = aq->m_nOutput;
    // Multiplying before the integer division keeps the resolution: 1000 gives 4095 and 500 gives
    // 2047, the fraction being dropped.
    if (n >= 1 && n <= kAqChannels) m_AQDac[static_cast<std::size_t>(n)] = aq->m_nOutput * 4095 / 1000;
  } else if (CNAQ* nq = As<CNAQ>(b)) {
    if (GetPinSignal(b.m_strName, 1, 6, &v)) m_program.m_configured.Write<&CNAQ::m_nPreset>(*nq, v);
    nq->m_nOutput = nq->m_nPreset;
    if (nq->m_nOutput < 0) nq->m_nOutput = 0;
    // Published where the diagram and the blocks it feeds read it.
    if (int* store = m_program.LiveValueOf(b)) *store = nq->m_nOutput;
  }
}

// The wired values must be resolved first, because the cases below copy the parameters to the run
// members.
void FbdSimulator::RefreshBlock(CItemBase& b, bool scanPass) {
  const std::string& name = b.m_strName;
  ResolveWiredParameters(b, scanPass);
  switch (b.m_nType) {
  case 3:
    if (CAinput* a = As<CAinput>(b)) {
      // The value the analog tools set for the channel, latched for the tick.
      const int x = name.empty() ? 0 : name.back() - '0';
      a->m_fPrevValue = a->m_fValue;
      if (x >= 1 && x <= CFBDProgram::kAnalogChannels) a->m_fValue = m_program.m_afSimAnalog[static_cast<std::size_t>(x - 1)];
    }
    break;
  case 4:
    if (CHSInput* h = As<CHSInput>(b)) h->m_nSimValue = h->m_nSetValue;
    break;
  case 8:
    // The scan pass alone may do this: M32 flips at each call, so a second flip in the refresh
    // before computing would undo the first.
    if (!scanPass) break;
    if (const int m = NameNumber(name, 10); m == 31 && m_bFirstScan != 0) b.m_nState = 1;
    else if (m == 32) b.m_nState = 1 - b.m_nState;
    break;
  case 11:
    if (CPWM* p = As<CPWM>(b)) {
      int a = GetPinValue(name, 5, 6);
      int period = GetPinValue(name, 6, 6);
      const bool modulation = p->m_nMode == 1 || p->m_nMode == 3;
      a = Clamp(a, 0, 32767);
      // A missing source arrives as -1 and ends up as width 0 and period 1, so the period is at
      // least 1.
      period = Clamp(period, 1, modulation ? 32767 : 1000);
      p->m_nRunPeriod = period;
      p->m_nRunWidth = a;
      p->m_nPrevEntry = p->m_nEntry;
    }
    break;
  case 20:
    if (CTimer* t = As<CTimer>(b)) RefreshTimer(*t);
    break;
  case 21:
    if (CCounter* c = As<CCounter>(b)) RefreshCounter(*c);
    break;
  case 22:
    if (CRTC* r = As<CRTC>(b)) {
      if (r->m_nMode == 2) {
        r->m_strRunOnYear = r->m_strOnYear;
        r->m_strRunOffYear = r->m_strOffYear;
        r->m_nRunOnMonth = r->m_nOnMonth;
        r->m_nRunOnDay = r->m_nOnDay;
        r->m_nRunOffMonth = r->m_nOffMonth;
        r->m_nRunOffDay = r->m_nOffDay;
      } else {
        r->m_nRunOnWeekday = r->m_nOnWeekday;
        r->m_nRunOffWeekday = r->m_nOffWeekday;
        r->m_nRunOnHour = r->m_nOnHour;
        r->m_nRunOnMinute = r->m_nOnMinute;
        r->m_nRunOffHour = r->m_nOffHour;
        r->m_nRunOffMinute = r->m_nOffMinute;
      }
    }
    break;
  case 23:
    if (CAnalogCompare* c = As<CAnalogCompare>(b)) {
      if (scanPass && c->m_nMode == 8) {
        // Input 2 is copied back into whatever block feeds input 3, or 0 if input 2 has no number.
        // A later refresh outside the scan pass reads it from there as the reference.
        int x = 0;
        if (!GetPinSignal(name, 2, 4, &x)) x = 0;
        SetPinSourceValue(name, 3, 4, x);
      }
      c->m_fRunRef = c->m_fRefValue;
    }
    break;
  case 33:
    if (CV* vb = As<CV>(b)) vb->m_fPrevValue = vb->m_fValue;
    break;
  case 38:
  case 63:
    RefreshAnalogOut(b);
    break;
  case 57:
    if (CMU* u = As<CMU>(b)) {
      // A nonzero m_nAddrDr makes the address indirect: it is the current value of that register
      // instead of the fixed m_nAddress.
      u->m_nCurAddress = u->m_nAddrDr != 0 ? GetDrValue(u->m_nAddrDr) : u->m_nAddress;
      u->m_nCurData = GetDrValue(u->m_nDataDr);
    }
    break;
  case 59:
    if (CFilterBlock* f = As<CFilterBlock>(b); f != nullptr && !scanPass) f->m_nInput = f->m_nPreset;
    break;
  default: break;
  }
}

}  // namespace qm

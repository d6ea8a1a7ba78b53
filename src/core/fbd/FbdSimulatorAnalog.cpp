// FbdSimulator: the clock block and the analog and arithmetic blocks.

#include "FbdSimulator.h"

#include "FbdSimulatorRun.h"

#include <core/model/CAR.h>
#include <core/model/CAS.h>
#include <core/model/CAnalogCompare.h>
#include <core/model/CCV.h>
#include <core/model/CDR.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CFilterBlock.h>
#include <core/model/CMD.h>
#include <core/model/CMX.h>
#include <core/model/CPID.h>
#include <core/model/CRTC.h>
#include <core/platform/Clock.h>
#include <core/sim/LadClockElements.h>
#include <core/sim/TrimmedMeanAccumulator.h>

#include <charconv>
#include <climits>
#include <cmath>

namespace qm {

using namespace fbdsim;

namespace {
// Passed to RecordedInput as the value for an unconnected pin, this asks for the pin's own stored
// previous state instead of a fixed one. With no pin at all the marker would come back itself, and
// RecordedInput turns it into 0.
constexpr int kFromPin = INT_MIN;
constexpr double kEpsilon = 0.00001;
constexpr int kShortMin = -32768;
constexpr int kShortMax = 32767;
constexpr std::size_t kChunk = 1000;

// Gives 0 for text that does not start with a number and holds the rest to 0..99. DateInterval
// reads 0 in both years as "every year", so unreadable years end up there too.
int YearOf(const std::string& text) noexcept {
  int v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  return ec == std::errc() ? std::clamp(v, 0, 99) : 0;
}

// With on before off, the window lies inside one day and repeats on each day of the weekday range;
// equal weekdays stand for every day. With on after off, it runs past midnight into the next day.
// The off minute is outside the window, and equal times give an empty one.
bool DailyWindow(const CRTC& r, const LocalDateTime& now) noexcept {
  const int wd = now.weekday;
  const int t = now.hour * 60 + now.minute;
  const int on = r.m_nRunOnHour * 60 + r.m_nRunOnMinute;
  const int off = r.m_nRunOffHour * 60 + r.m_nRunOffMinute;
  const int d1 = r.m_nRunOnWeekday;
  const int d2 = r.m_nRunOffWeekday;
  if (on < off) {
    if (t < on || t >= off) return false;
    // A range with d1 above d2 wraps round the end of the week: 5 to 1 takes in 5, 6, 0 and 1.
    return (d1 < d2 && d1 <= wd && wd <= d2) || d1 == d2 || (d1 > d2 && (wd >= d1 || wd <= d2));
  }
  if (on == off) return false;
  if (d1 >= d2) return t >= on || t < off;
  // The night begun on the last day ends on the day after it. For days 1 to 5, 22:00 to 06:00, dn
  // is 6: day 1 counts from 22:00 only, day 6 until 06:00 only, and the days between on both
  // sides.
  const int dn = (d2 + 1) % 7;
  return (wd == d1 && t >= on) || (d1 < wd && wd <= d2 && (t >= on || t < off)) || (wd == dn && t < off);
}

// One unbroken window per week, compared in minutes since the start of weekday 0. Day 1 at 08:00
// is 1920 and day 3 at 17:00 is 5340, so the whole of day 2 lies inside.
bool WeeklyInterval(const CRTC& r, const LocalDateTime& now) noexcept {
  const int d1 = r.m_nRunOnWeekday;
  const int d2 = r.m_nRunOffWeekday;
  const int nowm = now.hour * 60 + now.minute;
  const int onm = r.m_nRunOnHour * 60 + r.m_nRunOnMinute;
  const int offm = r.m_nRunOffHour * 60 + r.m_nRunOffMinute;
  const long long tn = now.weekday * 1440LL + nowm;
  const long long ton = d1 * 1440LL + onm;
  const long long toff = d2 * 1440LL + offm;
  if (d1 < d2) return ton <= tn && tn < toff;
  if (d1 > d2) return tn >= ton || tn < toff;
  if (onm <= offm) return now.weekday == d1 && onm <= nowm && nowm < offm;
  // Off earlier than on within the same day leaves the block on all week except for the gap
  // between the two times.
  return !(now.weekday == d1 && offm <= nowm && nowm < onm);
}

// Dates are compared as the number yymmdd, so 15 March of year 24 is 240315 and plain integer
// order is date order. The off date itself is outside the window.
bool DateInterval(const CRTC& r, const LocalDateTime& now) noexcept {
  const long long yOn = YearOf(r.m_strRunOnYear);
  const long long yOff = YearOf(r.m_strRunOffYear);
  long long dOn = yOn * 10000 + r.m_nRunOnMonth * 100LL + r.m_nRunOnDay;
  long long dOff = yOff * 10000 + r.m_nRunOffMonth * 100LL + r.m_nRunOffDay;
  const long long yy = now.year % 100;
  const long long today = yy * 10000 + now.month * 100 + now.day;
  if (yOn == 0 && yOff == 0) {
    if (dOn == dOff) return false;
    // Every year: a window across the new year runs to the end of this year.
    const long long offYear = dOn < dOff ? yy : yy + 1;
    dOn += yy * 10000;
    dOff += offYear * 10000;
    return dOn <= today && today < dOff;
  }
  if (dOn < dOff) return dOn <= today && today < dOff;
  if (dOn == dOff) return false;
  // Here the on date comes after the off date, so the block is on except from the off date up to
  // the day before the on date.
  return today < dOff || today >= dOn;
}

// True during a single second of the week. m_nRunOffMinute supplies the seconds of the set time
// here.
bool WeeklySecond(const CRTC& r, const LocalDateTime& now) noexcept {
  const long long t = now.weekday * 86400LL + now.hour * 3600LL + now.minute * 60LL + now.second;
  const long long set = r.m_nRunOnWeekday * 86400LL + r.m_nRunOnHour * 3600LL + r.m_nRunOnMinute * 60LL + r.m_nRunOffMinute;
  return t == set;
}

// Stores the result held to 16 signed bits and returns 1 when it had to be cut, which becomes the
// block's output. 32760 + 10 stores 32767 and returns 1; a result in range returns 0.
int Bounded(long long r, int* result) noexcept {
  if (r < kShortMin || r > kShortMax) {
    *result = r < kShortMin ? kShortMin : kShortMax;
    return 1;
  }
  *result = static_cast<int>(r);
  return 0;
}

int MeanOf(const std::vector<int>& v) noexcept { return TrimmedMeanAccumulator::MeanOf(v); }

// Drops from the front, so the window holds the newest kWindow values in order of arrival.
void PushLast(std::vector<int>& v, int x) {
  v.push_back(x);
  if (v.size() > CFilterBlock::kWindow) v.erase(v.begin(), v.end() - CFilterBlock::kWindow);
}
}  // namespace

// The enable on pin 1 gates every mode, and an unconnected enable reads as 0, so such a clock
// stays off.
int FbdSimulator::EvalClock(CRTC& r) {
  if (InputValue(r.m_strName, 1, 0) == 0) return 0;
  switch (r.m_nMode) {
  case 4: return 1;
  case 0: return DailyWindow(r, PcTime()) ? 1 : 0;
  case 1: return WeeklyInterval(r, CurrentTime()) ? 1 : 0;
  case 2: return DateInterval(r, CurrentTime()) ? 1 : 0;
  case 3: return WeeklySecond(r, CurrentTime()) ? 1 : 0;
  case 5: {
    const LocalDateTime now = CurrentTime();
    LadClockElements::SunPlace place;
    // Mode 5 reuses the weekly and date members as a place on earth: m_nOffWeekday is the
    // longitude, m_nOffHour the latitude and m_nOffMonth the minute offset. A 0 in m_nOffDay or
    // m_nOffMinute makes the matching value negative.
    place.west = r.m_nOnWeekday == 1;
    place.longitude = std::clamp(r.m_nOffWeekday, 0, 180);
    place.latitude = std::clamp(r.m_nOffDay == 0 ? -r.m_nOffHour : r.m_nOffHour, -90, 90);
    place.offsetMinutes = std::clamp(r.m_nOffMinute == 0 ? -r.m_nOffMonth : r.m_nOffMonth, -59, 59);
    const int dst = m_program.m_nDstMode;
    // Modes 1 to 3 select rule 0 to 2 of the table; the range test comes first, so another mode
    // never indexes it.
    const bool summer = dst >= 1 && dst <= 3 &&
                        LadClockElements::InSummerTime(m_program.m_anDstRules[static_cast<std::size_t>(dst - 1)], now);
    const auto sun = LadClockElements::SunTimesAt(place, now.month, now.day, summer);
    // Hours and minutes are packed as hhmm, 06:30 giving 630, so the sun times must come in the
    // same form for the comparison to hold.
    const int t = now.hour * 100 + now.minute;
    return sun.sunrise <= t && t < sun.sunset ? 1 : 0;
  }
  default: return 0;
  }
}

// Each branch returns the block's output and leaves its number in a member of the block. The
// return value alone is therefore not the analog result.
int FbdSimulator::EvalAnalog(CItemBase& b) {
  const std::string& name = b.m_strName;
  if (CAnalogCompare* c = As<CAnalogCompare>(b)) {
    const int en = InputValue(name, 1, 0);
    const CPinRecord* pinAx = InputPin(name, 2);
    // An unconnected pin takes the preset over into m_fCurAx, while a connected one leaves the
    // member as it is. This comes before the enable test, so the operands are also updated while
    // the block is disabled.
    const double ax = pinAx != nullptr && pinAx->m_bConnected != 0 ? c->m_fCurAx : (c->m_fCurAx = c->m_fPresetAx);
    double ay = 0;
    if (c->m_nMode >= 0 && c->m_nMode <= 2) {
      const CPinRecord* pinAy = InputPin(name, 3);
      ay = pinAy != nullptr && pinAy->m_bConnected != 0 ? c->m_fCurAy : (c->m_fCurAy = c->m_fPresetAy);
    }
    if (en == 0) return 0;
    // The epsilon widens the inclusive limits so that rounding cannot turn an equal pair into a
    // miss. Mode 0 with ay 5 and ref 2 accepts ax from 3 to 7. Modes 3 to 7 leave ay out and
    // compare ax with the reference only.
    const double ref = c->m_fRunRef;
    switch (c->m_nMode) {
    case 0: return ay - ref - kEpsilon <= ax && ax <= ay + ref + kEpsilon ? 1 : 0;
    case 1: return ax <= ay + kEpsilon ? 1 : 0;
    case 2: return ax >= ay - kEpsilon ? 1 : 0;
    case 3: return ax <= ref + kEpsilon ? 1 : 0;
    case 4: return ax >= ref - kEpsilon ? 1 : 0;
    case 5: return -ref - kEpsilon <= ax && ax <= ref + kEpsilon ? 1 : 0;
    case 6: return ref - kEpsilon < ax && ax < ref + kEpsilon ? 1 : 0;
    case 7: return ax < ref - kEpsilon || ax > ref + kEpsilon ? 1 : 0;
    default: return 0;
    }
  }
  if (CDR* d = As<CDR>(b)) {
    if (InputValue(name, 1, 0) == 0) {
      // A disabled block with a register above 200 shows the stored register, number 201 being
      // index 200. Lower registers keep the m_nCurrent they had.
      if (d->m_nRegister > 200 && static_cast<std::size_t>(d->m_nRegister) <= m_program.m_elemStates.anDR.size()) {
        d->m_nCurrent = m_program.m_elemStates.anDR[static_cast<std::size_t>(d->m_nRegister - 1)];
      }
      return 0;
    }
    int x = d->m_nPreset;
    // m_nDrSigned picks the 16-bit range, 0 for unsigned and 1 for signed; with another value the
    // preset passes unclamped.
    if (m_program.m_nDrSigned == 0) x = Clamp(x, 0, 65535);
    else if (m_program.m_nDrSigned == 1) x = Clamp(x, kShortMin, kShortMax);
    d->m_nCurrent = x;
    return 1;
  }
  if (CAS* a = As<CAS>(b)) {
    if (InputValue(name, 1, 0) == 0) return 0;
    return Bounded(static_cast<long long>(a->m_nV1) + a->m_nV2 - a->m_nV3, &a->m_nCurValue);
  }
  if (CMD* m = As<CMD>(b)) {
    if (InputValue(name, 1, 0) == 0) return 0;
    // A zero divisor raises the output and leaves m_nCurValue untouched, and the division below is
    // not reached.
    if (m->m_nV3 == 0) return 1;
    // Multiplying first in 64 bits keeps the precision and cannot overflow: 7 * 3 / 2 gives 10,
    // where dividing first would give 7 or less.
    return Bounded(static_cast<long long>(m->m_nV1) * m->m_nV2 / m->m_nV3, &m->m_nCurValue);
  }
  if (CMX* m = As<CMX>(b)) {
    const int en = InputValue(name, 1, 0);
    const bool s1 = InputValue(name, 2, 0) != 0;
    const bool s2 = InputValue(name, 3, 0) != 0;
    if (en == 0) m->m_nCurValue = 0;
    else m->m_nCurValue = s1 ? (s2 ? m->m_nV3 : m->m_nV2) : (s2 ? m->m_nV1 : m->m_nV0);
    return en;
  }
  if (CCV* c = As<CCV>(b)) {
    const int en = InputValue(name, 1, 0);
    c->m_nCurValue = c->ConvertedValue(en != 0);
    return en;
  }
  if (CPID* p = As<CPID>(b)) {
    int prev = 0;
    const int en = RecordedInput(name, 1, 0, &prev, kFromPin);
    int signal = 0;
    p->Simulate(m_clock, en, prev, signal);
    return signal;
  }
  if (CAR* a = As<CAR>(b)) {
    int pr1 = 0, pr3 = 0;
    // All three inputs are recorded whatever the enable says, so the pins' states stay up to date
    // for the edges passed to Simulate.
    const int en = RecordedInput(name, 1, 0, &pr1, kFromPin);
    const int sel = RecordedInput(name, 2, 0, nullptr, 0);
    const int st = RecordedInput(name, 3, 0, &pr3, kFromPin);
    a->Simulate(m_clock, en, sel, st, pr1, pr3);
    return a->m_nState;
  }
  return 0;
}

// Returns 1 when m_nCurValue has been brought up to date in this call, except that an unknown mode
// returns 1 without touching it. A disabled block keeps its last value and returns 0.
int FbdSimulator::EvalFilter(CFilterBlock& f, BlockRun& run) {
  const std::string& name = f.m_strName;
  const CPinRecord* pin = InputPin(name, 1);
  int en = 0, prev = 0;
  if (pin != nullptr && pin->m_bConnected != 0) en = RecordedInput(name, 1, 0, &prev, kFromPin);
  if (en == 0) return 0;
  const int x = f.m_nInput;
  const bool rose = prev == 0;
  switch (f.m_nMode) {
  // Three averaging stages in a chain: the first runs on each call, the second on every 5th and
  // the third on every 25th. m_nSamples only chooses which stage is delivered; the others go on
  // filling.
  case 1: {
    int value = 0;
    PushLast(f.m_aWindow1, x);
    f.m_nStage1Result = MeanOf(f.m_aWindow1);
    PushLast(f.m_aWindow2, f.m_nStage1Result);
    ++f.m_nStage1Count;
    if (f.m_nSamples == 1) value = 1;
    if (f.m_nStage1Count >= 5) {
      f.m_nStage1Count %= 5;
      f.m_nStage2Result = MeanOf(f.m_aWindow2);
      PushLast(f.m_aWindow3, f.m_nStage2Result);
      ++f.m_nStage2Count;
      if (f.m_nSamples == 2) value = 1;
      if (f.m_nStage2Count >= 5) {
        f.m_nStage2Count %= 5;
        f.m_nStage3Result = MeanOf(f.m_aWindow3);
        if (f.m_nSamples == 3) value = 1;
      }
    }
    if (value != 0) f.m_nCurValue = f.m_nSamples == 1 ? f.m_nStage1Result : (f.m_nSamples == 2 ? f.m_nStage2Result : f.m_nStage3Result);
    return value;
  }
  case 2: {
    long long unit = 60000;
    switch (f.m_nTimeBase) {
    case 1: unit = 10; break;
    case 2: unit = 100; break;
    case 3: unit = 1000; break;
    default: break;
    }
    const long long window = std::max(0, f.m_nSampleTime) * unit;
    // One sample stands for 400 ms. A sample time of 5 with time base 3 is 5000 ms and needs 12
    // samples; anything under 400 ms takes one.
    const auto n = static_cast<std::size_t>(window < 400 ? 1 : window / 400);
    // A fresh enable drops a half-filled window, so samples from before the pause do not mix with
    // new ones.
    if (rose) run.samples.clear();
    run.samples.push_back(x);
    if (run.samples.size() < n) return 0;
    if (n <= kChunk) {
      f.m_nCurValue = MeanOf(run.samples);
    } else {
      // Long windows average the means of chunks of 1000; an empty remainder adds none.
      std::vector<int> means;
      // 2500 samples give chunks of 1000, 1000 and 500, and each chunk's mean then counts as one
      // value whatever its size.
      for (std::size_t i = 0; i < run.samples.size(); i += kChunk) {
        const std::size_t end = std::min(run.samples.size(), i + kChunk);
        means.push_back(TrimmedMeanAccumulator::MeanOf(std::span<const int>(run.samples.data() + i, end - i)));
      }
      f.m_nCurValue = MeanOf(means);
    }
    run.samples.clear();
    return 1;
  }
  case 3:
    // The rising edge starts the maximum again from the present input; without it the peak of an
    // earlier run would stay.
    if (rose || x > f.m_nCurValue) f.m_nCurValue = x;
    return 1;
  case 4:
    if (rose || x < f.m_nCurValue) f.m_nCurValue = x;
    return 1;
  default: return 1;
  }
}

}  // namespace qm

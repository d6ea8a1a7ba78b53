/*
 * Provides the separate steps of a ladder scan, which work on the program's tables and the
 * simulator image and keep no state of their own. Contact states are read from the operands, the
 * power flow turns them into pairs, and the coil column takes the last pair of each line to update
 * operands and elements. Coils run from the top line down, so an element evaluated lower in the
 * grid can already see results written above it. A contact shows those results once the cell
 * states are evaluated again.
 */
#include "LadScan.h"

#include "LadElementEvaluator.h"
#include "LadPowerFlow.h"
#include "LadOperandValues.h"
#include "LadSimRecords.h"
#include "SimRecord.h"
#include "SimRegisters.h"

#include <core/model/CLADProgram.h>
#include <core/model/Digits.h>
#include <core/model/ElementTypes.h>

#include <algorithm>
#include <cstddef>
#include <span>
#include <utility>

namespace qm {

namespace {

constexpr std::uint8_t kHLine = '-';
constexpr char kScanRisingEdge = 'D';
constexpr char kScanFallingEdge = 'd';
constexpr int kScanOn = 1;

std::size_t At(int i) noexcept { return static_cast<std::size_t>(i); }

// Both a space and a zero byte count as an empty cell.
bool IsBlank(std::uint8_t b) noexcept { return b == ' ' || b == 0; }

/// The entry of a family array at an element index (number - 1); none outside it.
template <class Array>
auto* Slot(Array& a, int index) noexcept {
  // The sign is tested before the conversion to an unsigned type, so the index -1 of an unreadable
  // number gives a null pointer.
  return index >= 0 && At(index) < a.size() ? &a[At(index)] : nullptr;
}

}  // namespace

// --- grid reading --------------------------------------------------------------------

int LadScan::Lines() const noexcept { return LadPowerFlow::Lines(m_cx.program); }

// The last cell of a line holds the coil, so its column index equals the number of contacts.
int LadScan::Contacts() const noexcept { return m_cx.program.CellsPerLine() - 1; }

std::uint8_t LadScan::Byte(int line, int offset) const noexcept {
  return m_cx.program.m_grid[At(line * m_cx.program.m_bytesPerLine + offset)];
}

char LadScan::Letter(int line, int column) const noexcept {
  return static_cast<char>(Byte(line, column * kCellBytes));
}

int LadScan::NumberIndex(int line, int offset) const noexcept {
  const int high = HexDigitValue(static_cast<char>(Byte(line, offset)));
  const int low = HexDigitValue(static_cast<char>(Byte(line, offset + 1)));
  // The digits 0A give 0 * 16 + 10 - 1 = 9. The number 00 gives -1, the same as unreadable digits,
  // so both fall outside every family.
  return high < 0 || low < 0 ? -1 : high * 16 + low - 1;
}

// A coil cell holds prefix, letter and two digits, while a contact cell starts with its letter and
// has its digits one byte earlier.
LadScan::Coil LadScan::CoilOf(int line) const noexcept {
  const int column = Contacts();
  return {static_cast<char>(Byte(line, column * kCellBytes)), static_cast<char>(Byte(line, column * kCellBytes + 1)),
          NumberIndex(line, column * kCellBytes + 2)};
}

// --- cell states ---------------------------------------------------------------------

int LadScan::ContactState(int line, int column) const noexcept {
  const char letter = Letter(line, column);
  const int index = NumberIndex(line, column * kCellBytes + 1);
  const ElementStates& s = m_cx.program.m_elemStates;
  const auto familyState = [&](const auto& states, bool inverse) {
    // A number outside the family reads as off, so its inverted contact conducts.
    const int on = index >= 0 && At(index) < states.size() && states[At(index)] != 0 ? 1 : 0;
    return inverse ? 1 - on : on;
  };
  switch (letter) {
    case 'S': return familyState(s.anS, false);
    case 's': return familyState(s.anS, true);
    case 'U': return familyState(s.anMU, false);
    case 'u': return familyState(s.anMU, true);
    // The letter is passed on unchanged, upper or lower case, and the operand lookup settles its
    // meaning.
    default: return m_cx.values.GetOperandState(letter, index);
  }
}

// The letters G, R, S and V each serve more than one family, so the prefix has to decide between
// them. A number outside its family gives 0.
int LadScan::CoilState(const Coil& coil) const noexcept {
  const ElementStates& s = m_cx.program.m_elemStates;
  const LadSimImage& image = m_cx.image;
  const auto state = [&](const auto& states) {
    return coil.index >= 0 && At(coil.index) < states.size() && states[At(coil.index)] != 0 ? 1 : 0;
  };
  switch (coil.letter) {
    case 'Q': return state(s.anQ);
    case 'Y': return state(s.anY);
    case 'M': return state(s.anM);
    case 'N': return state(s.anN);
    case 'K': return state(s.anK);
    case 'T': return state(s.anT);
    case 'C': return state(s.anC);
    case 'H': return state(s.anH);
    case 'L': return state(s.anL);
    case 'P': return state(s.anP);
    case 'F': return state(s.anF);
    case 'I': return state(s.anPI);
    case 'D': return state(s.anMD);
    case 'X': return state(s.anMX);
    case 'U': return state(s.anMU);
    case 'G': return coil.prefix == 'L' ? state(image.lgStates) : state(s.anG);
    case 'R': return coil.prefix == 'A' ? state(s.anAR) : coil.prefix == 'D' ? state(s.anDR) : state(s.anR);
    // The shift register is a single element, so its coil number is not looked at.
    case 'S': return coil.prefix == 'A' ? state(s.anS) : image.shift.in.now;
    case 'V': return coil.prefix == 'C' ? state(s.anCV) : state(image.mvStates);
    default: return 0;
  }
}

void LadScan::EvaluateCellStates(int /*phase*/) noexcept {
  const int lines = Lines();
  const int contacts = Contacts();
  for (int line = 0; line < lines; ++line) {
    auto& states = m_cx.program.m_cellState[At(line)];
    for (int column = 0; column < contacts; ++column) {
      const std::uint8_t letter = Byte(line, column * kCellBytes);
      int& state = states[At(column)];
      if (letter == kHLine) {
        state = 1;
      } else if (IsBlank(letter)) {
        state = 0;
      } else if (letter == kScanRisingEdge || letter == kScanFallingEdge) {
        // The power flow decides edges; column 1 has no power change to see.
        if (column == 0) state = 0;
      } else {
        state = ContactState(line, column);
      }
    }
    const Coil coil = CoilOf(line);
    // The coil cell shows the state of its element, not the power arriving at it, so a set coil
    // stays lit after its input has gone.
    states[At(contacts)] = IsBlank(static_cast<std::uint8_t>(coil.letter)) ? 0 : CoilState(coil);
  }
  RebuildStateTexts();
}

void LadScan::RebuildStateTexts() noexcept {
  const ElementStates& s = m_cx.program.m_elemStates;
  // The thirteen lines of the panel's I/O status and how many elements each shows.
  const std::pair<std::span<const int>, int> families[] = {
      {s.anI, 12}, {s.anZ, 4},  {s.anX, 12}, {s.anQ, 8},  {s.anY, 12}, {s.anM, 15}, {s.anT, 15},
      {s.anC, 15}, {s.anR, 15}, {s.anG, 15}, {s.anH, 15}, {s.anL, 8},  {s.anP, 1},
  };
  for (std::size_t i = 0; i < std::size(families); ++i) {
    std::string& text = m_cx.program.m_stateTexts[i];
    // The text is refilled with blanks first, so marks from an earlier scan do not remain.
    text.assign(At(CLADProgram::kStateTextWidths[i]), ' ');
    const auto& [states, count] = families[i];
    for (int n = 1; n <= count && At(n) <= states.size(); ++n) {
      // Element n is marked at position n + 1, so the third one lands at position 4; the P line
      // has one mark, at position 1. The checks on both sizes keep a long family from writing past
      // its text.
      const std::size_t pos = i == CLADProgram::MapP ? 1 : At(n + 1);
      if (states[At(n - 1)] != 0 && pos < text.size()) text[pos] = '*';
    }
  }
}

// --- power flow ----------------------------------------------------------------------

void LadScan::PowerFlow() noexcept { LadPowerFlow(m_cx.program, LadPowerFlow::Groups::kEdgesFeed).Run(); }

void LadScan::MarkFallingEdgesNeither() noexcept {
  // The group rule has no influence here, since marking reads only letters and writes states and
  // pairs.
  LadPowerFlow(m_cx.program, LadPowerFlow::Groups::kEdgesFeed).MarkFallingEdgesNeither();
}

// --- coil column ---------------------------------------------------------------------

void LadScan::BitCoil(const Coil& coil, bool input, bool previous) noexcept {
  const char letter = coil.letter;
  // The state is read before anything is written, because a pulse coil needs the old value to flip
  // it.
  const int state = m_cx.values.GetOperandState(letter, coil.index);
  const auto prefix = static_cast<unsigned char>(coil.prefix);
  if (prefix == CoilPrefix::Pulse) {
    // The coil toggles once per rise: input OFF, ON, ON turns a state of 0 into 0, 1, 1. In the
    // first scan an ON input toggles it whatever the previous value says.
    if ((input && !previous) || (input && m_cx.firstScan)) m_cx.values.SetOperandState(letter, coil.index, 1 - state);
  } else if (prefix == CoilPrefix::Set) {
    // Set and reset coils write only while powered; without input the operand keeps its state.
    if (input) m_cx.values.SetOperandState(letter, coil.index, 1);
  } else if (prefix == CoilPrefix::Reset) {
    if (input) m_cx.values.SetOperandState(letter, coil.index, 0);
  } else {
    m_cx.values.SetOperandState(letter, coil.index, input ? 1 : 0);
  }
}

// Pairs the input record of a coil's element with the slot that takes its result, so CoilColumn
// can treat all families alike. An empty target means there is nothing to simulate.
LadScan::CoilTarget LadScan::TargetOf(const Coil& coil) noexcept {
  LadSimImage& image = m_cx.image;
  ElementStates& s = m_cx.program.m_elemStates;
  const int i = coil.index;
  // The input record and the state slot of a family; none when the number is outside it.
  const auto target = [i](auto& records, auto& states, bool keepsPrevious = true) -> CoilTarget {
    auto* record = Slot(records, i);
    int* state = Slot(states, i);
    // Both arrays must contain the index, since they can differ in size and both are written
    // through the result.
    if (record == nullptr || state == nullptr) return {};
    return {&record->in, keepsPrevious, state};
  };
  switch (coil.letter) {
    case 'T': return target(image.timers, s.anT);
    case 'C': {
      const int mode = m_elements.counters.Mode(i);
      // In modes 7 and 9 only the now-value is written, so this scan does not replace the
      // counter's previous input.
      return target(image.counters, s.anC, mode != 7 && mode != 9);
    }
    case 'D': return target(image.md, s.anMD);
    case 'F': return target(image.filters, s.anF);
    case 'G': return coil.prefix == 'L' ? target(image.lg, image.lgStates) : target(image.comparators, s.anG, false);
    case 'I': return target(image.pid, s.anPI);
    case 'L': return target(image.links, s.anL, false);
    case 'P': return target(image.pwm, s.anP);
    case 'R':
      if (coil.prefix == 'A') return target(image.ar, s.anAR);
      if (coil.prefix == 'D') return target(image.dr, s.anDR);
      return target(image.rtc, s.anR, false);
    case 'S':
      if (coil.prefix == 'A') return target(image.as, s.anS);
      // The one shift register: its result replaces its input.
      return {&image.shift.in, true, &image.shift.in.now};
    case 'U': return target(image.mu, s.anMU);
    case 'V': return coil.prefix == 'C' ? target(image.cv, s.anCV) : target(image.mv, image.mvStates);
    case 'X': return target(image.mx, s.anMX);
    default: return {};
  }
}

void LadScan::CoilColumn() noexcept {
  const int lines = Lines();
  const int contacts = Contacts();
  for (int line = 0; line < lines; ++line) {
    const Coil coil = CoilOf(line);
    // The pair at index contacts lies to the right of the last contact column and is the last one
    // the power flow writes. Its second value is the power of the pass before.
    const auto& pair = m_cx.program.m_cellPower[At(line)][At(contacts)];
    const bool input = pair[0] == kScanOn;
    const bool previous = pair[1] == kScanOn;
    switch (coil.letter) {
      case 'Q': case 'Y': case 'M': case 'N': case 'K':
        BitCoil(coil, input, previous);
        continue;
      case 'H':
        if (coil.index >= 0 && At(coil.index) < m_cx.program.m_elemStates.anH.size()) {
          ElementStates& s = m_cx.program.m_elemStates;
          // The copy must be taken before the new state is written, so that it holds the state
          // from before this coil.
          s.anHCopy[At(coil.index)] = s.anH[At(coil.index)];
          s.anH[At(coil.index)] = input ? 1 : 0;
        }
        continue;
      default: break;
    }
    const CoilTarget target = TargetOf(coil);
    // Blank coils, unknown letters and numbers outside their family end here, before any element
    // is evaluated.
    if (target.input == nullptr) continue;
    if (target.keepsPrevious) {
      // The input is stored even when a counter is skipped below, so an input already ON in the
      // first scan is not taken for a rise in the second.
      target.input->Shift(input ? 1 : 0);
    } else {
      target.input->now = input ? 1 : 0;
    }
    // Counters do not count in the first scan.
    if (coil.letter == 'C' && m_cx.firstScan) continue;
    *target.state = m_elements.SimulateElement(coil.prefix, coil.letter, coil.index);
  }
}

void LadScan::AdvanceTimers() noexcept {
  const int lines = Lines();
  for (int line = 0; line < lines; ++line) {
    const Coil coil = CoilOf(line);
    // Timers are reached through their coils, so one without a coil in the grid gets no tick from
    // this method.
    if (coil.letter == 'T') m_elements.timers.Advance(coil.index);
  }
}

// --- after the coil column -------------------------------------------------------------

void LadScan::DistributeShiftOutputs() noexcept {
  const int lines = Lines();
  for (int line = 0; line < lines; ++line) {
    const Coil coil = CoilOf(line);
    if (coil.letter == 'S' && coil.prefix != 'A') {
      m_elements.shift.DistributeShiftOutputs();
      // There is one shift register, so the first coil found is enough, and further coils must not
      // distribute its outputs again.
      return;
    }
  }
}

void LadScan::UpdateAnalogValues() noexcept {
  CLADProgram& p = m_cx.program;
  for (int k = 0; k < kLadAnalogOutputs; ++k) {
    const Param3 param = RecParam(p.m_aqParams.Record(k + 1), 2);
    const int mode = SimRegister::Get(p, SimRegister::kAqMode + k);
    // Modes 1 and 3 halve the upper limit in both number ranges used below.
    const bool halfRange = mode == 1 || mode == 3;
    int value = m_cx.values.DecodeParam(param);
    if (param[0] == 0) {
      // When the first byte is 0 the limit is on the 4095 scale, and the raw register is not
      // written.
      value = std::min(value, halfRange ? 2047 : 4095);
    } else {
      // Here the second byte is a register number, and that register's content replaces the
      // decoded value before the limit applies.
      if (param[0] == 0x80) value = SimRegister::Get(p, param[1]);
      value = std::min(value, halfRange ? 500 : 1000);
    }
    // Negative values are removed before the scaling, whose added 0.5 rounds correctly only from 0
    // upward.
    value = std::max(value, 0);
    if (param[0] != 0) {
      // Scales 0 to 1000 onto 0 to 4095 with rounding: 1000 gives 4095, and 500 gives 2047.5 + 0.5
      // = 2048.
      SimRegister::Set(p, SimRegister::kAqRaw + k, static_cast<int>(value * 4095.0 / 1000.0 + 0.5));
    }
    p.m_runState.aAQ[At(k)][0] = value;
    // A value of 250 becomes 2.505; the extra half hundredth keeps a quotient just under 2.50 from
    // being cut to 2.49.
    p.m_runState.afAq[At(k)] = static_cast<float>(value) / 100.0f + 0.005f;
  }
  for (int n = 1; n <= kLadAnalogInputs; ++n) m_cx.values.ScaledAnalogValue(n);
}

void LadScan::CopyClock() noexcept {
  const LocalDateTime& t = m_cx.now;
  // The order fixes the register of each field, from the year at the first to the weekday at the
  // seventh. All come from one reading, so they belong to the same moment.
  const int fields[] = {t.year, t.month, t.day, t.hour, t.minute, t.second, t.weekday};
  for (int k = 0; k < static_cast<int>(std::size(fields)); ++k) {
    SimRegister::Set(m_cx.program, SimRegister::kClock + k, fields[k]);
  }
}

}  // namespace qm

// OK on an HMI/Text field of the ladder panel's main screen, and the
// parameter write that takes a confirmed block value to a linked relay.
#include "HmiFieldKeys.h"

#include "BlockFieldCodecs.h"
#include "DataRegisterKeys.h"
#include "LadderPanel.h"
#include "LadderPanelKeyOps.h"
#include "ParameterWrite.h"

#include <core/device/SettingsExchange.h>
#include <core/hmi/HmiPageWalker.h>
#include <core/model/CLADProgram.h>
#include <core/model/CounterIntervalByte.h>
#include <core/model/OperandCodes.h>
#include <core/panel/PanelCalendar.h>
#include <core/panel/PanelDeviceActions.h>
#include <core/panel/PanelGlyphs.h>
#include <core/panel/PanelKeyHost.h>
#include <core/sim/SimRegisters.h>

#include <array>
#include <cstdio>
#include <string>

namespace qm {

namespace {

using namespace PanelKeyOps;
using namespace BlockFieldCodecs;
// Stores what the LCD shows for the edited field when OK is pressed. OnHmiFieldOk sorts the line
// by its marker byte: bit fields go to StoreBitField, which sets the operand's state, and
// parameter fields go to StoreValueField, which picks the storing function by the block's letter.
// Those functions return false for cells or items they cannot use, and only a true result marks
// the program as edited and may lead to SendParameterWrite. The program is changed before the
// relay is contacted, so a failed exchange leaves the new value in place.
constexpr int kHmiOkParamField = 240;
constexpr int kHmiOkValueField = 241;
constexpr int kHmiOkInlineField = 242;
constexpr int kHmiOkPageCells = 64;
constexpr int kHmiOkLastHmiPage = 31;
constexpr int kCounterPairMode = 8;
constexpr int kHmiOkClockDateMode = 3;
constexpr int kAqKindRegister = 207;  ///< DR 207 + n: analog output n's range
/// "The relay cannot take this value: nothing was sent."
constexpr int kTextCannotSend = 64560;

CLADProgram& HmiOkProgram(const PanelKeyContext& c) noexcept { return c.program; }

std::span<std::uint8_t> RecordOf(CLADProgram& p, char letter, int number) noexcept {
  switch (letter) {
    case 'T': return p.m_timerParams.Record(number);
    case 'C': return p.m_counterParams.Record(number);
    case 'G': return p.m_compareParams.Record(number);
    case 'R': return p.m_rtcParams.Record(number);
    case 'O': return p.m_aqParams.Record(number);
    default: return {};
  }
}

/// The operand state a bit field switches: I, X, M, Z by number; none outside their tables.
int* BitState(CLADProgram& p, char letter, int number) noexcept {
  // Element numbers start at 1 and the tables at 0. A number outside the table gives a null
  // pointer, which StoreBitField takes as nothing to do.
  const auto at = [number](auto& states) -> int* {
    return number >= 1 && number <= static_cast<int>(states.size()) ? &states[static_cast<std::size_t>(number - 1)] : nullptr;
  };
  switch (letter) {
    case 'I': return at(p.m_elemStates.anI);
    case 'X': return at(p.m_elemStates.anX);
    case 'M': return at(p.m_elemStates.anM);
    case 'Z': return at(p.m_elemStates.anZ);
    default: return nullptr;
  }
}

/// Four cells as the operand text the codes read.
std::array<char, 4> NameAt(const FieldCells& cells, int first) noexcept {
  return {cells.Char(first), cells.Char(first + 1), cells.Char(first + 2), cells.Char(first + 3)};
}

// The order of the offsets matters: {2, 3, 8} puts the first code byte into r[2], the second into
// r[3] and the third into r[8]. The record must reach the highest offset, which the size check in
// StoreValueField ensures.
void PutCode(std::span<std::uint8_t> r, std::initializer_list<std::size_t> at, int code) noexcept {
  const ValueCode bytes = CodeBytes(code);
  std::size_t i = 0;
  for (std::size_t index : at) r[index] = bytes[i++];
}

// --- the value fields, cells from the line's first: the field from cell 5 -----------------

bool StoreTimer(std::span<std::uint8_t> r, const FieldCells& cells) {
  // A digit in column 6 means a constant. The point is left out wherever it stands: 12.34, 123.4
  // and 1234 all store the pairs 12 and 34, since the time base in the record already gives the
  // scale.
  if (cells.IsDigit(6)) {
    r[2] = BcdPair(cells, 5, 6);
    r[3] = cells.Glyph(7) == PanelGlyph::kDot ? BcdPair(cells, 8, 9)
           : cells.Glyph(8) == PanelGlyph::kDot ? BcdPair(cells, 7, 9)
                                                : BcdPair(cells, 7, 8);
    // A reference keeps its third code byte here, so a constant has to clear what an earlier
    // reference left.
    r[6] = 0;
    return true;
  }
  std::array<char, 4> name = NameAt(cells, 5);
  PutCode(r, {2, 3, 6}, OperandAddressCode(name));
  return true;
}

bool StoreCounter(CLADProgram& p, int number, std::span<std::uint8_t> r, const FieldCells& cells, int item) {
  const bool pairMode = (r[1] >> 4) == kCounterPairMode;
  // In this mode items 1 and 2 are separate values with their own bytes. In the other modes both
  // items write the same offsets 2, 3 and 8.
  if (item == 1 && pairMode) {
    const ValueCode code = CodeBytes(ParamCodeFromCells(cells, 5, 4));
    r[8] = code[0];
    r[9] = code[1];
    // The third byte lies outside the slice r and is reached through the whole counter table by
    // block number.
    p.m_counterParams.bytes[CounterIntervalThirdAt(number)] = code[2];
    return true;
  }
  const int code = ParamCodeFromCells(cells, 5, 6);
  switch (item) {
    case 1:
      r[2] = 0;
      PutCode(r, {2, 3, 8}, code);
      return true;
    case 2:
      if (pairMode) {
        PutCode(r, {2, 3, 6}, code);
      } else {
        r[2] = 0;
        PutCode(r, {2, 3, 8}, code);
      }
      return true;
    case 3: PutCode(r, {4, 5, 7}, code); return true;
    default: return false;
  }
}

bool StoreClock(const CLADProgram& p, int cursorColumn, std::span<std::uint8_t> r, const FieldCells& cells, int item) {
  const int mode = r[1] >> 4;
  if (item == 1 && mode != kHmiOkClockDateMode) {
    // The weekdays are stored only while the cursor stands on one of their four cells; elsewhere
    // the record stays as it is.
    if (cursorColumn != 5 && cursorColumn != 6 && cursorColumn != 8 && cursorColumn != 9) return false;
    const auto weekday = [&](int first) {
      const int day = PanelCalendar::WeekdayFromGlyphs(p.m_nLcdLanguage, cells.Glyph(first), cells.Glyph(first + 1));
      // The record counts this weekday as 7 where the calendar gives 0.
      return static_cast<std::uint8_t>(day == 0 ? 7 : day);
    };
    r[2] = weekday(5);
    r[3] = weekday(8);
    return true;
  }
  // Each item owns two neighbouring bytes: item 1 has 2 and 3, item 2 has 4 and 5, any other item
  // 6 and 7. Column 7 is the separator and is skipped, so 12:30 in item 2 stores 12 in r[4] and 30
  // in r[5].
  const std::size_t first = item == 1 ? 2 : item == 2 ? 4 : 6;
  r[first] = BcdPair(cells, 5, 6);
  r[first + 1] = BcdPair(cells, 8, 9);
  return true;
}

bool StoreCompare(std::span<std::uint8_t> r, const FieldCells& cells, int item) {
  if (item == 3) {
    if (cells.IsDigit(5)) {
      r[2] = BcdPair(cells, 5, 6);
      r[3] = BcdPair(cells, 8, 9);
      return true;
    }
    const std::optional<ValueCode> reference = ValueReference(cells, 5);
    if (!reference) return false;
    r[2] = (*reference)[0];
    // Only a code starting with 0xA0 uses all three bytes, the third going to r[8]. For other
    // references r[3] is cleared and r[8] is left alone.
    r[3] = (*reference)[0] == 0xA0 ? (*reference)[1] : 0;
    if ((*reference)[0] == 0xA0) r[8] = (*reference)[2];
    return true;
  }
  if (item != 1 && item != 2) return false;
  // The bytes of the two items are interleaved: item 1 has its high byte at 6 and its low byte at
  // 4, item 2 at 7 and 5. For item 1, 05.25 stores 05 in r[6] and 25 in r[4].
  const std::size_t high = item == 1 ? 6 : 7;
  const std::size_t low = item == 1 ? 4 : 5;
  if (cells.Glyph(7) == PanelGlyph::kDot) {
    r[high] = BcdPair(cells, 5, 6);
    r[low] = BcdPair(cells, 8, 9);
    return true;
  }
  std::array<char, 4> name = NameAt(cells, 5);
  const int slot = OperandSlotCode(name);
  if (slot < 0) return false;
  // The high byte from 0xF0 up sets a reference apart from a constant's two digits: slot 3 becomes
  // 0xF003, stored as F0 and 03.
  const int code = slot + 0xF000;
  r[high] = static_cast<std::uint8_t>(code >> 8);
  r[low] = static_cast<std::uint8_t>(code & 0xFF);
  return true;
}

bool StoreOutput(CLADProgram& p, int number, std::span<std::uint8_t> r, const FieldCells& cells) {
  if (cells.Glyph(8) != PanelGlyph::kDot) {
    const std::optional<BytePair> code = RegisterReference(cells, 6);
    if (!code) return false;
    r[1] = (*code)[0];
    r[2] = (*code)[1];
    r[3] = 0;
    return true;
  }
  // The value in hundredths without the point: 07.50 gives 750.
  int v = 1000 * cells.Digit(6) + 100 * cells.Digit(7) + 10 * cells.Digit(9) + cells.Digit(10);
  // The range register counts from 0, so 1 is added; anything above 4 is treated as 4.
  int range = SimRegister::Get(p, kAqKindRegister + number) + 1;
  if (range > 4) range = 4;
  const bool divided = range == 2 || range == 4;
  r[1] = 0;
  if (divided) {
    // Ranges 2 and 4 store a quarter of the shown number, and the 2 added first rounds it to the
    // nearest: 07.50 gives (750 + 2) / 4 = 188, stored as the pairs 01 and 88.
    v = (v + 2) / 4;
    r[2] = DecimalByte(v / 100)[1];
    r[3] = DecimalByte(v % 100)[1];
  } else {
    r[2] = BcdPair(cells, 6, 7);
    r[3] = BcdPair(cells, 9, 10);
  }
  // Scales 1000 to 4096 steps, and the next lines pull full scale back by one. 10.00 undivided
  // gives 4096 and becomes 4095; 20.00 divided is 500, gives 2048 and becomes 2047.
  int raw = v * 4096 / 1000;
  if (divided && raw == 2048) raw = 2047;
  if (!divided && raw == 4096) raw = 4095;
  // The simulated output register is set along with the record, so both hold the confirmed value.
  SimRegister::Set(p, SimRegister::kAqRaw + number - 1, raw);
  return true;
}

/// A key's exchange with the relay as the frame's job; the panel's timers keep off meanwhile.
bool RunRelayJob(PanelKeyContext& c, const DeviceJob::Work& work) {
  // Callers must have checked that DeviceActions() is not null. The flag has to span the whole
  // job, because the timers stay off only while it is set.
  c.panel.m_bKeyJobRunning = 1;
  const int result = c.panel.DeviceActions()->RunKeyJob(work);
  c.panel.m_bKeyJobRunning = 0;
  return result != 0;
}

/// The bit field at the line or the cursor: its operand's state, forced in a monitored relay.
void StoreBitField(PanelKeyContext& c, std::span<const std::uint8_t> field) {
  // Expects at least four bytes: the field marker, the operand letter and two number bytes.
  const char letter = static_cast<char>(field[1]);
  const int number = HmiPageWalker::ElementNumber(field[2], field[3]);
  int* state = BitState(HmiOkProgram(c), letter, number);
  if (state == nullptr) return;
  const int on = c.keypad.m_hmiWork.fieldOn != 0 ? 1 : 0;
  *state = on;
  PanelDeviceActions* actions = c.panel.DeviceActions();
  // Without monitoring or without a frame, the change stays in the program's own state table.
  if (HmiOkProgram(c).m_bMonitoring.load() == 0 || actions == nullptr) return;
  char operand[8];
  // The number is written as at least two hexadecimal digits: marker 10 becomes M0A.
  std::snprintf(operand, sizeof operand, "%c%.2X", letter, static_cast<unsigned>(number));
  const std::string text = operand;
  if (!RunRelayJob(c, [actions, text, on](DeviceJob&) { return actions->WriteCoil(text, on != 0) ? 1 : 0; })) {
    actions->ShowMessage(WriteReport{false, "CW"}.Text());
  }
}

/// The value field of a line: its record from the cells; true when stored.
bool StoreValueField(PanelKeyContext& c, std::span<const std::uint8_t> line, int first) {
  CLADProgram& p = HmiOkProgram(c);
  const char letter = static_cast<char>(line[1]);
  const int number = HmiPageWalker::ElementNumber(line[2], line[3]);
  const int item = HmiPageWalker::ItemDigit(line[5]);
  const FieldCells cells(Lcd(c), first);
  // Registers leave before RecordOf, which knows no letter D and would return an empty record.
  if (letter == 'D') return DataRegisterKeys::StoreRegisterLine(c, first / 16, 7);
  const std::span<std::uint8_t> r = RecordOf(p, letter, number);
  // The highest offset written through r is 9, in StoreCounter, so ten bytes cover every storing
  // function. An unknown letter or a missing record also ends here.
  if (r.size() < 10) return false;
  switch (letter) {
    case 'T': return StoreTimer(r, cells);
    case 'C': return StoreCounter(p, number, r, cells, item);
    case 'R': return StoreClock(p, p.m_nCursorCell - first, r, cells, item);
    case 'G': return StoreCompare(r, cells, item);
    case 'O': return StoreOutput(p, number, r, cells);
    default: return false;
  }
}

}  // namespace

bool HmiFieldKeys::Editing(const PanelKeyContext& c) noexcept { return c.program.m_bHmiFieldEdit != 0; }

bool HmiFieldKeys::OnHmiFieldOk(PanelKeyContext& c) {
  CLADProgram& p = HmiOkProgram(c);
  // The cells are read back as the value, so the field's own glyph must replace the cursor's
  // first.
  PutBackCursorGlyph(c);
  const int page = p.m_nHmiPage;
  const int cursor = p.m_nCursorCell;
  if (page >= 1 && page <= kHmiOkLastHmiPage && cursor >= 0 && cursor < kHmiOkPageCells) {
    const auto& screen = p.m_hmiScreens[static_cast<std::size_t>(page)];
    const int first = cursor / 16 * 16;
    const std::span<const std::uint8_t> line(screen.data() + first, 16);
    if (line[0] == kHmiOkValueField) {
      StoreBitField(c, line);
    } else if (screen[static_cast<std::size_t>(cursor)] == kHmiOkInlineField && cursor + 3 < kHmiOkPageCells) {
      StoreBitField(c, std::span<const std::uint8_t>(screen.data() + cursor, 4));
    } else if (line[0] == kHmiOkParamField && StoreValueField(c, line, first)) {
      RecordEdited(c);
      const char letter = static_cast<char>(line[1]);
      // Analog outputs and data registers are stored in the program but not sent from here.
      if (p.m_bLinked.load() != 0 && (letter == 'T' || letter == 'C' || letter == 'G' || letter == 'R')) {
        SendParameterWrite(c, letter, HmiPageWalker::ElementNumber(line[2], line[3]));
      }
    }
  }
  p.m_bHmiFieldEdit = 0;
  // The page is drawn again after the edit flag is cleared, and the cursor's glyph is taken only
  // then, so that it comes from the new picture.
  c.panel.ShowNextHmiPage(p, page, 1);
  KeepCursorGlyph(c);
  return true;
}

void HmiFieldKeys::SendParameterWrite(PanelKeyContext& c, char letter, int number) {
  CLADProgram& p = HmiOkProgram(c);
  PanelDeviceActions* actions = c.panel.DeviceActions();
  if (actions == nullptr) return;
  // Built from the record rather than from the LCD, so the new value must be stored before this
  // call.
  const std::optional<ParameterWriteRequest> request = BuildParameterWrite(letter, number, RecordOf(p, letter, number));
  if (!request) {
    c.host.ShowMessage(kTextCannotSend);
    return;
  }
  WriteReport report;
  // The job fills report by reference and it is read after the call, so this relies on the job
  // being finished when RunRelayJob returns.
  RunRelayJob(c, [&p, &report, request](DeviceJob&) {
    SettingsExchange exchange(p);
    SettingsExchange::Frame frame{};
    exchange.BuildFrame(frame, request->text, request->index);
    exchange.Send("PW", frame, request->index);
    report = exchange.Report();
    return report.bOk ? 1 : 0;
  });
  if (!report.bOk) actions->ShowMessage(report.Text());
}

}  // namespace qm

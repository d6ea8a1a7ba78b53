/*
 * Edits a clock record whose bytes 3 to 8 change meaning with the mode in byte 2. FieldByte,
 * WeekdayByte and Shows map the page's fields to those bytes, and ChooseMode rewrites the bytes so
 * that they make sense in the new mode. Edits store digits without a range test, so the record can
 * hold values such as hour 99 until ValidateElement refuses them. Emptied fields are tracked apart
 * from the record in m_emptied, which ShowElement clears and ValidateElement checks before any
 * range.
 */
#include "RtcPageModel.h"

#include <core/device/CDeviceProtocol.h>
#include <core/model/CLADProgram.h>
#include <core/model/MessageText.h>
#include <core/platform/Clock.h>
#include <core/platform/StringTable.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace qm {

namespace {

namespace Text {
constexpr int DateRange = 61533;
constexpr int TimeRange = 61534;
constexpr int SunRange = 62469;
}  // namespace Text

constexpr int kRtcModeByte = 2;
constexpr int kFirstValueByte = 3;
constexpr int kLastValueByte = 8;
constexpr int kDaysPerWeek = 7;

// clang-format off
constexpr std::array<int, 6> kRtcModeTexts = {61525, 61526, 61527, 61528, 61529, 62468};
// The entries are indexed by mode, as in the tables beside it; 0 means no text, which is also what
// TableEntry returns for a mode outside the table.
constexpr std::array<int, 6> kRowLabels = {61532, 61532, 61532, 61531, 61530, 0};
constexpr std::array<int, 6> kUnitHints = {61688, 61688, 61688, 61689, 61688, 0};
// clang-format on

int TableEntry(const std::array<int, 6>& table, int mode) noexcept {
  return mode >= 0 && mode < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(mode)] : 0;
}

// 0x59 gives 59. Nibbles above 9 are not rejected, so 0xFF gives 165.
int FromBcd(std::uint8_t b) noexcept { return (b >> 4) * 10 + (b & 0x0F); }

// Keeps the last two decimal digits only: 59 becomes 0x59 and 123 becomes 0x23.
std::uint8_t ToBcd(int v) noexcept { return static_cast<std::uint8_t>(((v / 10 % 10) << 4) | (v % 10)); }

bool IsWeekdayMode(int mode) noexcept { return mode == 1 || mode == 2; }

int DaysInMonth(int month, int year) noexcept {
  switch (month) {
    // Years have two digits here, so the plain division by four is enough, and year 00 counts as a
    // leap year. A month outside 1 to 12 falls to the default of 31 days; the month test refuses
    // it separately.
    case 2: return year % 4 == 0 ? 29 : 28;
    case 4: case 6: case 9: case 11: return 30;
    default: return 31;
  }
}

}  // namespace

RtcPageModel::RtcPageModel(const InstructionPageInfo& info, const CLADProgram& program)
    : InstructionPageModel(info, program) {}

int RtcPageModel::ModeEntries() const noexcept { return m_program.IsQM3Family() ? 6 : 5; }

int RtcPageModel::ModeTextId(int mode) noexcept { return TableEntry(kRtcModeTexts, mode); }
int RtcPageModel::RowLabelId(int mode) noexcept { return TableEntry(kRowLabels, mode); }
int RtcPageModel::UnitHintId(int mode) noexcept { return TableEntry(kUnitHints, mode); }

// Fields of different modes share bytes: byte 8 is the Off minute, the second or the offset. For
// the longitude this is the byte of the two lower digits; the hundreds lie in byte 5.
int RtcPageModel::FieldByte(Field field) noexcept {
  switch (field) {
    case Field::YearOn: return 3;
    case Field::YearOff: case Field::Longitude: return 4;
    case Field::HourOn: return 5;
    case Field::MinuteOn: return 6;
    case Field::HourOff: case Field::Latitude: return 7;
    case Field::MinuteOff: case Field::Second: case Field::Offset: return 8;
    default: return -1;
  }
}

bool RtcPageModel::Shows(Field field) const noexcept {
  const int mode = Mode();
  switch (field) {
    case Field::YearOn: case Field::YearOff: return mode == kDateMode;
    case Field::HourOn: case Field::MinuteOn: return mode != kSunMode;
    case Field::HourOff: case Field::MinuteOff: return mode != kSunMode && mode != kCompensationMode;
    case Field::Second: return mode == kCompensationMode;
    case Field::Longitude: case Field::Latitude: case Field::Offset: return mode == kSunMode;
    default: return false;
  }
}

// The compensation mode has a single weekday, shown in list 0. Mode 0 shows both lists, though
// ChooseWeekday refuses to change them.
bool RtcPageModel::ShowsWeekday(int list) const noexcept {
  const int mode = Mode();
  return list == 0 ? mode <= 2 || mode == kCompensationMode : mode <= 2;
}

int RtcPageModel::WeekdayByte(int list) const noexcept { return list == 0 && Mode() != kCompensationMode ? 3 : 4; }

// Sunday is stored as 7 but is entry 0 of the list. The remainder maps 7 to 0, leaves 1 to 6 alone
// and reads a zeroed byte as Sunday too.
int RtcPageModel::WeekdaySelection(int list) const noexcept { return RecordByte(WeekdayByte(list)) % kDaysPerWeek; }

int RtcPageModel::FieldValue(Field field) const noexcept {
  // A longitude of 123 is stored as 0x23 in byte 4 and 1 in byte 5.
  if (field == Field::Longitude) return FromBcd(RecordByte(5)) * 100 + FromBcd(RecordByte(4));
  const int at = FieldByte(field);
  return at < 0 ? 0 : FromBcd(RecordByte(at));
}

void RtcPageModel::ShowElement(int index) {
  // The bits are kept per field, not per element. One left set would blank the same field of the
  // next element and make OK refuse it.
  m_emptied = 0;
  InstructionPageModel::ShowElement(index);
}

std::string RtcPageModel::FieldText(Field field) const {
  if (Emptied(field)) return {};
  // Eight characters are enough even for bytes that are not BCD: the largest longitude, from two
  // bytes of 0xFF, is 16665.
  char text[8];
  std::snprintf(text, sizeof text, field == Field::Longitude ? "%.3d" : "%.2d", FieldValue(field));
  return text;
}

int RtcPageModel::ChoiceValue(Choice choice) const noexcept {
  switch (choice) {
    // Byte 3 holds two choices: east or west in the low nibble, the offset direction in the high
    // one.
    case Choice::EastWest: return RecordByte(3) & 0x0F;
    case Choice::SouthNorth: return RecordByte(6);
    default: return RecordByte(3) >> 4;
  }
}

std::string RtcPageModel::CurrentValueText(const ModuleClock& relay, const LocalDateTime& pc) const {
  char text[16] = "";
  const int mode = Mode();
  const int pcYear = pc.year % 100;
  if (mode == kDateMode) {
    if (IsReadOnly()) {
      std::snprintf(text, sizeof text, "%.2d.%.2d.%.2d", relay.nYear, relay.nMonth, relay.nDay);
    } else if (m_strEdition == "UJD") {
      std::snprintf(text, sizeof text, "%.2d.%.2d.%.2d", pc.day, pc.month, pcYear);
    } else {
      std::snprintf(text, sizeof text, "%.2d.%.2d.%.2d", pcYear, pc.month, pc.day);
    }
    return text;
  }
  if (mode == kSunMode) return {};
  // Read once, so that hour, minute and second come from the same clock even if the link changes
  // meanwhile.
  const bool linked = m_program.m_bLinked.load() != 0;
  const int hour = linked ? relay.nHour : pc.hour;
  const int minute = linked ? relay.nMinute : pc.minute;
  if (mode == kCompensationMode) {
    std::snprintf(text, sizeof text, "%.2d:%.2d:%.2d", hour, minute, linked ? relay.nSecond : pc.second);
  } else {
    std::snprintf(text, sizeof text, "%.2d:%.2d", hour, minute);
  }
  return text;
}

int RtcPageModel::NumberGroupTextId() const noexcept { return m_strEdition == "DAV" ? 61641 : 0; }

void RtcPageModel::ChooseMode(int mode) {
  // Taken before byte 2 changes, because the conversions below depend on the mode being left.
  const int previous = Mode();
  if (mode < 0 || mode >= ModeEntries()) return;
  Byte(kRtcModeByte) = static_cast<std::uint8_t>((mode << 4) | (Byte(kRtcModeByte) & 0x0F));
  const auto fill = [this](std::vector<std::uint8_t> bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) Byte(kFirstValueByte + static_cast<int>(i)) = bytes[i];
  };
  // Choosing mode 0, the date mode or the sun mode refills the bytes even when that mode is
  // already set.
  if (mode == 0 || mode == kSunMode) {
    fill({0, 0, 0, 0, 0, 0});
  } else if (mode == kDateMode) {
    // Ones rather than zeros, since a month or day of 0 is no date; both ends of the window start
    // at 01.01.01.
    fill({1, 1, 1, 1, 1, 1});
  } else if (IsWeekdayMode(mode)) {
    // Date and sun bytes mean nothing as weekdays and times, so both days become Sunday and both
    // times 00:00. Between modes 1 and 2, or from mode 0, the bytes stay as they are.
    if (previous == kDateMode || previous == kSunMode) {
      fill({7, 7, 0, 0, 0, 0});
    } else if (previous == kCompensationMode) {
      // The single weekday moves from byte 4 to the On list's byte 3 before byte 4 is overwritten
      // with Sunday for the Off list. The On time needs no move, as both modes keep it in bytes 5
      // and 6.
      Byte(3) = Byte(4);
      Byte(4) = kDaysPerWeek;
    }
  } else if (previous == kDateMode || previous == kSunMode) {
    fill({0, 7, 0, 0, 0, 0});
  } else if (IsWeekdayMode(previous)) {
    // The reverse move into the compensation mode: On Wednesday and Off Friday, stored as 3 and 5,
    // become 7 and 3. The Off day is lost.
    Byte(4) = Byte(3);
    Byte(3) = kDaysPerWeek;
  }
  ShowElement(m_nIndex);
}

void RtcPageModel::ChooseWeekday(int list, int entry) {
  if (entry < 0 || entry >= kDaysPerWeek || Mode() == 0 || !ShowsWeekday(list)) return;
  // Entry 0, Sunday, is stored as 7, matching WeekdaySelection.
  Byte(WeekdayByte(list)) = static_cast<std::uint8_t>(entry == 0 ? kDaysPerWeek : entry);
}

bool RtcPageModel::EditField(Field field, std::string_view text) {
  if (Mode() == 0 || !Shows(field)) return false;
  if (text.empty()) {
    m_emptied |= Bit(field);
    return true;
  }
  // Cleared before the text is tested, so after a refused text FieldText shows the record's digits
  // again.
  m_emptied &= ~Bit(field);
  const std::size_t width = field == Field::Longitude ? 3 : 2;
  if (text.size() > width || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  int value = 0;
  for (const char c : text) value = value * 10 + (c - '0');
  if (field == Field::Longitude) {
    Byte(4) = ToBcd(value % 100);
    // At most three digits get this far, so the hundreds are a single digit and need no BCD
    // conversion.
    Byte(5) = static_cast<std::uint8_t>(value / 100);
    return true;
  }
  const int at = FieldByte(field);
  if (at < kFirstValueByte || at > kLastValueByte) return false;
  Byte(at) = ToBcd(value);
  return true;
}

void RtcPageModel::LeaveField(Field field) {
  const bool day = field == Field::MinuteOn || field == Field::MinuteOff;
  // The minute fields hold the days in the date mode. A month left at 00 is not corrected here;
  // ValidateElement refuses it.
  if (day && Mode() == kDateMode && (Emptied(field) || Byte(FieldByte(field)) == 0)) {
    Byte(FieldByte(field)) = 1;
    m_emptied &= ~Bit(field);
  }
}

void RtcPageModel::SetChoice(Choice choice, int value) {
  const int v = value != 0 ? 1 : 0;
  switch (choice) {
    // The other nibble of byte 3 belongs to the offset direction and must survive: setting 1 in
    // 0x10 gives 0x11.
    case Choice::EastWest: Byte(3) = static_cast<std::uint8_t>((Byte(3) & 0xF0) | v); break;
    case Choice::SouthNorth: Byte(6) = static_cast<std::uint8_t>(v); break;
    case Choice::OffsetDirection: Byte(3) = static_cast<std::uint8_t>((Byte(3) & 0x0F) | (v << 4)); break;
  }
}

std::optional<EditRefusal> RtcPageModel::ValidateElement() const {
  struct Test {
    Field field;
    bool fails;
  };
  const auto value = [this](Field f) { return FieldValue(f); };
  const auto refuse = [this](Field field, int text) {
    m_failed = field;
    return EditRefusal{LoadString(text), {}, false};
  };
  m_failed = Field::None;
  // Must come before the range tests: an emptied field still has its old byte in the record, which
  // could pass them.
  if (auto refusal = EmptiedRefusal()) return refusal;
  const int mode = Mode();
  if (mode == kDateMode) {
    const auto badMonth = [&](Field month) { return value(month) < 1 || value(month) > 12; };
    const auto badDay = [&](Field day, Field month, Field year) {
      // February 30 of year 24 fails against 29. The years need no test, since two typed digits
      // are always within 00 to 99.
      return value(day) < 1 || value(day) > DaysInMonth(value(month), value(year));
    };
    // The last failing field takes the focus, months before days.
    const Test tests[] = {{Field::HourOn, badMonth(Field::HourOn)},
                          {Field::HourOff, badMonth(Field::HourOff)},
                          {Field::MinuteOn, badDay(Field::MinuteOn, Field::HourOn, Field::YearOn)},
                          {Field::MinuteOff, badDay(Field::MinuteOff, Field::HourOff, Field::YearOff)}};
    const auto last = std::find_if(std::rbegin(tests), std::rend(tests), [](const Test& t) { return t.fails; });
    if (last != std::rend(tests)) return refuse(last->field, Text::DateRange);
    return std::nullopt;
  }
  if (mode == kSunMode) {
    const Test tests[] = {{Field::Longitude, value(Field::Longitude) > 180},
                          {Field::Latitude, value(Field::Latitude) > 90},
                          {Field::Offset, value(Field::Offset) > 59}};
    // Searched from the end, so with both latitude and offset out of range the offset is named.
    const auto last = std::find_if(std::rbegin(tests), std::rend(tests), [](const Test& t) { return t.fails; });
    if (last != std::rend(tests)) return refuse(last->field, Text::SunRange);
    return std::nullopt;
  }
  const Test tests[] = {{Field::HourOn, value(Field::HourOn) > 23},   {Field::MinuteOn, value(Field::MinuteOn) > 59},
                        {Field::HourOff, value(Field::HourOff) > 23}, {Field::MinuteOff, value(Field::MinuteOff) > 59},
                        {Field::Second, value(Field::Second) > 59}};
  for (const Test& t : tests) {
    // Hidden fields must be skipped because bytes are shared: in the compensation mode byte 7 may
    // still hold an old Off hour that the user cannot see. Unlike the other modes, the first
    // failing field is named.
    if (Shows(t.field) && t.fails) return refuse(t.field, Text::TimeRange);
  }
  return std::nullopt;
}

std::optional<EditRefusal> RtcPageModel::EmptiedRefusal() const {
  // Relies on the Field values running from 0 without gaps and on None being last.
  for (int f = 0; f < static_cast<int>(Field::None); ++f) {
    const auto field = static_cast<Field>(f);
    if (!Emptied(field) || !Shows(field)) continue;
    m_failed = field;
    // The years have no range text of their own; every other field takes its mode's.
    if (field == Field::YearOn || field == Field::YearOff) {
      return EditRefusal{HexNumberField::RangeMessage("00", "99"), {}, false};
    }
    const int mode = Mode();
    const int text = mode == kDateMode ? Text::DateRange : mode == kSunMode ? Text::SunRange : Text::TimeRange;
    return EditRefusal{LoadString(text), {}, false};
  }
  return std::nullopt;
}

}  // namespace qm

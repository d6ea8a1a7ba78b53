/*
 * Fills, checks and stores the RTC block's dialog, whose meaning turns on one mode number. Loading
 * adds the mode list and then the fields of all modes at once, those outside the block's own mode
 * holding defaults. FollowMode then shows, labels and enables what the chosen mode needs, and runs
 * again when the mode list changes. On OK, CheckExtras tests the ranges and StoreExtras writes the
 * words. Modes share words of the block, so loading and storing must map each field to the same
 * word. LoadLeading has to run before LoadExtras, because FollowMode reads the mode list.
 */
#include "RtcDialogModel.h"

#include <core/model/CFBDProgram.h>
#include <core/model/CRTC.h>
#include <core/platform/Clock.h>
#include <core/platform/StringTable.h>
#include <core/platform/SystemClock.h>

#include <algorithm>
#include <cstdio>

namespace qm {

namespace {

constexpr int kRtcModeLabel = 64734;
constexpr int kCurrentLabel = 61545;
constexpr int kDateRange = 61533;
constexpr int kTimeRange = 62132;
constexpr int kSunRange = 62469;
// Also the highest mode: Shows uses it as the upper bound, and kModes needs a row for each mode up
// to it.
constexpr int kSunMode = 5;
constexpr int kCoilMode = 4;
// The first of seven consecutive string ids; LoadExtras reads 64920 to 64926 for the weekday
// lists.
constexpr int kFirstWeekday = 64920;

/// What a mode shows: its description, row and preset labels (string ids).
struct ModeSpec {
  int description;
  // Zero stands for no text: FollowMode then writes an empty string instead of loading one, as in
  // mode 5.
  int rowLabel;
  int presetLabel;
};
// Indexed by mode, not by list item, so the selection has to pass through ModeOfItem first.
constexpr std::array<ModeSpec, 6> kModes{{{61999, 61570, 62208},
                                          {61568, 61570, 62208},
                                          {62001, 62205, 62236},
                                          {62317, 62318, 62319},
                                          {62325, 62318, 62319},
                                          {62468, 0, 0}}};

using F = RtcDialogModel::Field;

/// The modes each field shows in, one bit per mode.
constexpr std::array<unsigned, RtcDialogModel::kFields> kShownIn = {
    0b011011, 0b010011, 0b011011, 0b011011, 0b010011, 0b011011,  // weekdays, times
    0b000100, 0b000100, 0b000100, 0b000100, 0b000100, 0b000100,  // dates
    0b011111,                                                    // the current time
    0b100000, 0b100000, 0b100000, 0b100000, 0b100000, 0b100000,  // the location
};

/// Labels of the fields (string ids) and their masks.
struct FieldSpec {
  int label;
  // The number of characters is also the digit count of the field's rule in LoadExtras. It is
  // empty for lists, radio fields and the current time, which are not typed.
  const char* mask;
};
// Rows stand in the order of Field, because they are looked up by its value.
constexpr std::array<FieldSpec, RtcDialogModel::kFields> kFieldSpecs{{
    {64907, ""},   {64908, ""},   {64890, "##"}, {64891, "##"}, {64892, "##"}, {64893, "##"},
    {64895, "##"}, {64896, "##"}, {64897, "##"}, {64898, "##"}, {64899, "##"}, {64900, "##"},
    {kCurrentLabel, ""}, {64901, ""}, {64902, "###"}, {64903, ""}, {64904, "##"}, {64905, ""}, {64906, "##"},
}};

// Not owned and shared by all dialogs of this type: a clock set here must outlive its use or be
// reset to null.
const Clock* g_clock = nullptr;

const Clock& ClockInUse() {
  static const SystemClock pc;
  return g_clock != nullptr ? *g_clock : pc;
}

// Keeps the last two digits, so 2009 gives "09" and 7 gives "07". A negative remainder becomes
// "00", which keeps a minus sign out of the text.
std::string Two(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", value % 100 < 0 ? 0 : value % 100);
  return text;
}

/// The location's numbers as the dialog shows them: "%.3d" and "%.2d".
std::string Digits(int value, int width) {
  char text[16];
  // The precision pads with zeros but does not cut: 7 at width 3 gives "007", while 1234 would
  // keep its four digits.
  std::snprintf(text, sizeof text, "%.*d", width, value);
  return text;
}

}  // namespace

void RtcDialogModel::UseClock(const Clock* clock) noexcept { g_clock = clock; }

// Item 0 is mode 4 and item 5 is mode 5; the items between are one above their mode, so item 3
// gives mode 2.
int RtcDialogModel::ModeOfItem(int item) noexcept {
  if (item == 0) return kCoilMode;
  return item == kSunMode ? kSunMode : item - 1;
}

// The inverse of ModeOfItem: modes 4, 0, 3 and 5 give items 0, 1, 4 and 5. A change to one mapping
// needs the same change in the other.
int RtcDialogModel::ItemOfMode(int mode) noexcept {
  if (mode == kCoilMode) return 0;
  return mode == kSunMode ? kSunMode : mode + 1;
}

bool RtcDialogModel::Shows(Field field, int mode) noexcept {
  // The range test comes first, so the shift never gets a negative count. For OffWeekday, 0b010011
  // shifted by mode 3 leaves 0b10, whose lowest bit is 0: the field is hidden there.
  return mode >= 0 && mode <= kSunMode && (kShownIn[static_cast<std::size_t>(field)] >> mode & 1u) != 0;
}

bool RtcDialogModel::DateValid(int year, int month, int day) noexcept {
  if (month < 1 || month > 12 || day < 1) return false;
  int length = 31;
  if (month == 2) {
    // Two-digit years work without their century: 08 gives 29 days and 09 gives 28, and 00 counts
    // as a leap year.
    length = year % 4 == 0 ? 29 : 28;
  } else if (month == 4 || month == 6 || month == 9 || month == 11) {
    length = 30;
  }
  return day <= length;
}

std::string RtcDialogModel::CurrentText(int mode, const LocalDateTime& now, bool dayFirst) {
  switch (mode) {
    case 0:
    case 1: return Two(now.hour) + ":" + Two(now.minute);
    case 2:
      // The order follows the flag LoadLeading sets: 5 March 2009 reads "05.03.09" with the day
      // first and "09.03.05" otherwise.
      return dayFirst ? Two(now.day) + "." + Two(now.month) + "." + Two(now.year)
                      : Two(now.year) + "." + Two(now.month) + "." + Two(now.day);
    case 3:
    case kCoilMode: return Two(now.hour) + ":" + Two(now.minute) + ":" + Two(now.second);
    default: return {};
  }
}

// A negative selection counts as item 0, which is mode 4, so the result can index kModes.
int RtcDialogModel::Mode() const noexcept { return ModeOfItem(std::max(0, At(m_nMode).Selected())); }

int RtcDialogModel::IntAt(Field field) const noexcept {
  return static_cast<int>(IntegerField::Value(At(FieldOf(field)).value));
}

int RtcDialogModel::ChoiceAt(Field field) const noexcept { return std::max(0, At(FieldOf(field)).Selected()); }

void RtcDialogModel::LoadLeading(const CItemBase& block, const CFBDProgram& program) {
  // The cast is unchecked: the block handed in must be a CRTC, here and in LoadExtras and
  // StoreExtras.
  const auto& rtc = static_cast<const CRTC&>(block);
  BlockDialogField mode;
  mode.kind = BlockDialogField::Kind::Choice;
  mode.label = kRtcModeLabel;
  mode.uiText = true;
  for (int item = 0; item <= (program.IsQM3Family() ? 5 : 4); ++item) mode.items.push_back(std::to_string(item));
  const int item = ItemOfMode(rtc.m_nMode);
  // A mode whose item is not offered falls back to item "1", which is mode 0. This happens to a
  // mode 5 block outside the QM3 family, where the list ends at "4".
  mode.value = item < static_cast<int>(mode.items.size()) ? mode.items[static_cast<std::size_t>(item)] : "1";
  m_nMode = AddField(std::move(mode));
  m_nDescription = AddNote(0, {});
  m_bDayFirst = LoadString(kEditionWord) == "UJD";
}

void RtcDialogModel::LoadExtras(const CItemBase& block, const CFBDProgram& /*program*/) {
  const auto& rtc = static_cast<const CRTC&>(block);
  // Taken from the block rather than the list, since it says how the stored words are to be read,
  // even when the list had to fall back to another item.
  const int mode = rtc.m_nMode;
  // The words hold the block's own mode; the other modes' fields start from
  // their defaults.
  const bool times = mode != 2 && mode != kSunMode;
  const bool dates = mode == 2;
  const bool sun = mode == kSunMode;
  // One entry for each Field, in its order. Lists, radio fields and the current time leave theirs
  // empty, as the loop below fills them another way. In mode 5 the longitude comes from the off
  // weekday word, the latitude from the off hour and the offset minutes from the off month.
  const std::array<std::string, kFields> values = {
      "", "",
      std::to_string(times ? rtc.m_nOnHour : 0), std::to_string(times ? rtc.m_nOnMinute : 0),
      std::to_string(times ? rtc.m_nOffHour : 0), std::to_string(times ? rtc.m_nOffMinute : 0),
      dates ? rtc.m_strOnYear : "09", std::to_string(dates ? rtc.m_nOnMonth : 1),
      std::to_string(dates ? rtc.m_nOnDay : 1), dates ? rtc.m_strOffYear : "09",
      std::to_string(dates ? rtc.m_nOffMonth : 1), std::to_string(dates ? rtc.m_nOffDay : 1),
      "", "", Digits(sun ? rtc.m_nOffWeekday : 0, 3), "", Digits(sun ? rtc.m_nOffHour : 0, 2), "",
      Digits(sun ? rtc.m_nOffMonth : 0, 2)};
  m_nRowLabel = AddNote(0, {});
  m_nPresetLabel = AddNote(0, {});
  std::vector<std::string> weekdays;
  for (int day = 0; day < 7; ++day) weekdays.push_back(LoadString(kFirstWeekday + day));
  const auto choice = [&](Field field, BlockDialogField::Kind kind, std::vector<std::string> items, int selected) {
    BlockDialogField f;
    f.kind = kind;
    f.label = kFieldSpecs[static_cast<std::size_t>(field)].label;
    f.items = std::move(items);
    f.uiText = true;
    // A stored choice outside the list shows the first entry instead of indexing past the end.
    f.value = f.items[static_cast<std::size_t>(selected >= 0 && selected < static_cast<int>(f.items.size()) ? selected : 0)];
    // The location and its options stay open while the block may not change.
    f.followsEditable = field < Current;
    m_fields[static_cast<std::size_t>(field)] = AddField(std::move(f));
  };
  // Walks Field in order, so the fields are added in the enum's order and each handle lands in its
  // own slot of m_fields.
  for (int i = 0; i < kFields; ++i) {
    const auto field = static_cast<Field>(i);
    switch (field) {
      case OnWeekday: choice(field, BlockDialogField::Kind::Choice, weekdays, times ? rtc.m_nOnWeekday : 0); break;
      case OffWeekday: choice(field, BlockDialogField::Kind::Choice, weekdays, times ? rtc.m_nOffWeekday : 0); break;
      case EastWest: choice(field, BlockDialogField::Kind::Radio, {"E", "W"}, sun ? rtc.m_nOnWeekday : 0); break;
      case SouthNorth: choice(field, BlockDialogField::Kind::Radio, {"S", "N"}, sun ? rtc.m_nOffDay : 0); break;
      case OffsetSign: choice(field, BlockDialogField::Kind::Radio, {"-", "+"}, sun ? rtc.m_nOffMinute : 0); break;
      case Current: m_fields[static_cast<std::size_t>(field)] = AddNote(kCurrentLabel, {}); break;
      default: {
        const FieldSpec& spec = kFieldSpecs[static_cast<std::size_t>(i)];
        const int length = static_cast<int>(std::string(spec.mask).size());
        // Two-digit fields go up to 99 and the three-digit one to 999. The narrower limits, such
        // as 23 for an hour, are left to CheckExtras on OK.
        const IntegerField rule{length, false, 0, length > 2 ? 999 : 99};
        const int edit = AddRuled(spec.label, values[static_cast<std::size_t>(i)], rule, i < Current);
        At(edit).mask = spec.mask;
        m_fields[static_cast<std::size_t>(field)] = edit;
        break;
      }
    }
  }
  // Comes last because it touches every handle: an unfilled slot of m_fields is 0 and would
  // address the wrong field.
  FollowMode();
}

bool RtcDialogModel::ExtraChanged(int field) {
  // Only the mode list reshapes the dialog; other fields are left as typed and wait for
  // CheckExtras.
  if (field != m_nMode) return false;
  FollowMode();
  return true;
}

// Typed values are not cleared when a field is hidden, so going to another mode and back brings
// them into view again.
void RtcDialogModel::FollowMode() {
  const int mode = Mode();
  const ModeSpec& spec = kModes[static_cast<std::size_t>(mode)];
  At(m_nDescription).value = LoadString(spec.description);
  // Mode 5 has no row or preset text, hence the test for id 0 before loading.
  At(m_nRowLabel).value = spec.rowLabel != 0 ? LoadString(spec.rowLabel) : std::string();
  At(m_nPresetLabel).value = spec.presetLabel != 0 ? LoadString(spec.presetLabel) : std::string();
  At(m_nRowLabel).visible = mode != kSunMode;
  At(m_nPresetLabel).visible = mode != kSunMode;
  for (int i = 0; i < kFields; ++i) {
    const auto field = static_cast<Field>(i);
    BlockDialogField& f = At(FieldOf(field));
    f.visible = Shows(field, mode);
    // Coil mode shows the weekdays and times but takes none of them.
    if (i <= OffMinute) f.enabled = mode != kCoilMode;
  }
  // In the compensation mode the off minute field holds the seconds.
  At(FieldOf(OffMinute)).label = mode == 3 ? 64894 : kFieldSpecs[OffMinute].label;
  // The clock is read on loading and on a change of mode, not continuously; the text is a snapshot
  // in the format of the mode.
  At(FieldOf(Current)).value = CurrentText(mode, ClockInUse().LocalNow(), m_bDayFirst);
}

std::optional<BlockDialogRefusal> RtcDialogModel::CheckExtras() const {
  const int mode = Mode();
  if (mode == 2) {
    const bool on = DateValid(IntAt(OnYear), IntAt(OnMonth), IntAt(OnDay));
    const bool off = DateValid(IntAt(OffYear), IntAt(OffMonth), IntAt(OffDay));
    // With both dates bad, the on month takes the focus; the off month gets it only when the on
    // date is good. The two dates are not compared with each other.
    if (!on || !off) return BlockDialogRefusal{kDateRange, {}, FieldOf(on ? OffMonth : OnMonth), {}};
    return std::nullopt;
  }
  // An emptied field is outside its range too, so that its own message names it.
  const auto outside = [this](Field field, int highest) {
    // IntAt alone cannot tell an emptied field from a number in range, so the text is looked at as
    // well.
    return IntAt(field) > highest || (UserEdits(FieldOf(field)) && At(FieldOf(field)).value.empty());
  };
  if (mode == kSunMode) {
    // Every bad field takes the focus in turn: the last one keeps it.
    int focus = -1;
    // The three tests run without else, so a bad longitude together with a bad latitude leaves the
    // focus on the latitude.
    if (outside(Longitude, 180)) focus = FieldOf(Longitude);
    if (outside(Latitude, 90)) focus = FieldOf(Latitude);
    if (outside(OffsetMinutes, 59)) focus = FieldOf(OffsetMinutes);
    if (focus >= 0) return BlockDialogRefusal{kSunRange, {}, focus, {}};
    return std::nullopt;
  }
  // Hours are tested before minutes, so 24:75 puts the focus on the hour.
  if (outside(OnHour, 23) || outside(OffHour, 23)) return BlockDialogRefusal{kTimeRange, {}, FieldOf(OnHour), {}};
  if (outside(OnMinute, 59) || outside(OffMinute, 59)) {
    return BlockDialogRefusal{kTimeRange, {}, FieldOf(OnMinute), {}};
  }
  return std::nullopt;
}

void RtcDialogModel::StoreExtras(BlockChange& change, const CItemBase& before) const {
  auto& rtc = static_cast<CRTC&>(*change.block);
  const int mode = Mode();
  // The words written below have no meaning of their own without the mode, so it is stored with
  // them.
  rtc.m_nMode = mode;
  if (mode == 2) {
    // The years are kept as text of two digits; a typed "9" is stored as "09", which also keeps
    // the comparison below from seeing a change against "09".
    rtc.m_strOnYear = Two(IntAt(OnYear));
    rtc.m_strOffYear = Two(IntAt(OffYear));
    rtc.m_nOnMonth = IntAt(OnMonth);
    rtc.m_nOnDay = IntAt(OnDay);
    rtc.m_nOffMonth = IntAt(OffMonth);
    rtc.m_nOffDay = IntAt(OffDay);
  } else if (mode == kSunMode) {
    // Mirrors the mode 5 reads in LoadExtras word for word. The weekday, day and minute words
    // carry the radio indices and the others plain numbers.
    rtc.m_nOnWeekday = ChoiceAt(EastWest);
    rtc.m_nOffWeekday = IntAt(Longitude);
    rtc.m_nOffDay = ChoiceAt(SouthNorth);
    rtc.m_nOffHour = IntAt(Latitude);
    rtc.m_nOffMinute = ChoiceAt(OffsetSign);
    rtc.m_nOffMonth = IntAt(OffsetMinutes);
  } else {
    // Modes 0, 1, 3 and 4 share this branch. The off hour is hidden in mode 3 but still written,
    // with whatever its field holds.
    rtc.m_nOnWeekday = ChoiceAt(OnWeekday);
    rtc.m_nOffWeekday = ChoiceAt(OffWeekday);
    rtc.m_nOnHour = IntAt(OnHour);
    rtc.m_nOnMinute = IntAt(OnMinute);
    rtc.m_nOffHour = IntAt(OffHour);
    rtc.m_nOffMinute = IntAt(OffMinute);
  }
  const auto& old = static_cast<const CRTC&>(before);
  // Compares the words any branch above can write. A word newly stored there has to be added here,
  // or an edit to it alone goes unnoticed.
  const bool same = old.m_nMode == rtc.m_nMode && old.m_strOnYear == rtc.m_strOnYear &&
                    old.m_strOffYear == rtc.m_strOffYear && old.m_nOnWeekday == rtc.m_nOnWeekday &&
                    old.m_nOffWeekday == rtc.m_nOffWeekday && old.m_nOffDay == rtc.m_nOffDay &&
                    old.m_nOffHour == rtc.m_nOffHour && old.m_nOffMinute == rtc.m_nOffMinute &&
                    old.m_nOffMonth == rtc.m_nOffMonth && old.m_nOnDay == rtc.m_nOnDay &&
                    old.m_nOnHour == rtc.m_nOnHour && old.m_nOnMinute == rtc.m_nOnMinute &&
                    old.m_nOnMonth == rtc.m_nOnMonth;
  // Sets the flag but never clears it, so a change already recorded in it survives.
  if (!same) change.changed = true;
}

}  // namespace qm

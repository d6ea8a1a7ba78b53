/*
 * Turns one filled block list entry into the multi-line text of the parameter pane. A switch on
 * the entry's type code picks the middle lines, and for timers, counters, clocks and PWM blocks
 * the mode number then picks among layouts. Each layout pairs labels from the string table with
 * texts already formatted in the entry, so no number is formatted here. The caller gets the kind,
 * those lines, the label heading and the indented label text, joined by line feeds.
 */
#include "BlockListPane.h"

#include "BlockListEntry.h"

#include <core/model/CPWM.h>
#include <core/platform/StringTable.h>
#include <core/platform/TextCodec.h>

#include <vector>

namespace qm {

namespace {

constexpr int kLabel = 62530;
constexpr int kMode = 62262;
constexpr int kTimeBase = 61569;
constexpr int kPreset = 62529;
constexpr int kOnTimeBase = 61571;
constexpr int kOffTimeBase = 61572;
constexpr int kFixedTime = 62545;
constexpr int kUpperValue = 62546;
constexpr int kLowerValue = 62547;
constexpr int kWeekdays = 61570;
constexpr int kYears = 62205;
constexpr int kVolt = 62534;
// Matched by position with value1Text to value5Text in PreValuesPane, so a reordering here would
// put labels on the wrong values.
constexpr int kPreValues[] = {62310, 62311, 62335, 62344, BlockListPane::kPreValue5};
// The ids are out of numerical order on purpose of position: entry i labels entry i of the values
// array in case 52, and kAr pairs with case 54 in the same way.
constexpr int kPid[] = {62338, 62339, 62340, 62343, 62342, 62341};
constexpr int kAr[] = {62347, 62348, 62349, 62351, 62353, 62350, 62352};
constexpr int kMuAddress = 62423;
constexpr int kBlValue = 62282;
constexpr int kShiftType = 62549;
constexpr int kShiftNum = 62548;
constexpr int kLinkBits = 62544;
constexpr int kLinkStartCoil = 62542;
constexpr int kLinkStartMemory = 62543;
constexpr int kSwitches[] = {62537, 62538, 62539};
constexpr int kPeriodHeader = 62540;
constexpr int kSunModeNumber = 6;
constexpr int kWidthHeader = 62541;

/// The middle lines of a pane and the indent of its label text.
struct Pane {
  std::vector<std::string> lines;
  // Counts the spaces before the label text alone; the middle lines carry any indent of their own.
  int indent = 2;
};

std::string Spaced(int id, const std::string& value) { return LoadString(id) + " " + value; }
std::string Joined(int id, const std::string& value) { return LoadString(id) + value; }
std::string Spaces(std::size_t n) { return std::string(n, ' '); }

Pane TimerPane(const BlockListEntry& e) {
  // The writer of timer entries stores the block's mode plus one, so 7 here is a stored mode of 6.
  // The mode text shown to the user comes from ShownMode and may differ, which is why the test
  // uses the number.
  if (e.modeNumber != 7) {
    return {{Spaced(kMode, e.modeText), Spaced(kTimeBase, e.timeBase1Text), Spaced(kPreset, e.value1Text)}, 1};
  }
  // Flash mode 3: an on and an off time, each with its own base.
  return {{Spaced(kMode, e.modeText), LoadString(kOnTimeBase), "  " + Spaced(kTimeBase, e.timeBase1Text),
           "  " + Spaced(kPreset, e.value1Text), LoadString(kOffTimeBase), "  " + Spaced(kTimeBase, e.timeBase2Text),
           "  " + Spaced(kPreset, e.value2Text)},
          2};
}

Pane CounterPane(const BlockListEntry& e) {
  // As with timers the number is the stored mode plus one, so 8 means a stored 7, the one layout
  // with an interval and two limits instead of a preset.
  if (e.modeNumber != 8) return {{Spaced(kMode, e.modeText), Spaced(kPreset, e.value1Text)}, 0};
  return {{Spaced(kMode, e.modeText), Spaced(kFixedTime, e.fixedTimeText), Spaced(kUpperValue, e.upperValueText),
           Spaced(kLowerValue, e.lowerValueText)},
          0};
}

Pane RtcPane(const BlockListEntry& e) {
  // The sunrise/sunset mode switches by the place, not by set times.
  if (e.modeNumber == kSunModeNumber) return {{Spaced(kMode, e.modeText)}, 0};
  // Mode number 3 shows years and month.day dates; the remaining modes show weekdays and clock
  // times. The preset label serves twice in both, first for the on value and then for the off
  // value.
  if (e.modeNumber != 3) {
    return {{Spaced(kMode, e.modeText), Spaced(kWeekdays, e.weekdaysText), Spaced(kPreset, e.onTimeText),
             Spaced(kPreset, e.offTimeText)},
            0};
  }
  return {{Spaced(kMode, e.modeText), Spaced(kYears, e.yearsText), Spaced(kPreset, e.date1Text),
           Spaced(kPreset, e.date2Text)},
          0};
}

Pane PreValuesPane(const BlockListEntry& e, std::size_t count) {
  const std::string* values[] = {&e.value1Text, &e.value2Text, &e.value3Text, &e.value4Text, &e.value5Text};
  Pane pane{{}, 1};
  // The count must not exceed 5, the length of both arrays; the callers pass 3, 4 or 5.
  for (std::size_t i = 0; i < count; ++i) pane.lines.push_back(Spaced(kPreValues[i], *values[i]));
  return pane;
}

Pane PwmPane(const BlockListEntry& e) {
  Pane pane{{Spaced(kMode, e.modeText)}, 2};
  // The pulse-train modes use entry 0 alone; the others (1 and 3) the whole table.
  if (CPWM::IsPulseTrainMode(e.modeNumber)) {
    pane.lines.push_back("PN     PF");
    pane.lines.push_back(e.pwmPeriodText[0] + "  " + e.pwmWidthText[0]);
    return pane;
  }
  // The gaps keep the channel texts under their headers in a fixed-pitch face,
  // measured in the relay's bytes (a Chinese character is two columns wide).
  const std::string period = LoadString(kPeriodHeader);
  const std::size_t width = Utf8ToGbk(period).size();
  // Period texts are normally five columns wide, so both gaps must put the width column at the
  // same place. A header 6 wide gives 6 + 2 = 8 and rows 5 + 3 = 8; one 3 wide gives 3 + 4 = 7 and
  // 5 + 2 = 7. The split at 4 also keeps the unsigned subtractions from wrapping.
  const std::size_t headerGap = width >= 4 ? 2 : 7 - width;
  const std::size_t rowGap = width >= 4 ? width - 3 : 2;
  pane.lines.push_back(LoadString(kSwitches[0]) + " " + LoadString(kSwitches[1]) + " " + LoadString(kSwitches[2]) +
                       "  " + period + Spaces(headerGap) + LoadString(kWidthHeader));
  for (std::size_t i = 0; i < BlockListEntry::kPwmChannels; ++i) {
    std::string row = " ";
    // The channel index is the switch pattern, highest bit first: channel 5 is binary 101 and
    // gives 1, 0, 1 under the three switch headers.
    for (int bit = 2; bit >= 0; --bit) row += ((i >> bit) & 1u) != 0 ? "1   " : "0   ";
    pane.lines.push_back(row + e.pwmPeriodText[i] + Spaces(rowGap) + e.pwmWidthText[i]);
  }
  return pane;
}

Pane MiddleOf(const BlockListEntry& e) {
  switch (e.typeCode) {
    case 20: return TimerPane(e);
    case 21: return CounterPane(e);
    case 22: return RtcPane(e);
    case 23: return {{Spaced(kMode, e.modeText), Spaced(kPreset, e.value1Text) + LoadString(kVolt)}, 2};
    case 50:
    case 51: return PreValuesPane(e, 3);
    case 53: return PreValuesPane(e, 4);
    case 66: return PreValuesPane(e, 5);
    case 52: {
      const std::string* values[] = {&e.pidTargetText, &e.pidTestValueText, &e.pidSampleTimeText,
                                     &e.pidGainText, &e.pidIntegralTimeText, &e.pidDiffTimeText};
      Pane pane{{}, 1};
      for (std::size_t i = 0; i < 6; ++i) pane.lines.push_back(Spaced(kPid[i], *values[i]));
      return pane;
    }
    case 54: {
      const std::string* values[] = {&e.arLevel1Text, &e.arLevel2Text, &e.arMaxLevelText, &e.arStartStopText,
                                     &e.arRateText, &e.arGainText, &e.arOffsetText};
      Pane pane{{}, 1};
      for (std::size_t i = 0; i < 7; ++i) pane.lines.push_back(Spaced(kAr[i], *values[i]));
      return pane;
    }
    case 57: return {{Spaced(kMuAddress, e.muAddressText), "ID: " + e.muSlaveIdText}, 1};
    case 58: return {{Spaced(kBlValue, e.blTableText)}, 1};
    case 39: return {{Spaced(kPreset, e.value1Text)}, 1};
    case 4: return {{Joined(kPreset, e.value1Text)}, 2};
    case 12: return {{Joined(kShiftType, e.shiftKindText), Joined(kShiftNum, e.shiftStartText)}, 2};
    case 13:
      return {{Joined(kMode, e.modeText), Joined(kLinkBits, e.linkBitsText), Joined(kLinkStartCoil, e.linkStartCoilText),
               Joined(kLinkStartMemory, e.linkStartMemoryText)},
              2};
    case 11: return PwmPane(e);
    default: return {};  // kind and label only, LG and MV as well
  }
}

}  // namespace

std::string BlockListPane::Text(const BlockListEntry& entry) {
  const Pane middle = MiddleOf(entry);
  std::string text = entry.kindText;
  // The line feed goes before each line, so an entry without middle lines leaves no blank line
  // between kind and label.
  for (const std::string& line : middle.lines) text += "\n" + line;
  text += "\n" + LoadString(kLabel) + "\n" + Spaces(static_cast<std::size_t>(middle.indent)) + entry.labelText;
  return text;
}

}  // namespace qm

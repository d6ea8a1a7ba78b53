#ifndef QM_CORE_PANEL_LCDSETTINGSCREENS_H
#define QM_CORE_PANEL_LCDSETTINGSCREENS_H

#include "LcdLabels.h"

#include <core/model/AnalogSetting.h>
#include <core/platform/Clock.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace qm {

class LcdBuffer;

/// The edit sub-state of the settings screens: values are being typed into
/// the edit digits, indexed by the cell that shows them.
inline constexpr int kPanelEditSubState = 10;

/// Writes a value as `cells` decimal digits from a cell; a value beyond the
/// cells shows the largest they hold, a negative one zeros.
void WriteDecimalDigits(LcdBuffer& lcd, int cell, int value, int cells);

/// The password screen: its label, a check mark when a password is set (a
/// cross when not), and the four digits: typed (edit sub-state), masked, or
/// 0000 without a password.
void RenderPasswordScreen(LcdBuffer& lcd, int language, int password, int subState, std::span<const int> editDigits);

/// Where the two views' clock screens differ: the ladder view's captions and
/// version from cell 8, the year typed in its last two digits; the FBD view's
/// one title, the version group from cell 12 (its "V" marks the clock page),
/// the year typed in its last three digits and, while linked, the weekday's
/// two-cell form.
enum class RtcScreenLayout { Ladder, Fbd };

/// What the clock screen shows.
struct RtcScreenSource {
  RtcScreenLayout layout = RtcScreenLayout::Ladder;
  int language = 1;
  int subState = 0;
  bool linked = false;
  std::string moduleVersion;     ///< the relay's version text, "d.d..."
  LocalDateTime now;             ///< the relay's clock when linked, else the PC's
  LocalDateTime edited;          ///< month, day, hour, minute, weekday being typed
  std::span<const int> editDigits;  ///< entries 20 and 21 (FBD: 19 to 21): the year's last digits
};

/// The cell that holds "V" on the FBD view's clock page and on no other screen of its clock item.
inline constexpr int kFbdClockMarkCell = 12;
/// The glyph in that cell on the clock page (the daylight-saving page shows another).
inline constexpr int kFbdClockPageMark = 333;

/// The clock screen: captions, firmware version, date, weekday and time.
void RenderRtcScreen(LcdBuffer& lcd, const RtcScreenSource& source);

/// What the daylight-saving screen shows.
struct DstScreenSource {
  int subState = 0;
  int mode = 0;                                      ///< 0 none, 1 and 2 fixed rules, 3 user rule
  std::array<std::array<int, 5>, 3> rules{};          ///< per mode 1..3: summer month, day, hour, winter month, day
  std::span<const int> editDigits;
};

/// The daylight-saving screen: title, labels, the mode's name and its rule.
void RenderLabelFormScreen(LcdBuffer& lcd, const DstScreenSource& source);

/// The relay's system settings as the system setting screen shows them.
struct SystemSettingSource {
  int language = 1;
  int page = 1;
  int subState = 0;
  int stationNumber = 1;
  int remoteIoMode = 1;     ///< 1 none, 2 master, 3 slave
  int backlight = 0;
  int mKeepOff = 0;
  int expansionModules = 0;
  int ioAlarmOff = 0;
  int cKeep = 0;
  int zKeys = 0;
  int rs485Mode = 0;
  int baudRate = 3;
  int drSigned = 0;
  int stateMemoryRange = 0;
  std::span<const int> editDigits;
};

/// One page (1..3) of the system setting screen.
void RenderSystemSettingScreen(LcdBuffer& lcd, const SystemSettingSource& source);
/// The labels of the page in the language.
void RenderSystemSettingsTexts(LcdBuffer& lcd, int language, int page);

/// The edit digits of one analog input, by the cells that show them: the
/// gain's three digits from gainCell, a line below the sign digit (1 plus,
/// 0 minus) and the offset's two digits.
AnalogSetting AnalogSettingFromDigits(std::span<const int> digits, int gainCell) noexcept;
/// A setting into the edit digits laid out as AnalogSettingFromDigits reads them.
void AnalogSettingToDigits(const AnalogSetting& setting, std::span<int> digits, int gainCell) noexcept;

/// What the analog setting screen shows.
struct AnalogSettingSource {
  int language = 1;
  int subState = 0;
  int firstInput = 1;  ///< 1, 3, 5 or 7: the pair shown
  std::array<AnalogSetting, 8> channels{};
  std::span<const int> editDigits;
};

/// Gain and offset of two analog inputs.
void RenderAnalogSettingScreen(LcdBuffer& lcd, const AnalogSettingSource& source);
/// The fixed parts of the four lines in the language.
void RenderAnalogGainTexts(LcdBuffer& lcd, int language);

/// The ten LCD languages, each in its own name, language n on line n - 1.
void RenderLanguageScreen(LcdBuffer& lcd);
/// The language list's marks: a check mark after the current language (1..10)
/// and "*" before the extra language (0 Russian, 1 Turkish); a value outside
/// those ranges draws no mark.
void WriteLanguageMarks(LcdBuffer& lcd, int language, int extraLanguage);

}  // namespace qm

#endif

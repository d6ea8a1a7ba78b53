#ifndef QM_CORE_PANEL_LCDLABELS_H
#define QM_CORE_PANEL_LCDLABELS_H

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class LcdBuffer;

/// The fixed texts of the LCD menus and settings screens, one per label, each
/// with its own wording in every LCD language.
enum class LcdLabel {
  Ladder,
  FunBlock,
  Parameter,
  RunStopStopped,
  RunStopRunning,
  DataRegister,
  ClearProgram,
  Write,
  Read,
  PlcToSd,
  SdToPlc,
  SystemSet,
  SetClock,
  AnalogSet,
  Password,
  Language,
  Initial,
  OutputRecord,
  FormatCard,
  NetConfig,
  NetIoSet,
  ModbusSet,
  SmtpData,
  NetIoStatus,
  Yes,
  No,
  RtcDateCaption,
  RtcTimeCaption,
  RtcVersionCaption,
  DstTitle,
  DstHour,
  DstSummer,
  DstMonth,
  DstDay,
  DstWinter,
  DstMode0,
  DstMode1,
  DstMode2,
  DstMode3,
  SysStation,
  SysRemoteIo,
  SysBacklight,
  SysMKeep,
  SysExpansion,
  SysIoAlarm,
  SysCKeep,
  SysKeyInput,
  SysRs485,
  SysDrSign,
  SysMemory,
  AnalogGain,
  AnalogOffset,
  LanguageName1,
  LanguageName2,
  LanguageName3,
  LanguageName4,
  LanguageName5,
  LanguageName6,
  LanguageName7,
  LanguageName8,
  LanguageName9,
  LanguageName10,
  NetIpAddress,
  NetSubnetMask,
  NetGateway,
  NetMasterIp,
  NetIapSet,
  NetSet,
  NetMasterSlave,
  NetSetColon,
  NetSlaveIp,
  ModbusTcp,
  ModbusMode,
  ModbusChannel,
  ModbusChanel,
  ModbusServerIp,
  ModbusId,
  SmtpServerIp,
  SmtpPort,
  SmtpSendMail,
  SmtpPassword,
  SmtpReceiveMail,
  ParamSeconds,
  ParamMinutes,
  ParamNotice,
  ParamClockOn,
  ParamClockOff,
  ParamSource1,
  ParamSource2,
  ParamSlaveId,
  PidSetValue,
  PidMeasured,
  PidSampling,
  PidGain,
  PidIntegral,
  PidDerivative,
  RampLevel,
  RampMaximum,
  RampOffset,
  RampRate,
  RampSixth,
  RampSeventh,
  FbdProgram,
  FbdRun,
  FbdClearProgram,
  FbdPlcToSd,
  FbdSdToPlc,
  FbdRtcTitle,
  DeleteLineQuestion,
  BlockResetQuestion,
  QuestionKeys,
  RunStopSuffix,
  Count,
};

/**
 * @brief The LCD label table: for every label and LCD language 1..10 the glyph
 *        codes written cell after cell (a wide character as its two cells).
 *
 * The table is data (data/lcd/labels.txt, compiled in as text); a table that
 * does not parse is empty and names its first bad line, so a label never
 * writes half a text.
 */
class LcdLabelTable final {
public:
  static constexpr int kLanguages = 10;
  static constexpr int kLabels = static_cast<int>(LcdLabel::Count);

  /// The table from its text; empty, with Error() set, when a line is bad.
  static LcdLabelTable Parse(std::string_view text);
  /// The table the build compiled in, parsed on first use.
  static const LcdLabelTable& BuiltIn();
  /// The name a label has in the table's text.
  static std::string_view NameOf(LcdLabel label) noexcept;

  /// The glyphs of a label in a language; none for a language outside 1..10
  /// or one without a text for the label.
  std::span<const int> Glyphs(LcdLabel label, int language) const noexcept;
  const std::string& Error() const noexcept { return m_error; }

private:
  std::array<std::array<std::vector<int>, kLanguages>, kLabels> m_glyphs;
  std::string m_error;
};

/// Writes a label of the built-in table in a language from a cell of the
/// buffer; no other cell is touched. Returns the number of cells written.
int WriteLcdLabel(LcdBuffer& lcd, LcdLabel label, int language, int cell);

}  // namespace qm

#endif

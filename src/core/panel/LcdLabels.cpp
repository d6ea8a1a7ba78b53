/*
 * Parses a line-based text into glyph codes per label and language and copies a label's codes into
 * the LCD buffer. Each line gives a label name, a language number or "*", and at least one glyph
 * token; Parse cuts the tokens off the front one by one and collects their codes. The built-in
 * table is parsed once and then only read. Names are matched to LcdLabel by position, so the name
 * list and the enum must keep the same order.
 */
#include "LcdLabels.h"

#include "CharToGlyph.h"
#include "LcdBuffer.h"
#include "PanelGlyphs.h"

#include <charconv>

namespace qm {

// A const at namespace scope is local to its source file unless declared extern. The array has no
// size here, so it is read up to its terminating zero.
extern const char kLcdLabelText[];

namespace {

// clang-format off
constexpr std::array<std::string_view, LcdLabelTable::kLabels> kNames = {
    "Ladder", "FunBlock", "Parameter", "RunStopStopped", "RunStopRunning", "DataRegister",
    "ClearProgram", "Write", "Read", "PlcToSd", "SdToPlc", "SystemSet", "SetClock", "AnalogSet",
    "Password", "Language", "Initial", "OutputRecord", "FormatCard", "NetConfig", "NetIoSet",
    "ModbusSet", "SmtpData", "NetIoStatus", "Yes", "No",
    "RtcDateCaption", "RtcTimeCaption", "RtcVersionCaption", "DstTitle", "DstHour", "DstSummer",
    "DstMonth", "DstDay", "DstWinter", "DstMode0", "DstMode1", "DstMode2", "DstMode3",
    "SysStation", "SysRemoteIo", "SysBacklight", "SysMKeep", "SysExpansion", "SysIoAlarm",
    "SysCKeep", "SysKeyInput", "SysRs485", "SysDrSign", "SysMemory", "AnalogGain", "AnalogOffset",
    "LanguageName1", "LanguageName2", "LanguageName3", "LanguageName4", "LanguageName5",
    "LanguageName6", "LanguageName7", "LanguageName8", "LanguageName9", "LanguageName10",
    "NetIpAddress", "NetSubnetMask", "NetGateway", "NetMasterIp", "NetIapSet", "NetSet", "NetMasterSlave",
    "NetSetColon", "NetSlaveIp", "ModbusTcp", "ModbusMode", "ModbusChannel", "ModbusChanel", "ModbusServerIp",
    "ModbusId", "SmtpServerIp", "SmtpPort", "SmtpSendMail", "SmtpPassword", "SmtpReceiveMail",
    "ParamSeconds", "ParamMinutes", "ParamNotice", "ParamClockOn", "ParamClockOff", "ParamSource1", "ParamSource2", "ParamSlaveId", "PidSetValue", "PidMeasured", "PidSampling", "PidGain", "PidIntegral", "PidDerivative", "RampLevel", "RampMaximum", "RampOffset", "RampRate", "RampSixth", "RampSeventh",
    "FbdProgram", "FbdRun", "FbdClearProgram", "FbdPlcToSd", "FbdSdToPlc", "FbdRtcTitle",
    "DeleteLineQuestion", "BlockResetQuestion", "QuestionKeys", "RunStopSuffix",
};
// clang-format on

/// The language field of a text every language shares.
constexpr std::string_view kEveryLanguage = "*";

/// Built-in wide characters are numbered within the menu glyph table.
constexpr int kWideGlyphs = 128;

// Carriage returns count as blanks, so lines ending in CR LF parse like those ending in LF. The
// result is a view into the caller's text.
std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

bool ParseInt(std::string_view s, int& value) {
  if (s.empty()) return false;
  // The whole token must be consumed: "12x" fails, and so does a number too large for int.
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return ec == std::errc() && end == s.data() + s.size();
}

/// The next token of a line (a quoted text keeps its quotes); empty at the end.
std::string_view NextToken(std::string_view& rest) {
  rest = Trim(rest);
  if (rest.empty()) return {};
  std::size_t end = 0;
  if (rest.front() == '"') {
    // The search starts behind the opening quote. A text without a closing quote takes the rest of
    // the line, which AppendToken then refuses.
    end = rest.find('"', 1);
    end = end == std::string_view::npos ? rest.size() : end + 1;
  } else {
    end = std::min(rest.find_first_of(" \t"), rest.size());
  }
  const std::string_view token = rest.substr(0, end);
  rest.remove_prefix(end);
  return token;
}

/// Appends a token's glyphs; false for a token that is none of the three forms.
bool AppendToken(std::string_view token, std::vector<int>& glyphs) {
  if (token.size() >= 2 && token.front() == '"' && token.back() == '"') {
    for (const char c : token.substr(1, token.size() - 2)) glyphs.push_back(CharToGlyph(c));
    return true;
  }
  int value = 0;
  // The token must not be empty here, since front() has no defined result on an empty view; Parse
  // ends its loop at an empty token.
  if (token.front() == 'w') {
    if (!ParseInt(token.substr(1), value) || value < 0 || value >= kWideGlyphs) return false;
    // "w47" becomes two codes, the wide marker and 47, and so fills two cells.
    glyphs.push_back(PanelGlyph::kWideBuiltIn);
    glyphs.push_back(value);
    return true;
  }
  if (!ParseInt(token, value) || value < 0) return false;
  glyphs.push_back(value);
  return true;
}

int LabelIndex(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

std::string_view LcdLabelTable::NameOf(LcdLabel label) noexcept {
  const auto i = static_cast<std::size_t>(label);
  return i < kNames.size() ? kNames[i] : std::string_view{};
}

LcdLabelTable LcdLabelTable::Parse(std::string_view text) {
  LcdLabelTable table;
  int lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    // A last line without a newline runs to the end of the text.
    const std::size_t eol = std::min(text.find('\n'), text.size());
    std::string_view rest = Trim(text.substr(0, eol));
    // The limit matters on that last line, where eol + 1 would lie beyond the end.
    text.remove_prefix(std::min(eol + 1, text.size()));
    // Skipped lines have already been counted, so the error message gives the line's true position
    // in the text.
    if (rest.empty() || rest.front() == '#') continue;
    const int label = LabelIndex(NextToken(rest));
    const std::string_view languageToken = NextToken(rest);
    const bool everyLanguage = languageToken == kEveryLanguage;
    int language = 0;
    const bool head = label >= 0 && (everyLanguage || (ParseInt(languageToken, language) && language >= 1 &&
                                                       language <= kLanguages));
    std::vector<int> glyphs;
    // A label without a single glyph token is an error, not an empty text.
    bool good = head && !Trim(rest).empty();
    for (std::string_view token = NextToken(rest); good && !token.empty(); token = NextToken(rest)) {
      good = AppendToken(token, glyphs);
    }
    if (!good) {
      // A fresh table is returned, so labels read before the bad line are dropped too.
      LcdLabelTable empty;
      empty.m_error = "line " + std::to_string(lineNumber) + " is not a label";
      return empty;
    }
    // Later lines replace earlier ones: a "*" line followed by one for language 3 changes only
    // language 3, while the reverse order overwrites it.
    auto& texts = table.m_glyphs[static_cast<std::size_t>(label)];
    if (everyLanguage) {
      texts.fill(glyphs);
    } else {
      texts[static_cast<std::size_t>(language - 1)] = std::move(glyphs);
    }
  }
  return table;
}

const LcdLabelTable& LcdLabelTable::BuiltIn() {
  // The static table lives until the program ends, so the spans taken from it stay valid.
  static const LcdLabelTable table = Parse(kLcdLabelText);
  return table;
}

std::span<const int> LcdLabelTable::Glyphs(LcdLabel label, int language) const noexcept {
  const auto i = static_cast<std::size_t>(label);
  // LcdLabel::Count fails the first test, because its value equals the table size.
  if (i >= m_glyphs.size() || language < 1 || language > kLanguages) return {};
  return m_glyphs[i][static_cast<std::size_t>(language - 1)];
}

int WriteLcdLabel(LcdBuffer& lcd, LcdLabel label, int language, int cell) {
  const std::span<const int> glyphs = LcdLabelTable::BuiltIn().Glyphs(label, language);
  // A label without glyphs leaves the buffer unchanged and the result is 0.
  for (std::size_t i = 0; i < glyphs.size(); ++i) lcd.Set(cell + static_cast<int>(i), glyphs[i]);
  return static_cast<int>(glyphs.size());
}

}  // namespace qm

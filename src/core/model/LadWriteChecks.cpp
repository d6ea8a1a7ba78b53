/*
 * Decides whether a ladder program may go to a relay by scanning its raw grid bytes, block records
 * and usage flags. Checks that return a CheckResult stop at the first problem and put its text,
 * where one is given, in the result; the others answer with bits or 0/1. The old QM2 check reads
 * the grid as fixed 16-byte rows, while the coil and nesting checks find each coil through
 * LineOffset and m_bytesPerLine. Block records mostly count only when m_usedFlags marks the block,
 * so those flags must match the grid beforehand. The nesting functions share the hop counter
 * m_nestCount.
 */
#include "LadWriteChecks.h"

#include "CLADProgram.h"
#include "Digits.h"
#include "LadOperandNotes.h"
#include "MessageText.h"

#include <core/model/CounterIntervalByte.h>
#include <core/platform/StringTable.h>

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <string_view>
#include <unordered_set>
#include <utility>

namespace qm {

namespace {

constexpr std::uint8_t kBlank = ' ';
/// Rows and row width of the grid as the QM2 check reads it.
constexpr int kOldRows = 300;
constexpr int kOldRowBytes = 16;
// Offset of the coil cell, behind three contact cells of 4 bytes.
constexpr int kOldCoil = 12;
/// Rows from here on must be empty for a QM2 relay below 2.5.
constexpr int kFirstUpperRow = 200;
/// Highest number an old QM2 relay knows for T, C, G, M, R and H.
constexpr int kOldMaxNumber = 15;
/// HMI/Text value field codes.
constexpr std::uint8_t kFieldCodes[] = {240, 241, 242};
/// Grid bytes the RTC and Z scan reads; table bytes the Z and V scan reads.
constexpr std::size_t kRtcScanBytes = 5000;
constexpr std::size_t kParamScanBytes = 200;
/// Model code bits of the PWM and I/O link functions.
constexpr int kPwmFunction = 0x04;
constexpr int kLinkFunction = 0x20;
/// Mode of a comparator QM3 relays do not have.
constexpr int kCompareModeNotInQm3 = 8;

// Versions are single-precision numbers; these constants are compared as such.
constexpr float kVersion17 = 1.7f;
// The text "1.8" parsed as a float equals this constant exactly. Against the double 1.8 it would
// be slightly smaller, and a 1.8 relay would count as older.
constexpr float kVersion18 = 1.8f;
constexpr float kVersion20 = 2.0f;
// ... and these as double-precision ones.
constexpr double kVersion322 = 3.22;
constexpr double kVersion3809 = 3.809;

/// The version text the relay reported, as a number (0 when it holds none).
float ReportedVersion(const std::string& text) {
  // Stays 0 when parsing fails, so a text without a number is treated as the oldest version.
  float value = 0.0f;
  const char* first = text.data();
  while (first != text.data() + text.size() && *first == ' ') ++first;
  // from_chars does not skip blanks itself, hence the loop above. It stops at the first character
  // that does not fit, so "2.1x" gives 2.1.
  std::from_chars(first, text.data() + text.size(), value);
  return value;
}

// Combines two hex digits, '1' and 'F' giving 31. The -1 for a pair that is no number lies below
// every upper limit, so a blank cell never trips a "> 0F" test.
int CellNumber(std::uint8_t high, std::uint8_t low) noexcept {
  const int h = HexDigitValue(static_cast<char>(high));
  const int l = HexDigitValue(static_cast<char>(low));
  return h < 0 || l < 0 ? -1 : h * 16 + l;
}

bool IsShortReference(std::uint8_t b) noexcept { return b == 0xA0 || b >= 0xE0; }

// Without an argument the refusal carries an empty message, so the caller has nothing to show from
// the result.
CheckResult Refuse(CheckMessage message = {}) {
  CheckResult result;
  result.nPass = 0;
  result.message = std::move(message);
  return result;
}

CheckMessage Message(int id, std::initializer_list<MessageArg> args, bool information = true,
                     bool ownBox = false) {
  CheckMessage m;
  m.nTextId = id;
  m.strText = FormatMessageText(LoadString(id), args);
  m.bInformation = information;
  m.bOwnBox = ownBox;
  return m;
}

/// Operand bytes (letter, number) of a timer or counter input that an old QM2
/// relay does not know.
bool IsOldOperandOverflow(std::uint8_t letter, std::uint8_t number) noexcept {
  switch (letter) {
    case 'N': case 'n': return true;
    case 'M': case 'm': case 'T': case 't': case 'C': case 'c': case 'R': case 'r': case 'G': case 'g':
      // The number is a plain byte here, not two hex digits as in a grid cell.
      return number > kOldMaxNumber;
    default: return false;
  }
}

/// One program line of the grid as the QM2 check reads it: 16 bytes.
struct OldRow {
  // Points into the program's grid and owns nothing; 16 bytes from here must be readable.
  const std::uint8_t* b;
  // Cells 0 to 2 are contacts and start with their letter; cell 3 is the coil, whose letter
  // follows the prefix byte.
  std::uint8_t letter(int cell) const noexcept { return cell < 3 ? b[cell * 4] : b[kOldCoil + 1]; }
  int number(int cell) const noexcept {
    return cell < 3 ? CellNumber(b[cell * 4 + 1], b[cell * 4 + 2]) : CellNumber(b[kOldCoil + 2], b[kOldCoil + 3]);
  }
  std::uint8_t prefix() const noexcept { return b[kOldCoil]; }
  bool coilIs(char pre, char ch) const noexcept {
    return b[kOldCoil] == static_cast<std::uint8_t>(pre) && b[kOldCoil + 1] == static_cast<std::uint8_t>(ch);
  }
};

/// Steps 1.1 to 1.3, 1.5 and 1.6 of the QM2 check for one row: the text naming
/// what the relay cannot take, or none.
std::string OldRowProblem(const OldRow& row) {
  struct Limited {
    char letter;
    int textId;  // 0: the letter itself
  };
  static constexpr Limited kLimited[] = {{'T', LadWriteChecks::kMsgTimerText},
                                         {'C', LadWriteChecks::kMsgCounterText},
                                         {'G', 0},
                                         {'M', 0}};
  // The table order decides which text wins: all four cells are tested for T before any is tested
  // for C.
  for (const Limited& l : kLimited) {
    for (int cell = 0; cell < 4; ++cell) {
      if (row.letter(cell) == static_cast<std::uint8_t>(l.letter) && row.number(cell) > kOldMaxNumber) {
        return (l.textId != 0 ? LoadString(l.textId) : std::string(1, l.letter)) + " > 0F";
      }
    }
  }
  for (int cell = 0; cell < 4; ++cell) {
    if (row.letter(cell) == 'N') return "N";
  }
  // An 'A' before the letter makes a two-letter coil such as AR, which OldCoilProblem names
  // instead of reporting it as an RTC.
  const bool plainCoil = row.prefix() != 'A';
  const std::uint8_t coil = row.letter(3);
  const int n = row.number(3);
  if (plainCoil && coil == 'R' && n > kOldMaxNumber) return "RTC > 0F";
  if (plainCoil && coil == 'H' && n > kOldMaxNumber) return "H > 0F";
  return {};
}

std::string OldCoilProblem(const OldRow& row) {
  const bool plainCoil = row.prefix() != 'A';
  if (plainCoil && row.letter(3) == 'P' && row.number(3) > 1) return "P > 01";
  if (plainCoil && row.letter(3) == 'S') return "S";
  // These coils are refused whatever their number is.
  for (const char* name : {"AR", "AS", "MD", "PI", "MX", "DR", "MU"}) {
    if (row.coilIs(name[0], name[1])) return name;
  }
  return {};
}

/// Step 1.4: a value field of screens 1-15 that shows M above 0F or a DR.
std::string OldScreenProblem(const CLADProgram& p) {
  constexpr int kOldScreens = 15;
  for (int n = 1; n <= kOldScreens; ++n) {
    const HmiScreen& s = p.m_hmiScreens[n];
    for (int i = 0; i < kHmiCellBytes; ++i) {
      // A code in the last cell byte, 63, makes the reads below reach byte 66 at most, still
      // inside the 70 bytes of a screen.
      if (std::find(std::begin(kFieldCodes), std::end(kFieldCodes), s[i]) == std::end(kFieldCodes)) continue;
      const auto text = [&](int from, int count) {
        return std::string(reinterpret_cast<const char*>(s.data()) + from, static_cast<std::size_t>(count));
      };
      // A first hex digit other than '0' means a number above 0F: M1A on screen 3 is reported as
      // "M1A(H3)".
      if (s[i + 1] == 'M' && s[i + 2] != '0') {
        return FormatMessageText("%s(H%X)", {text(i + 1, 3), static_cast<long long>(n)});
      }
      if (s[i + 1] == 'D') return FormatMessageText("DR%s(H%X)", {text(i + 2, 2), static_cast<long long>(n)});
    }
  }
  return {};
}

/// Step 1.7: a row from 200 on that holds anything.
bool OldUpperRowUsed(const CLADProgram& p, int row) {
  // Letter and first digit of each cell. The coil's prefix byte 12 is left out, so a prefix alone
  // does not make the row count as used.
  static constexpr int kLetterBytes[] = {0, 1, 4, 5, 8, 9, 13, 14};
  const std::size_t base = static_cast<std::size_t>(row) * kOldRowBytes;
  for (int i : kLetterBytes) {
    if (p.m_grid[base + static_cast<std::size_t>(i)] != kBlank) return true;
  }
  for (int i = 0; i < kOldRowBytes; ++i) {
    // Link bytes 0 and 1 both count as empty.
    if (p.m_linkArea[base + static_cast<std::size_t>(i)] > 1) return true;
  }
  return false;
}

/// Steps 2 to 6 of the QM2 check: the block records; the text naming the
/// failing function, or none.
std::string OldBlockProblem(const CLADProgram& p) {
  const LadUsedFlags& used = p.m_usedFlags;
  // Stopping at 15 is enough for coils, because the row scan that runs first refuses T, C and G
  // coils with higher numbers.
  for (int n = 1; n <= kOldMaxNumber; ++n) {
    if (!used.IsUsed(UsedKind::T, n)) continue;
    const auto r = p.m_timerParams.Record(n);
    if ((r[1] & 0x80) != 0 || IsShortReference(r[2])) return "TIMER";
    if (IsOldOperandOverflow(r[4], r[5])) return LoadString(LadWriteChecks::kMsgTimerText);
  }
  for (int n = 1; n <= kOldMaxNumber; ++n) {
    if (!used.IsUsed(UsedKind::C, n)) continue;
    const auto r = p.m_counterParams.Record(n);
    // The mode is the upper half of the byte: 0x70 is mode 7.
    const int mode = r[1] >> 4;
    bool bad = mode < 1 || mode > 8 || IsShortReference(r[2]);
    if (mode == 8) {
      // In mode 8 bytes 4 and 8 begin further parameters, so they are tested as references. In the
      // other modes bytes 4 to 7 are read as operand pairs of letter and number.
      bad = bad || IsShortReference(r[4]) || IsShortReference(r[8]);
    } else {
      // Bytes 4 and 5 are left out of the test in mode 7.
      bad = bad || IsOldOperandOverflow(r[6], r[7]) || (mode != 7 && IsOldOperandOverflow(r[4], r[5]));
    }
    if (bad) return LoadString(LadWriteChecks::kMsgCounterText);
  }
  for (int n = 1; n <= kOldMaxNumber; ++n) {
    if (!used.IsUsed(UsedKind::G, n)) continue;
    const auto r = p.m_compareParams.Record(n);
    // Accepts only kinds 0xF2 to 0xF5 with a number up to 15, so a constant or a reference of kind
    // 7 or 8 is refused.
    const auto analog = [](std::uint8_t kind, std::uint8_t number) {
      return kind >= 0xF2 && kind <= 0xF5 && number <= kOldMaxNumber;
    };
    const int mode = r[1] >> 4;
    // The kind bytes 6 and 7 belong to the number bytes 4 and 5, the same pairing that
    // CoilNestingExceeded uses.
    if (!analog(r[6], r[4]) || !analog(r[7], r[5]) || IsShortReference(r[2]) || mode == 6 || mode == 7) return "G";
  }
  if (used.IsUsed(UsedKind::P, 1)) {
    const auto r = p.m_pwmParams.Record(1);
    // 31 is 0x1F, so the upper half of the byte may only be 0 or 1.
    bool bad = r[1] > 31;
    for (std::size_t i : {50u, 52u, 54u}) bad = bad || r[i] == 'N' || r[i] == 'n';
    // Visits the first byte of sixteen 3-byte parameters, at 2, 5 and so on to 47. The limit also
    // refuses the reference mark 0xA0.
    for (std::size_t i = 2; i <= 47; i += 3) bad = bad || r[i] > 0x99;
    if (bad) return "PWM";
  }
  constexpr int kOldLinks = 8;
  for (int n = 1; n <= kOldLinks; ++n) {
    if (used.IsUsed(UsedKind::L, n) && p.m_linkParams.Record(n)[2] == 'N') return "L";
  }
  return {};
}

/// Key of a coil for the duplicate test: prefix and letter for the two-letter
/// families and the pulse prefix, else a blank and the letter; then the digits.
std::string CoilKey(const std::uint8_t* coil, bool threeContact) {
  const std::uint8_t pre = coil[0];
  const bool ownPrefix = pre == 'A' || pre == 'M' || pre == 'P' || pre == 'D' ||
                         (threeContact && pre == 'L' && coil[1] == 'G');
  std::string key(reinterpret_cast<const char*>(coil), 4);
  // Folding the other prefixes to a blank makes two T01 coils with different output prefixes share
  // the key " T01", so they are found as duplicates.
  if (!ownPrefix) key[0] = ' ';
  return key;
}

// The blank must be in this list: rows without a coil share one key, and the second of them would
// otherwise be refused.
bool MayDriveTwice(char letter) noexcept {
  return letter == ' ' || letter == 'Q' || letter == 'Y' || letter == 'M' || letter == 'N';
}

}  // namespace

// --- single checks -----------------------------------------------------------

CheckResult LadWriteChecks::CheckCompareBlocks(const CLADProgram& p) {
  // The relay family is not tested here, so the caller decides for which relays mode 8 is refused.
  for (int n = 1; n <= CLADProgram::CompareTable::kRecords; ++n) {
    if (p.m_usedFlags.IsUsed(UsedKind::G, n) && p.m_compareParams.Mode(n) == kCompareModeNotInQm3) {
      return Refuse(Message(kMsgCompareMode8, {CharArg('G'), static_cast<long long>(n)}));
    }
  }
  return {};
}

int LadWriteChecks::CheckRtcModesForVersion(const CLADProgram& p) {
  const float version = ReportedVersion(p.m_strModuleVersion);
  // From 1.8 on nothing is restricted. Versions from 1.7 up to 1.8 are tested for RTC mode 4 only,
  // and older ones for Z and V as well.
  if (version >= kVersion18) return 0;
  const bool old = version < kVersion17;
  int bits = 0;
  for (std::size_t i = 0; i < kRtcScanBytes; ++i) {
    // Each byte is tested, not just the letter positions, so the scan does not depend on the row
    // width. Reading two bytes ahead stays inside the grid, which is larger than the scanned
    // range.
    const std::uint8_t b = p.m_grid[i];
    if (b == 'R' || b == 'r') {
      const int n = CellNumber(p.m_grid[i + 1], p.m_grid[i + 2]);
      if (p.m_rtcParams.Mode(n) == 4) bits |= kRtcMode4;
    } else if ((b == 'Z' || b == 'z') && old) {
      bits |= kZInput;
    }
  }
  if (!old) return bits;
  const auto& t = p.m_timerParams.bytes;
  const auto& c = p.m_counterParams.bytes;
  const auto& w = p.m_pwmParams.bytes;
  const auto& g = p.m_compareParams.bytes;
  for (std::size_t i = 0; i < kParamScanBytes; ++i) {
    if (t[i] == 'Z' || c[i] == 'Z' || w[i] == 'Z') {
      bits |= kZInput;
    } else if (c[i] >> 4 == 13 || g[i] >> 4 == 13 || t[i] >> 4 == 13) {
      // An upper half of 13 means any byte from 0xD0 to 0xDF.
      bits |= kVInput;
    }
  }
  return bits;
}

CheckResult LadWriteChecks::CheckModesForVersion(const CLADProgram& p) {
  const LadUsedFlags& used = p.m_usedFlags;
  // The limits by module version apply only to a linked relay outside the QM3 family. Any other
  // program goes straight to the mode 0 test.
  if (p.m_bLinked != 0 && !p.IsQM3Family()) {
    // This number is a separate field from the reported text, which decides further down whether
    // the mode 0 test is skipped.
    const double version = p.m_fModuleVersion;
    struct ModeLimit {
      double below;
      UsedKind kind;
      const char* name;
      int mode;
    };
    static const ModeLimit kLimits[] = {{kVersion322, UsedKind::AR, "AR", 2}, {kVersion3809, UsedKind::MU, "MU", 6}};
    for (const ModeLimit& limit : kLimits) {
      // The limit itself passes: AR mode 2 is accepted from 3.22 on.
      if (version >= limit.below) continue;
      for (int n = 1; n <= 15; ++n) {
        // Anything that is not AR is looked up in the MU table, so a new kind in kLimits needs its
        // own branch here.
        const int mode = limit.kind == UsedKind::AR ? p.m_arParams.Mode(n) : p.m_muParams.Mode(n);
        if (used.IsUsed(limit.kind, n) && mode == limit.mode) {
          return Refuse(Message(kMsgModeNotInVersion,
                                {std::string(limit.name), static_cast<long long>(n), static_cast<long long>(mode)}));
        }
      }
    }
    // Above 2.0 a used block in mode 0 is let through; exactly 2.0 still goes on to the test
    // below.
    if (ReportedVersion(p.m_strModuleVersion) > kVersion20) return {};
  }
  // Runs to 31 for all four kinds, and within one number T is reported before G, F and R.
  for (int n = 1; n <= 31; ++n) {
    const struct {
      char letter;
      UsedKind kind;
      int mode;
    } blocks[] = {{'T', UsedKind::T, p.m_timerParams.Mode(n)},
                  {'G', UsedKind::G, p.m_compareParams.Mode(n)},
                  {'F', UsedKind::F, p.m_filterParams.Mode(n)},
                  {'R', UsedKind::R, p.m_rtcParams.Mode(n)}};
    for (const auto& b : blocks) {
      if (used.IsUsed(b.kind, n) && b.mode == 0) {
        return Refuse(Message(kMsgModeZero, {CharArg(b.letter), static_cast<long long>(n)}));
      }
    }
  }
  return {};
}

CheckResult LadWriteChecks::CheckBeforeWrite(const CLADProgram& p, int showMessages) {
  // With showMessages at 0 the result is the same refusal without a text.
  const auto refuse = [&](int id, std::string what) {
    return showMessages != 0 ? Refuse(Message(id, {std::move(what)}, false)) : Refuse();
  };
  // Only remembered during the scan, so that a problem with a text of its own in a later row or in
  // the block records is reported first.
  bool upperRowUsed = false;
  for (int r = 0; r < kOldRows; ++r) {
    const OldRow row{p.m_grid.data() + static_cast<std::size_t>(r) * kOldRowBytes};
    std::string problem = OldRowProblem(row);
    // The screens do not depend on the row; the first row reports them.
    if (problem.empty() && r == 0) problem = OldScreenProblem(p);
    // Runs after the screen test, so in row 0 a screen problem is named before one of these coils.
    if (problem.empty()) problem = OldCoilProblem(row);
    if (!problem.empty()) return refuse(kMsgNotForOldQm2, std::move(problem));
    if (r >= kFirstUpperRow && OldUpperRowUsed(p, r)) upperRowUsed = true;
  }
  if (std::string problem = OldBlockProblem(p); !problem.empty()) {
    return refuse(kMsgParamOverflow, std::move(problem));
  }
  // When showMessages is non-zero, an empty message tells this refusal apart from the others;
  // UpperLinesMessage holds the text for it.
  return upperRowUsed ? Refuse() : CheckResult{};
}

int LadWriteChecks::UpperLinesEmpty(const CLADProgram& p) {
  // With 200 rows in use the last index is 199, the loop does not run and the answer is 1.
  const int last = std::min(p.m_rowsInUse, kMaxDisplayRows) - 1;
  for (int row = last; row >= kFirstUpperRow; --row) {
    if (LadOperandNotes::IsLineEmpty(p, row) == 0) return 0;
  }
  return 1;
}

CheckMessage LadWriteChecks::UpperLinesMessage() {
  std::string text = LoadString(kMsgUpperLines);
  // Changes the first "300" only, and does so before the first part of the text is cut off.
  if (const auto at = text.find("300"); at != std::string::npos) text.replace(at, 3, "200");
  std::size_t cut = text.find("\r\n");
  if (cut == std::string::npos) cut = text.find('\n');
  // The line break itself stays at the front: "A\r\n300 lines" ends as "\r\n200 lines". A text
  // without a break is kept whole.
  if (cut != std::string::npos) text.erase(0, cut);
  CheckMessage m;
  m.nTextId = kMsgUpperLines;
  m.strText = std::move(text);
  m.nCaptionId = kMsgErrorCaption;
  return m;
}

CheckResult LadWriteChecks::CheckDuplicateCoils(const CLADProgram& p) {
  const std::string& qMap = p.m_usageMaps[CLADProgram::MapQ];
  // A '*' in the last place of the Q map is what marks P as used here; the other places are not
  // looked at.
  if ((p.m_nModelCode & kPwmFunction) == 0 && !qMap.empty() && qMap.back() == '*') {
    return Refuse(Message(kMsgNoFunction, {CharArg('P')}));
  }
  const bool threeContact = p.m_bytesPerLine == kBytesPerLine3;
  // Without the link function both an L mark and, outside the QM3 family, an MU coil are refused.
  if ((p.m_nModelCode & kLinkFunction) == 0) {
    if (p.m_usageMaps[CLADProgram::MapL].find('*') != std::string::npos) {
      return Refuse(Message(kMsgNoFunction, {CharArg('L')}));
    }
    for (int line = 0; line < p.m_lineCount && !p.IsQM3Family(); ++line) {
      const int base = p.LineOffset(line);
      if (base < 0) break;
      // The coil is the last cell of the line, at byte 12 of 16 or byte 20 of 24.
      const std::uint8_t* coil = p.m_grid.data() + base + p.m_bytesPerLine - kCellBytes;
      if (coil[0] == 'M' && coil[1] == 'U') return Refuse(Message(kMsgNoFunction, {std::string("MU")}));
    }
  }
  std::unordered_set<std::string> keys;
  for (int line = 0; line < p.m_lineCount; ++line) {
    const int base = p.LineOffset(line);
    if (base < 0) break;
    std::string key = CoilKey(p.m_grid.data() + base + p.m_bytesPerLine - kCellBytes, threeContact);
    // insert reports false for a key seen before. It stores a copy, so the key can still be moved
    // into the message.
    if (!keys.insert(key).second && !MayDriveTwice(key[1])) {
      return Refuse(Message(kMsgDuplicateCoil, {std::move(key)}));
    }
  }
  return {};
}

CheckResult LadWriteChecks::CheckNestingDepth(CLADProgram& p) {
  for (int line = 0; line < p.m_lineCount; ++line) {
    const int base = p.LineOffset(line);
    if (base < 0) break;
    const std::uint8_t* coil = p.m_grid.data() + base + p.m_bytesPerLine - kCellBytes;
    // A cell with a blank prefix or a blank letter is not followed.
    if (coil[0] == kBlank || coil[1] == kBlank) continue;
    const int number = CellNumber(coil[2], coil[3]);
    // Each coil starts with a fresh hop count, and the reset after the call leaves no count behind
    // in the program.
    p.m_nestCount = 0;
    const int exceeded = CoilNestingExceeded(p, coil[0], coil[1], number);
    p.m_nestCount = 0;
    if (exceeded != 0) {
      std::string name(1, static_cast<char>(coil[1]));
      // Only a capital letter counts as part of the name: 'A' and 'R' give "AR", any other prefix
      // leaves the letter alone.
      if (coil[0] >= 'A' && coil[0] <= 'Z') name.insert(name.begin(), static_cast<char>(coil[0]));
      return Refuse(Message(kMsgNestingDepth, {std::move(name), static_cast<long long>(number)}, false));
    }
  }
  return {};
}

// Picks the block's table from the coil and follows each of its parameters. The counter is not
// reset between parameters, so their hops add up against kMaxNesting.
int LadWriteChecks::CoilNestingExceeded(CLADProgram& p, std::uint8_t prefix, std::uint8_t letter, int n) {
  // Each parameter is three record bytes; follow them until one chain is too long.
  const auto follow = [&](std::span<const std::uint8_t> r, std::initializer_list<int> at, int type) {
    // A block number outside its table gives an empty record, which must not be indexed.
    if (r.empty()) return 0;
    const auto byte = [&](int i) { return i < 0 ? std::uint8_t{0xFF} : r[static_cast<std::size_t>(i)]; };
    const int* i = at.begin();
    return FollowParamReference(p, byte(i[0]), byte(i[1]), byte(i[2]), type);
  };
  const auto followRun = [&](std::span<const std::uint8_t> r, int from, int count, int type) {
    for (int k = 0; k < count && !r.empty(); ++k) {
      // Parameters lie one after another: from 2 they start at 2, 5, 8 and so on.
      const int at = from + 3 * k;
      if (follow(r, {at, at + 1, at + 2}, type) != 0) return 1;
    }
    return 0;
  };
  constexpr int kConstant = -1;  // stands for the byte 0xFF

  if (prefix != 'A' && letter == 'T') {
    if (p.m_timerParams.Mode(n) == 0) return 0;
    return follow(p.m_timerParams.Record(n), {2, 3, 6}, 1);
  }
  if (letter == 'C') {
    const auto r = p.m_counterParams.Record(n);
    if (r.empty()) return 0;
    // Outside mode 8 only one parameter can hold a reference; mode 8 has three.
    if (p.m_counterParams.Mode(n) != 8) return follow(r, {2, 3, 8}, 1);
    if (follow(r, {2, 3, 6}, 1) != 0 || follow(r, {4, 5, 7}, 1) != 0) return 1;
    // The last byte of the third parameter lies outside the record, so it is fetched from the
    // table's raw bytes. The empty test above must come first, as it ensures that n names a
    // record.
    const std::uint8_t extra = p.m_counterParams.bytes[CounterIntervalThirdAt(n)];
    return FollowParamReference(p, r[8], r[9], extra, 1);
  }
  if (letter == 'G') {
    const auto r = p.m_compareParams.Record(n);
    // With 0xFF as third byte only kinds written as 0xF7 or 0xF8 are followed; a kind byte below
    // 0xF0 counts as a constant.
    if (follow(r, {2, 3, 8}, 1) != 0 || follow(r, {6, 4, kConstant}, 2) != 0) return 1;
    return follow(r, {7, 5, kConstant}, 2);
  }
  if (letter == 'P') {
    const int mode = p.m_pwmParams.Mode(n);
    // Mode 1 has sixteen parameters and mode 2 has two; in other modes nothing is followed.
    const int count = mode == 1 ? 16 : mode == 2 ? 2 : 0;
    return followRun(p.m_pwmParams.Record(n), 2, count, 1);
  }
  if (letter == 'L') return 0;
  if (letter == 'S') return followRun(p.m_asParams.Record(n), 1, 2, 2);
  if (letter == 'D') return followRun(p.m_mdParams.Record(n), 1, 2, 2);
  if (letter == 'I') return followRun(p.m_pidParams.Record(n), 2, 6, 2);
  if (letter == 'X') return followRun(p.m_mxParams.Record(n), 2, 4, 2);
  // MV and CV share the letter V, so here the prefix has to choose the table.
  if (prefix == 'M' && letter == 'V') return followRun(p.m_mvParams.Record(n), 2, 2, 2);
  if (prefix == 'C' && letter == 'V') return followRun(p.m_cvParams.Record(n), 2, 5, 2);
  if (prefix == 'A' && letter == 'R') return followRun(p.m_arParams.Record(n), 2, 7, 2);
  return 0;
}

int LadWriteChecks::FollowParamReference(CLADProgram& p, std::uint8_t p0, std::uint8_t p1, std::uint8_t p2,
                                         int type) {
  constexpr int kAqKind = 7;
  constexpr int kDrKind = 8;
  int kind = 0;
  int number = 0;
  // Type 1 is marked by 0xA0, then 2 for AQ or 3 for DR, then the number: A0 03 05 leads to DR 5.
  if (type == 1) {
    constexpr std::uint8_t kReference = 0xA0;
    if (p0 != kReference) return 0;
    if (p1 != 2 && p1 != 3) {
      // A marked reference to anything else also clears the hops counted so far for this coil.
      p.m_nestCount = 0;
      return 0;
    }
    kind = p1 == 2 ? kAqKind : kDrKind;
    number = p2;
  } else {
    // Type 2 holds the kind in one of two forms: 0xF7 puts it in the lower half, 0x80 with a third
    // byte other than 0xFF in the upper half. The number is the second byte in both.
    if (p0 >> 4 == 0xF) {
      kind = p0 & 0x0F;
    } else if (p2 == 0xFF) {
      return 0;  // a constant
    } else {
      kind = p0 >> 4;
    }
    number = p1;
  }
  if (kind != kAqKind && kind != kDrKind) return 0;
  // The seventh hop answers 1. This also ends the recursion when records refer to each other in a
  // circle, such as a DR that names itself.
  if (++p.m_nestCount > kMaxNesting) return 1;
  const std::span<const std::uint8_t> r =
      kind == kAqKind ? p.m_aqParams.Record(number) : p.m_drParams.Record(number);
  if (r.empty()) return 0;
  // The target's own value is in bytes 1 to 3 and is read as type 2, even when the first reference
  // was type 1.
  return FollowParamReference(p, r[1], r[2], r[3], 2);
}

}  // namespace qm

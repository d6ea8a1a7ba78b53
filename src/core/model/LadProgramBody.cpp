#include <core/model/CounterIntervalByte.h>
#include "LadProgramBody.h"

#include "CLADProgram.h"
#include "Digits.h"
#include "LcdGlyphs.h"
#include "NetAddresses.h"
#include "ProgramBodyIo.h"
#include "SmtpServerSettings.h"

#include <core/platform/StringTable.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace qm {

namespace {

constexpr int kNotLadderFileText = 65139;

using namespace body;

/// Grid bytes and display rows the body holds, by generation.
struct Dims {
  std::size_t grid;
  std::size_t rows;
};
constexpr Dims kCurrentDims{9600, 1500};
constexpr Dims kPreviousDims{4800, 800};
constexpr int kCurrentLineLimit = 1500;
constexpr int kPreviousLineLimit = 800;

constexpr int kBlocks31 = 31;
/// Bytes of a PWM record the body holds: two head bytes and nine groups of six.
constexpr std::size_t kPwmStoredBytes = 56;
/// Comparators above this number get the analog input repair.
constexpr int kLastRepairFreeComparator = 15;
/// HMI/Text screens whose timer lines get the blank repair.
constexpr int kRepairedScreens = 15;
/// Retained data registers: value records 201..239, then the first LG record.
constexpr int kFirstRetainedRegister = 201;
constexpr int kLastRetainedRegister = 239;
/// The constant item between the addresses and the network I/O tables.
constexpr int kNetMarker = 999;
/// Capacities of the comment lines and of the title block's texts.
constexpr std::size_t kCommentCapacity = 52;
constexpr std::size_t kRemarkCapacity = 51;
/// The header format whose bodies are read as the current generation whatever
/// their family word.
constexpr int kCurrentFormatAnyFamily = 429;
/// Model codes whose comparators take the second pair of analog inputs.
bool ComparesSecondAnalogPair(int modelCode) noexcept {
  switch (modelCode & 0x7F) {
    case 8: case 9: case 10: case 11: case 24: case 25: case 26: case 27: return true;
    default: return false;
  }
}

/// Leading decimal digits of a text as a number (as atoi would read them).
int LeadingDecimal(std::span<const char> text) noexcept {
  int value = 0;
  for (char c : text) {
    const int d = DecimalDigitValue(c);
    if (d < 0) break;
    value = value * 10 + d;
  }
  return value;
}

// --- items -------------------------------------------------------------------

/// Records first..last of a table, each cut to `bytes` (its whole record by default).
template <class Io, class Table>
void Records(Io& io, Table& table, int first, int last, std::size_t bytes = Table::kRecordBytes) {
  for (int n = first; n <= last; ++n) io.raw(table.Record(n).first(bytes));
}

template <class Io, class Table>
void AllRecords(Io& io, Table& table) {
  Records(io, table, 1, Table::kRecords);
}

/// Bytes 0, 2, 4 and 6 of a little-endian word of eight, in that order.
constexpr std::uint32_t EvenBytesOfWord(std::uint64_t word) noexcept {
  word &= 0x00FF00FF00FF00FFULL;
  word = (word | word >> 8) & 0x0000FFFF0000FFFFULL;
  return static_cast<std::uint32_t>(word | word >> 16);
}

/// Pairs of bytes split into their first and their second bytes. The grid's
/// 9,600 pairs go eight at a time, a word of each.
void SplitPairs(std::span<const std::uint8_t> pairs, std::uint8_t* first, std::uint8_t* second) noexcept {
  const std::size_t count = pairs.size() / 2;
  std::size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 8 <= count; i += 8) {
      std::array<std::uint64_t, 2> words{};
      std::memcpy(words.data(), pairs.data() + 2 * i, sizeof words);
      const std::array<std::uint32_t, 2> firsts{EvenBytesOfWord(words[0]), EvenBytesOfWord(words[1])};
      const std::array<std::uint32_t, 2> seconds{EvenBytesOfWord(words[0] >> 8), EvenBytesOfWord(words[1] >> 8)};
      std::memcpy(first + i, firsts.data(), sizeof firsts);
      std::memcpy(second + i, seconds.data(), sizeof seconds);
    }
  }
  for (; i < count; ++i) {
    first[i] = pairs[2 * i];
    second[i] = pairs[2 * i + 1];
  }
}

/// Item 8: the grid and its link area, byte by byte interleaved.
template <class Io>
void GridAndLinks(Io& io, CLADProgram& p, std::size_t gridBytes) {
  if constexpr (Io::kReading) {
    const std::span<const std::uint8_t> pairs = io.archive().readView(2 * gridBytes);
    if (pairs.empty()) {
      std::fill_n(p.m_grid.begin(), gridBytes, std::uint8_t{0});
      std::fill_n(p.m_linkArea.begin(), gridBytes, std::uint8_t{0});
      return;
    }
    SplitPairs(pairs, p.m_grid.data(), p.m_linkArea.data());
  } else {
    std::vector<std::uint8_t> pairs(2 * gridBytes);
    for (std::size_t i = 0; i < gridBytes; ++i) {
      pairs[2 * i] = p.m_grid[i];
      pairs[2 * i + 1] = p.m_linkArea[i];
    }
    io.raw(pairs);
  }
}

/// Item 10: per block number the records of eight families.
template <class Io>
void BlockRecords(Io& io, CLADProgram& p) {
  for (int n = 1; n <= kBlocks31; ++n) {
    io.raw(p.m_timerParams.Record(n));
    io.raw(p.m_counterParams.Record(n));
    io.raw(std::span<std::uint8_t>(&p.m_counterParams.bytes[CounterIntervalThirdAt(n)], 1));
    io.raw(p.m_compareParams.Record(n));
    io.raw(p.m_rtcParams.Record(n));
    io.raw(p.m_hmiParams.Record(n));
    io.raw(p.m_linkParams.Record(n));
    io.raw(p.m_analogParams.Record(n));
  }
}

/// Items 11-20: the function-block tables and the HMI/Text screens.
template <class Io>
void FunctionBlockTables(Io& io, CLADProgram& p) {
  AllRecords(io, p.m_asParams);
  AllRecords(io, p.m_mdParams);
  AllRecords(io, p.m_mxParams);
  AllRecords(io, p.m_arParams);
  AllRecords(io, p.m_pidParams);
  Records(io, p.m_pwmParams, 1, CLADProgram::PwmTable::kRecords, kPwmStoredBytes);
  AllRecords(io, p.m_drParams);
  AllRecords(io, p.m_aqParams);
  AllRecords(io, p.m_shiftParams);
  for (int n = 1; n < kHmiSlots; ++n) io.raw(std::span<std::uint8_t>(p.m_hmiScreens[n]).first(kHmiCellBytes));
}

template <class Io>
void CommentTable(Io& io, CLADProgram& p) {
  if constexpr (Io::kReading) {
    p.m_pElemNote->LoadNotes(io.archive());
  } else {
    p.m_pElemNote->SaveNotes(io.archive());
  }
}

/// Comment line `line` of the rows, four lines to a row.
template <class Io>
void OneCommentLine(Io& io, CLADProgram& p, std::size_t line) {
  const std::size_t row = line / kCommentLines;
  const std::size_t k = line % kCommentLines;
  // A line is written only when it changes: most bodies hold no comment, and
  // the comment rows are made as they get a text.
  const CommentLine& held = std::as_const(p.m_commentText)[row][k];
  CommentLine text = held;
  io.shortText(text, kCommentCapacity);
  if constexpr (Io::kReading) {
    if (text != held) p.m_commentText[row][k] = text;
  }
}

/// How many bytes at the start of `bytes` are zeros.
std::size_t LeadingZeroBytes(std::span<const std::uint8_t> bytes) noexcept {
  static constexpr std::array<std::uint8_t, 64> kZeros{};
  std::size_t n = 0;
  while (bytes.size() - n >= kZeros.size() && std::memcmp(bytes.data() + n, kZeros.data(), kZeros.size()) == 0) {
    n += kZeros.size();
  }
  while (n < bytes.size() && bytes[n] == 0) ++n;
  return n;
}

/// Comment line `line` emptied, as reading a zero length does; a row never
/// written stays unmade.
void EmptyCommentLine(CLADProgram& p, std::size_t line) {
  const std::size_t row = line / kCommentLines;
  const std::size_t k = line % kCommentLines;
  if (std::as_const(p.m_commentText)[row][k] != CommentLine{}) p.m_commentText[row][k] = CommentLine{};
}

/// Comment lines first..first+count-1 emptied, whole rows at once.
void EmptyCommentLines(CLADProgram& p, std::size_t first, std::size_t count) {
  const std::size_t end = first + count;
  std::size_t line = first;
  for (; line < end && line % kCommentLines != 0; ++line) EmptyCommentLine(p, line);
  const std::size_t rows = (end - line) / kCommentLines;
  p.m_commentText.Clear(line / kCommentLines, rows);
  for (line += rows * kCommentLines; line < end; ++line) EmptyCommentLine(p, line);
}

/// Item 22: the comment lines, each a length byte and its text.
template <class Io>
void CommentLines(Io& io, CLADProgram& p, std::size_t rows) {
  const std::size_t lines = rows * kCommentLines;
  std::size_t line = 0;
  while (line < lines) {
    if constexpr (Io::kReading) {
      // Empty lines are a zero byte each, read as one run: most bodies hold no
      // comment. Once the body has ended every line left reads empty.
      Archive::Reader& ar = io.archive();
      const std::size_t empty = ar.ok() ? LeadingZeroBytes(ar.peek(lines - line)) : lines - line;
      if (empty > 0) {
        EmptyCommentLines(p, line, empty);
        if (ar.ok()) ar.skip(empty);
        line += empty;
        continue;
      }
    }
    OneCommentLine(io, p, line);
    ++line;
  }
}

/// Items 22-24: comment lines, title block, user glyphs.
template <class Io>
void CommentsTitleGlyphs(Io& io, CLADProgram& p, std::size_t rows) {
  CommentLines(io, p, rows);
  LadTitleBlock& t = p.m_titleBlock;
  io.shortText(t.acTitle, t.acTitle.size());
  io.shortText(t.acCompany, t.acCompany.size());
  io.shortText(t.acProgrammer, t.acProgrammer.size());
  io.shortText(t.acVersion, t.acVersion.size());
  io.shortText(t.acDate, t.acDate.size());
  for (auto& remark : t.acRemarks) io.shortText(remark, kRemarkCapacity);
  for (UserGlyph& glyph : p.m_aUserGlyphs) io.raw(glyph);
}

/// Item 26: the value words of the retained data registers and of LG01.
template <class Io>
void RetainedValues(Io& io, CLADProgram& p) {
  for (int pos = kFirstRetainedRegister; pos <= kLastRetainedRegister; ++pos) {
    io.i32(p.m_dataRegisterValues[static_cast<std::size_t>(pos)][0]);
  }
  io.i32(p.m_dataRegisterValues[CLADProgram::kDrValueRecords][0]);
}

/// Item 28 in its four groups, each optional.
template <class Io>
void SystemWords(Io& io, CLADProgram& p) {
  if (io.more()) {
    io.i32(p.m_nLcdLanguage);
    io.i32(p.m_nLanguageVariant);
    if constexpr (Io::kReading) {
      p.m_nLcdLanguage = std::max(p.m_nLcdLanguage, 1);
      BuildLcdGlyphMap(p.m_anCharGlyph, p.m_nLanguageVariant);
    }
  }
  if (io.more()) {
    for (int* field : {&p.m_nStationNo, &p.m_nDrSigned, &p.m_nRs485Mode, &p.m_nBaudIndex}) io.i32(*field);
  }
  if (io.more()) {
    // The header decides the generation; the stored value is not taken over.
    int generation = p.m_nGeneration;
    io.i32(generation);
  }
  if (io.more()) {
    io.i32(p.m_bFiveContact);
    if constexpr (Io::kReading) p.m_bFiveContact = p.m_bFiveContact != 0 ? 1 : 0;
  }
}

/// Item 29: the daylight-saving mode and the five values of its rule.
template <class Io>
void DaylightSaving(Io& io, CLADProgram& p, bool& repaired) {
  io.i32(p.m_nDstMode);
  const int mode = p.m_nDstMode;
  if (mode >= 1 && mode <= 3) {
    for (int& v : p.m_anDstRules[static_cast<std::size_t>(mode - 1)]) io.i32(v);
    return;
  }
  std::array<int, 5> values{};
  if constexpr (!Io::kReading) {
    // Modes above 3 carry the rule of mode 3; mode 0 (and below) zeros.
    if (mode > 3) values = p.m_anDstRules[2];
  }
  for (int& v : values) io.i32(v);
  if constexpr (Io::kReading) {
    if (std::all_of(values.begin(), values.end(), [](int v) { return v == 0; })) {
      p.m_nDstMode = 0;
    } else {
      p.m_nDstMode = 3;
      p.m_anDstRules[2] = values;
      p.m_bOpenClockDialog = 1;
      repaired = true;
    }
  }
}

/// Items 31-44 of a current-generation body; 38-44 by the header's minor number.
template <class Io>
void CurrentGenerationItems(Io& io, CLADProgram& p, int minor) {
  if (io.more()) io.raw(p.m_filterParams.bytes);
  if (io.more()) AllRecords(io, p.m_nqParams);
  if (io.more()) {
    for (int* field : {&p.m_nUtcSign, &p.m_nUtcEnable, &p.m_nUtcHours}) io.i32(*field);
    for (std::uint32_t* address : NetAddresses::FileOrder(p)) {
      io.raw(MemoryBytes(*address));
    }
  }
  if (io.more()) {
    int marker = kNetMarker;
    io.i32(marker);
  }
  if (io.more()) {
    NetIoTable(io, std::span<CNetIoEntry>(p.m_aNetIoNI));
    NetIoTable(io, std::span<CNetIoEntry>(p.m_aNetIoNQ));
    NetIoTable(io, std::span<CNetIoEntry>(p.m_aNetIoAI));
    NetIoTable(io, std::span<CNetIoEntry>(p.m_aNetIoAQ));
  }
  if (io.more()) ModbusAndMailUser(io, p);
  if (minor > 1 && io.more()) io.i32(p.m_bEmailEnabled);
  if (minor > 2 && io.more()) AllRecords(io, p.m_lgParams);
  if (minor > 3 && io.more()) io.i32(p.m_nNetRole);
  if (minor > 4 && io.more()) MailServer(io, p.m_smtpServer);
  if (minor > 73 && io.more()) io.i32(p.m_nSwhValue);
  if (minor > 74 && io.more()) {
    AllRecords(io, p.m_mvParams);
    AllRecords(io, p.m_cvParams);
  }
}

/// A body that ended early is refused whole, so a reader need not walk the
/// thousands of comment lines and the items after it.
template <class Io>
bool BodyEnded(Io& io) {
  if constexpr (Io::kReading) {
    return !io.archive().ok();
  } else {
    return false;
  }
}

/// Items 10 to the end.
template <class Io>
void Sections(Io& io, CLADProgram& p, const Dims& dims, bool current, int minor, bool& dstRepaired) {
  BlockRecords(io, p);
  FunctionBlockTables(io, p);
  CommentTable(io, p);
  if (BodyEnded(io)) return;
  CommentsTitleGlyphs(io, p, dims.rows);
  if (BodyEnded(io)) return;
  SimRules(io, p);
  RetainedValues(io, p);
  if (io.more()) AllRecords(io, p.m_muParams);
  SystemWords(io, p);
  if (io.more()) DaylightSaving(io, p, dstRepaired);
  if (io.more()) io.i32(p.m_nKeepCode);
  if (current) CurrentGenerationItems(io, p, minor);
}

// --- repairs after reading ---------------------------------------------------

/// Comparators above 15 of old bodies: an unset analog input becomes the
/// model's first or second input.
void RepairComparatorInputs(CLADProgram& p) {
  const bool second = ComparesSecondAnalogPair(p.m_nModelCode);
  for (int n = kLastRepairFreeComparator + 1; n <= kBlocks31; ++n) {
    const std::span<std::uint8_t> r = p.m_compareParams.Record(n);
    if (r[6] == 0xA3 && r[4] == 0xFF) r[4] = second ? 5 : 1;
    if (r[7] == 0xA3 && r[5] == 0xFF) r[5] = second ? 6 : 2;
  }
}

/// Timer lines of the first screens: byte 5 of a line starting 0xF2 'T' is a blank.
void RepairScreenTimerLines(CLADProgram& p) {
  for (int n = 1; n <= kRepairedScreens; ++n) {
    for (int line = 0; line < kHmiCellBytes / kHmiLineBytes; ++line) {
      std::uint8_t* row = p.m_hmiScreens[n].data() + line * kHmiLineBytes;
      if (row[0] == 0xF2 && row[1] == 'T') row[5] = ' ';
    }
  }
}

// --- the fixed head ----------------------------------------------------------

LadProgramBody::Header HeaderOf(std::string_view text) noexcept {
  LadProgramBody::Header h{};
  std::copy_n(text.begin(), std::min(text.size(), h.size()), h.begin());
  return h;
}

bool IsCurrentFamilyWord(const LadProgramBody::Header& h) noexcept {
  return std::string_view(h.data() + 1, 4) == "PQM3";
}

/// Whether a current-generation body written under this minor number would
/// leave out something the program holds (items 38-44 go only above their
/// numbers; a reader of such a body keeps a new program's values).
bool HoldsItemsAbove(const CLADProgram& p, int minor) noexcept {
  constexpr int kNewNetRole = 1;
  return (minor <= 1 && p.m_bEmailEnabled != 0) || (minor <= 2 && !p.LgRecordsAtDefaults()) ||
         (minor <= 3 && p.m_nNetRole != kNewNetRole) || (minor <= 4 && !(p.m_smtpServer == SmtpServerSettings{})) ||
         (minor <= 73 && p.m_nSwhValue != 0) ||
         (minor <= 74 && !(p.MvRecordsAtDefaults() && p.CvRecordsAtDefaults()));
}

/// The header a program is written with: its own when a reader would read it
/// as the program's generation and the body it admits keeps everything the
/// program holds, else the generation's header (never data dropped unseen).
LadProgramBody::Header HeaderToWrite(const CLADProgram& p) noexcept {
  const LadProgramBody::HeaderInfo info = LadProgramBody::JudgeHeader(p.m_acHeader);
  const bool current = p.IsQM3Family();
  if (info.bAccepted && info.bCurrent == current && !(current && HoldsItemsAbove(p, info.nMinor))) {
    return p.m_acHeader;
  }
  return HeaderOf(current ? LadProgramBody::kCurrentHeader : LadProgramBody::kPreviousHeader);
}

/// The password from its four characters, one hex digit each as the writer
/// puts them: the digits 0-9 give the same nibbles as their decimal value
/// re-coded, and a password typed with the letters A-F keeps them.
int PasswordFromDigits(std::span<const char> digits) noexcept {
  int value = 0;
  for (const char c : digits) {
    const int d = HexDigitValue(c);
    if (d < 0) break;
    value = value * 16 + d;
  }
  return value;
}

/// Items 1-9 of the writer.
void WriteHead(CLADProgram& p, Archive::Writer& ar, const LadProgramBody::Header& header, const Dims& dims) {
  p.m_acHeader = header;
  ar.writeBytes(AsBytes(std::span<char>(p.m_acHeader)));

  p.m_byModelCode = static_cast<std::uint8_t>(p.m_nModelCode);
  ar.writeUInt8(static_cast<std::uint8_t>(p.m_nModelCode + (p.IsQM3Family() ? 0 : 128)));

  if (p.m_nPassword > 0 && p.m_byPasswordFlag == 0) p.m_byPasswordFlag = 1;
  if (p.m_nPassword == 0) p.m_byPasswordFlag = 0;
  ar.writeUInt8(p.m_byPasswordFlag);
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (int shift = 12; shift >= 0; shift -= 4) {
    ar.writeUInt8(static_cast<std::uint8_t>(kHex[(p.m_nPassword >> shift) & 0xF] | 0x80));
  }

  ar.writeUInt8(p.m_byReserved);
  const int comments = std::clamp(p.m_commentLineCount, 0, 999);
  for (int div : {100, 10, 1}) ar.writeUInt8(static_cast<std::uint8_t>('0' + comments / div % 10));
  for (int value : {p.m_nRemoteIoMode, p.m_nMKeepOff, p.m_nIoCountIndex, p.m_nIoAlarmOff, p.m_nCKeep,
                    p.m_nBacklight, p.m_nZSet}) {
    ar.writeUInt8(static_cast<std::uint8_t>(value));
  }
  WriteIo io(ar);
  GridAndLinks(io, p, dims.grid);
  io.raw(std::span<const std::uint8_t>(p.m_rowKind).first(dims.rows));
}

/// Items 2-9 of the reader, after the header has been accepted.
void ReadHead(CLADProgram& p, Archive::Reader& ar, const Dims& dims) {
  std::array<char, 4> password{};
  p.m_byPasswordFlag = ar.readUInt8();
  ar.readBytes(AsBytes(password));
  for (char& c : password) c = static_cast<char>(c & 0x7F);
  if (p.m_byPasswordFlag != 0) p.m_nPassword = PasswordFromDigits(password);

  p.m_byReserved = ar.readUInt8();
  std::array<char, 3> comments{};
  ar.readBytes(AsBytes(comments));
  p.m_commentLineCount = LeadingDecimal(comments);
  for (int* field : {&p.m_nRemoteIoMode, &p.m_nMKeepOff, &p.m_nIoCountIndex, &p.m_nIoAlarmOff, &p.m_nCKeep,
                     &p.m_nBacklight, &p.m_nZSet}) {
    *field = ar.readInt8();
  }
  ReadIo io(ar);
  GridAndLinks(io, p, dims.grid);
  io.raw(std::span<std::uint8_t>(p.m_rowKind).first(dims.rows));
  p.m_rowsInUse = static_cast<int>(
      std::count(p.m_rowKind.begin(), p.m_rowKind.begin() + static_cast<std::ptrdiff_t>(dims.rows), kRowComment));
}

LadBodyResult Failure(LadBodyStatus status, std::string error) {
  LadBodyResult result;
  result.status = status;
  result.strError = std::move(error);
  return result;
}

}  // namespace

LadProgramBody::HeaderInfo LadProgramBody::JudgeHeader(const Header& header) noexcept {
  HeaderInfo info;
  info.bQm3Family = std::string_view(header.data() + 2, 3) == "QM3";
  info.nMinor = LeadingDecimal(std::span<const char>(header.data() + 12, 2));
  info.nFormat = std::max(DecimalDigitValue(header[10]), 0) * 100 + info.nMinor;
  info.bAccepted = info.bQm3Family || info.nMinor > 22;
  info.bCurrent = info.bAccepted && (IsCurrentFamilyWord(header) || info.nFormat == kCurrentFormatAnyFamily);
  return info;
}

void LadProgramBody::Write(CLADProgram& program, Archive::Writer& ar) {
  const Header header = HeaderToWrite(program);
  const HeaderInfo info = JudgeHeader(header);
  const Dims dims = program.IsQM3Family() ? kCurrentDims : kPreviousDims;
  WriteHead(program, ar, header, dims);
  WriteIo io(ar);
  bool unused = false;
  Sections(io, program, dims, info.bCurrent, info.nMinor, unused);
}

LadBodyResult LadProgramBody::Read(CLADProgram& p, Archive::Reader& ar, const LadBodyLoadOptions& options) {
  Header loaded{};
  ar.readBytes(AsBytes(std::span<char>(loaded)));
  if (!ar.ok()) return Failure(LadBodyStatus::Damaged, ar.error());
  p.m_acLoadedHeader = loaded;

  const HeaderInfo info = JudgeHeader(loaded);
  // The header's bytes are not shown: a damaged file holds anything there.
  if (!info.bAccepted) return Failure(LadBodyStatus::UnknownHeader, LoadString(kNotLadderFileText));
  if (info.bQm3Family && options.bImportingLadder && p.IsStandardCapacity()) {
    return Failure(LadBodyStatus::Qm3IntoStandard, "a QM3-format program cannot go into a standard station");
  }

  const std::uint8_t modelByte = ar.readUInt8();
  p.m_byStoredModel = modelByte;
  // A program file keeps its station's header unless that header speaks for
  // the other generation: the header stays in step with the generation.
  const bool ownHeaderFits = JudgeHeader(p.m_acHeader).bAccepted &&
                             JudgeHeader(p.m_acHeader).bCurrent == info.bCurrent;
  if (info.bCurrent && !IsCurrentFamilyWord(loaded)) {
    p.m_acHeader = HeaderOf(kCurrentHeader);
  } else if (options.bOpeningProject || !ownHeaderFits) {
    p.m_acHeader = loaded;
  }
  p.m_nGeneration = info.bCurrent ? 0 : 1;
  if (p.m_bImporting == 0) p.m_nModelCode = info.bCurrent ? modelByte : (modelByte & 0x7F);
  // The body's model before the catalogue: its record and the operand pools
  // are the model's, not those of catalogue entry 0.
  p.SetModelFromDeviceCode(p.m_nModelCode, 1);
  p.m_nModelNumber = p.m_nSelectedModel;
  p.LoadModelCatalogue();

  const Dims dims = info.bCurrent ? kCurrentDims : kPreviousDims;
  ReadHead(p, ar, dims);
  ReadIo io(ar);
  LadBodyResult result;
  Sections(io, p, dims, info.bCurrent, info.nMinor, result.bDstRepaired);
  if (!ar.ok()) return Failure(LadBodyStatus::Damaged, ar.error());
  RepairComparatorInputs(p);
  RepairScreenTimerLines(p);

  p.SetupDimensions();
  p.m_lineLimit = info.bCurrent ? kCurrentLineLimit : kPreviousLineLimit;
  const int commentRows = p.m_rowsInUse;
  p.m_rowsInUse += p.m_lineCount;
  if (p.m_rowsInUse > p.m_lineLimit) {
    return Failure(LadBodyStatus::Damaged, std::to_string(commentRows) + " comment rows and " +
                                               std::to_string(p.m_lineCount) + " program lines exceed " +
                                               std::to_string(p.m_lineLimit) + " display rows");
  }
  p.SetModelFromDeviceCode(p.m_nModelCode, 1);
  p.SetModel(p.m_nSelectedModel, p.m_nStationNo);
  p.m_byModelCode = static_cast<std::uint8_t>(p.m_nModelCode);
  p.RecountUsage();
  p.PushUndoSnapshot();
  return result;
}

}  // namespace qm

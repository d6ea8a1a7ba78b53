#include "CDeviceProtocol.h"

#include "CommandTable.h"

#include <algorithm>
#include <cstddef>

namespace qm {

std::string g_strFrameTag = "1";
ModuleClock g_ModuleClock;
int g_bClockStatus = 0;

namespace {

// Command indexes of the builders.
constexpr int kIndexIR = 0;
constexpr int kIndexIW = 1;
constexpr int kIndexMR = 3;
constexpr int kIndexCL = 4;
constexpr int kIndexST = 5;
constexpr int kIndexRU = 6;
constexpr int kIndexPA = 7;
constexpr int kIndexBRR = 42;
constexpr int kIndexBWR = 44;
constexpr int kIndexSR = 59;
constexpr int kIndexSW = 60;
constexpr int kIndexAR = 61;
constexpr int kIndexXR = 68;
constexpr int kIndexXW = 69;
constexpr int kIndexER = 70;
constexpr int kIndexSWM = 92;
constexpr int kIndexSRM = 93;
constexpr int kIndexSWN = 94;
constexpr int kIndexSRN = 95;
constexpr int kIndexSWValue = 143;
constexpr int kIndexSRValue = 144;
constexpr int kIndexDRB = 245;
constexpr int kIndexPR = 263;
constexpr int kIndexSDW = 295;
constexpr int kIndexSDR = 296;
constexpr int kIndexSDC = 297;
constexpr int kIndexSDU = 298;
constexpr int kIndexSWR = 306;
constexpr int kIndexSRR = 307;
constexpr int kIndexSWF = 310;
constexpr int kIndexSDA = 317;
constexpr int kIndexWR = 318;
constexpr int kIndexWW = 319;

/// The one-letter "PR" kind that asks for network outputs; every other kind asks
/// for analog outputs.
constexpr int kPRKindNQ = 63;

/// Scan times the relay accepts in its "SWM" field; others are sent as "00".
constexpr int kMinScanTime = 6;
constexpr int kMaxScanTime = 90;

/// Length of the web login's user and password fields.
constexpr std::size_t kWebLoginFieldLength = 8;

/// Operand family of an "OR" request by command index, and the index whose request
/// length seals it (the family's own table entry: the aliases have none).
struct OrFamily {
  int index;
  char letter;
  int sealIndex;
};

constexpr OrFamily kOrFamilies[] = {
    {61, 'K', 223},  {64, 'O', 223},  {65, 'E', 330},  {164, 'Q', 223}, {223, 'Q', 223},
    {165, 'Y', 258}, {258, 'Y', 258}, {166, 'M', 259}, {259, 'M', 259}, {167, 'N', 260},
    {260, 'N', 260}, {168, 'H', 261}, {261, 'H', 261}, {169, 'L', 264}, {264, 'L', 264},
    {170, 'P', 266}, {266, 'P', 266}, {214, 'S', 265}, {265, 'S', 265},
};

/// The "SWN" fields in the relay's order: which value (from 1) and how many digits.
struct SwnField {
  int value;
  int width;
};

constexpr SwnField kSwnFields[] = {
    {1, 1},  {2, 2},  {3, 1},  {5, 2},  {6, 1},  {4, 2},  {7, 2},  {8, 1},
    {10, 2}, {11, 1}, {9, 2},  {12, 2}, {13, 1}, {15, 2}, {16, 1}, {14, 2},
};

/// The clock fields in the order both the "BRR" reply and the "BWR" request carry
/// them: the weekday as one digit, the others as two decimal digits.
struct ClockField {
  int ModuleClock::*member;
  int width;
  int max;
};

constexpr ClockField kClockFields[] = {
    {&ModuleClock::nWeekday, 1, 6}, {&ModuleClock::nHour, 2, 23},  {&ModuleClock::nMinute, 2, 59},
    {&ModuleClock::nSecond, 2, 59}, {&ModuleClock::nYear, 2, 99},  {&ModuleClock::nMonth, 2, 12},
    {&ModuleClock::nDay, 2, 31},
};

/// Layout of a "BRR" reply.
constexpr std::size_t kClockReplyStatusPos = 7;
constexpr std::size_t kClockReplyFieldsPos = 8;
constexpr std::size_t kClockReplyEtxPos = 23;

/// Position of the error digit in an error reply.
constexpr std::size_t kErrorDigitPos = 5;

std::uint8_t frameSum(const std::uint8_t* frame, int count) noexcept {
  unsigned sum = 0;
  for (int i = 0; i < count; ++i) {
    sum += frame[i];
  }
  return static_cast<std::uint8_t>(sum);
}

std::uint8_t digitByte(int value) noexcept {
  return static_cast<std::uint8_t>(CDeviceProtocol::HexDigitChar(value));
}

std::uint8_t* putHex(std::uint8_t* p, int value) noexcept {
  *p = digitByte(value);
  return p + 1;
}

/// Two hex digits of the value's low byte, high nibble first.
std::uint8_t* putHexByte(std::uint8_t* p, int value) noexcept {
  p = putHex(p, (value >> 4) & 0xF);
  return putHex(p, value & 0xF);
}

/// The value as width decimal digits, most significant first: the leading digit is
/// value / 10^(width-1), each following one the next decimal place.
std::uint8_t* putDecimal(std::uint8_t* p, int value, int width) noexcept {
  int divisor = 1;
  for (int i = 1; i < width; ++i) {
    divisor *= 10;
  }
  p = putHex(p, value / divisor);
  for (divisor /= 10; divisor > 0; divisor /= 10) {
    p = putHex(p, (value / divisor) % 10);
  }
  return p;
}

std::uint8_t* putText(std::uint8_t* p, std::string_view text) noexcept {
  return std::copy(text.begin(), text.end(), p);
}

void sealWithIndex(std::uint8_t* frame, int index) noexcept {
  CDeviceProtocol::SealFrame(frame, requestLength(index));
}

/// The decimal value of width digit characters, or -1 when one is not a digit.
int decimalAt(std::span<const std::uint8_t> text, std::size_t pos, int width) noexcept {
  int value = 0;
  for (int i = 0; i < width; ++i) {
    const std::uint8_t c = text[pos + static_cast<std::size_t>(i)];
    if (c < '0' || c > '9') {
      return -1;
    }
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

CDeviceProtocol::CDeviceProtocol() = default;

CDeviceProtocol::~CDeviceProtocol() = default;

// --- frame helpers -----------------------------------------------------------------

char CDeviceProtocol::HexDigitChar(int value) noexcept {
  const auto low = static_cast<unsigned char>(value);
  return static_cast<char>(low < 10 ? '0' + low : low + 55);
}

void CDeviceProtocol::SealFrame(std::uint8_t* frame, int n) noexcept {
  if (n < 3) {
    return;
  }
  const std::uint8_t sum = frameSum(frame, n - 3);
  putHexByte(frame + n - 3, sum);
  frame[n - 1] = kEtx;
}

std::uint8_t* CDeviceProtocol::writeHeader(std::uint8_t* frame, std::string_view letters,
                                           int station) const noexcept {
  frame[0] = kStx;
  frame[1] = '?';
  putDecimal(frame + 2, station, 2);
  frame[4] = static_cast<std::uint8_t>(g_strFrameTag.empty() ? '1' : g_strFrameTag.front());
  return putText(frame + 5, letters);
}

std::uint8_t* CDeviceProtocol::writeHeader(std::uint8_t* frame,
                                           std::string_view letters) const noexcept {
  return writeHeader(frame, letters, m_nStation);
}

void CDeviceProtocol::buildPlainFrame(std::uint8_t* frame, std::string_view letters,
                                      int index) const noexcept {
  writeHeader(frame, letters);
  sealWithIndex(frame, index);
}

// --- builders without data ---------------------------------------------------------

void CDeviceProtocol::BuildCLFrame(std::uint8_t* frame) const noexcept {
  buildPlainFrame(frame, "CL", kIndexCL);
}

void CDeviceProtocol::BuildSTFrame(std::uint8_t* frame) const noexcept {
  buildPlainFrame(frame, "ST", kIndexST);
}

void CDeviceProtocol::BuildRUFrame(std::uint8_t* frame) const noexcept {
  buildPlainFrame(frame, "RU", kIndexRU);
}

void CDeviceProtocol::BuildMRFrame(std::uint8_t* frame) const noexcept {
  buildPlainFrame(frame, "MR", kIndexMR);
}

void CDeviceProtocol::BuildIRFrame(std::uint8_t* frame) const noexcept {
  // Any relay answers station 1 with its own ID, so the ID can be learnt.
  writeHeader(frame, "IR", 1);
  sealWithIndex(frame, kIndexIR);
}

void CDeviceProtocol::BuildSRFrame(std::uint8_t* frame) const noexcept {
  buildPlainFrame(frame, "SR", kIndexSR);
}

void CDeviceProtocol::BuildSRRFrame(std::uint8_t* frame) const noexcept {
  buildPlainFrame(frame, "SRR", kIndexSRR);
}

void CDeviceProtocol::BuildSRMFrame(std::uint8_t* frame) const noexcept {
  buildPlainFrame(frame, "SRM", kIndexSRM);
}

void CDeviceProtocol::BuildSRNFrame(std::uint8_t* frame) const noexcept {
  buildPlainFrame(frame, "SRN", kIndexSRN);
}

void CDeviceProtocol::BuildXRFrame(std::uint8_t* frame) const noexcept {
  buildPlainFrame(frame, "XR", kIndexXR);
}

void CDeviceProtocol::BuildERFrame(std::uint8_t* frame) const noexcept {
  buildPlainFrame(frame, "ER", kIndexER);
}

void CDeviceProtocol::BuildWRFrame(std::uint8_t* frame) const noexcept {
  buildPlainFrame(frame, "WR", kIndexWR);
}

void CDeviceProtocol::BuildSDWFrame(std::uint8_t* frame) const noexcept {
  buildPlainFrame(frame, "SDW", kIndexSDW);
}

void CDeviceProtocol::BuildSDRFrame(std::uint8_t* frame) const noexcept {
  buildPlainFrame(frame, "SDR", kIndexSDR);
}

void CDeviceProtocol::BuildSDCFrame(std::uint8_t* frame) const noexcept {
  buildPlainFrame(frame, "SDC", kIndexSDC);
}

void CDeviceProtocol::BuildSDUFrame(std::uint8_t* frame) const noexcept {
  buildPlainFrame(frame, "SDU", kIndexSDU);
}

void CDeviceProtocol::BuildBRRFrame(std::uint8_t* frame) const noexcept {
  buildPlainFrame(frame, "BRR01", kIndexBRR);
}

void CDeviceProtocol::BuildAWHeader(std::uint8_t* frame) const noexcept {
  writeHeader(frame, "AW");
}

// --- builders with data ------------------------------------------------------------

void CDeviceProtocol::BuildIWFrame(std::uint8_t* frame, int newId) const noexcept {
  putDecimal(writeHeader(frame, "IW"), newId, 2);
  sealWithIndex(frame, kIndexIW);
}

void CDeviceProtocol::BuildPAFrame(std::uint8_t* frame, int password) const noexcept {
  std::uint8_t* p = writeHeader(frame, "PA");
  p = putHexByte(p, password >> 8);
  putHexByte(p, password);
  sealWithIndex(frame, kIndexPA);
}

void CDeviceProtocol::BuildSRValueFrame(std::uint8_t* frame, char letter) const noexcept {
  *writeHeader(frame, "SR") = static_cast<std::uint8_t>(letter);
  sealWithIndex(frame, kIndexSRValue);
}

void CDeviceProtocol::BuildSWFrame(std::uint8_t* frame,
                                   const std::array<int, 6>& values) const noexcept {
  std::uint8_t* p = writeHeader(frame, "SW");
  for (int value : values) {
    p = putHex(p, value);
  }
  sealWithIndex(frame, kIndexSW);
}

void CDeviceProtocol::BuildSWFlagFrame(std::uint8_t* frame,
                                       const std::array<int, 5>& values) const noexcept {
  std::uint8_t* p = putHex(writeHeader(frame, "SW"), values[0]);
  *p++ = '1';
  for (std::size_t i = 1; i < values.size(); ++i) {
    p = putHex(p, values[i]);
  }
  sealWithIndex(frame, kIndexSW);
}

void CDeviceProtocol::BuildSWValueFrame(std::uint8_t* frame, char letter,
                                        const std::array<int, 6>& values) const noexcept {
  std::uint8_t* p = writeHeader(frame, "SW");
  *p++ = static_cast<std::uint8_t>(letter);
  for (int value : values) {
    p = putHexByte(p, value);
  }
  sealWithIndex(frame, kIndexSWValue);
}

void CDeviceProtocol::BuildSWMFrame(std::uint8_t* frame,
                                    const std::array<int, 6>& values) const noexcept {
  std::uint8_t* p = writeHeader(frame, "SWM");
  for (std::size_t i = 0; i < 4; ++i) {
    p = putHex(p, values[i]);
  }
  const int scanTime = values[4];
  const bool accepted = scanTime >= kMinScanTime && scanTime <= kMaxScanTime;
  p = putDecimal(p, accepted ? scanTime : 0, 2);
  putHex(p, values[5]);
  sealWithIndex(frame, kIndexSWM);
}

void CDeviceProtocol::BuildSWNFrame(std::uint8_t* frame,
                                    const std::array<int, 16>& values) const noexcept {
  std::uint8_t* p = writeHeader(frame, "SWN");
  for (const SwnField& field : kSwnFields) {
    const int value = values[static_cast<std::size_t>(field.value - 1)];
    p = field.width == 1 ? putHex(p, value) : putDecimal(p, value, field.width);
  }
  sealWithIndex(frame, kIndexSWN);
}

void CDeviceProtocol::BuildSWRFrame(std::uint8_t* frame, int value1, int value2,
                                    int value3) const noexcept {
  std::uint8_t* p = putHex(writeHeader(frame, "SWR"), value1);
  putHex(putDecimal(p, value3, 2), value2);
  sealWithIndex(frame, kIndexSWR);
}

void CDeviceProtocol::BuildARFrame(std::uint8_t* frame, int value) const noexcept {
  putHex(writeHeader(frame, "AR"), value);
  sealWithIndex(frame, kIndexAR);
}

void CDeviceProtocol::BuildXWFrame(std::uint8_t* frame, int value1, int value2) const noexcept {
  putHex(putHex(writeHeader(frame, "XW"), value1), value2);
  sealWithIndex(frame, kIndexXW);
}

bool CDeviceProtocol::BuildWWFrame(std::uint8_t* frame, std::string_view user,
                                   std::string_view password) const noexcept {
  if (user.size() != kWebLoginFieldLength || password.size() != kWebLoginFieldLength) {
    return false;
  }
  putText(putText(writeHeader(frame, "WW"), user), password);
  sealWithIndex(frame, kIndexWW);
  return true;
}

void CDeviceProtocol::BuildORFrame(std::uint8_t* frame, int index, int number) const noexcept {
  std::uint8_t* p = writeHeader(frame, "OR");
  const auto* family = std::find_if(std::begin(kOrFamilies), std::end(kOrFamilies),
                                    [index](const OrFamily& f) { return f.index == index; });
  int sealIndex = index;
  if (family != std::end(kOrFamilies)) {
    *p = static_cast<std::uint8_t>(family->letter);
    sealIndex = family->sealIndex;
  }
  // Operand numbers fit one byte; keeping two digits keeps the frame's layout.
  putHexByte(p + 1, number);
  sealWithIndex(frame, sealIndex);
}

void CDeviceProtocol::BuildDRBFrame(std::uint8_t* frame, int block) const noexcept {
  putDecimal(writeHeader(frame, "DRB"), block, 3);
  sealWithIndex(frame, kIndexDRB);
}

void CDeviceProtocol::BuildPRFrame(std::uint8_t* frame, int kind, int number) const noexcept {
  std::uint8_t* p = writeHeader(frame, kind == kPRKindNQ ? "PRNQ0" : "PRAQ0");
  putText(putHex(p, number + 1), "01");
  sealWithIndex(frame, kIndexPR);
}

void CDeviceProtocol::BuildSDFrame(std::uint8_t* frame, char command) const noexcept {
  *writeHeader(frame, "SD") = static_cast<std::uint8_t>(command);
  sealWithIndex(frame, kIndexSDU);
}

void CDeviceProtocol::BuildSDAFrame(std::uint8_t* frame, char command) const noexcept {
  std::uint8_t* p = writeHeader(frame, "SDA");
  *p++ = static_cast<std::uint8_t>(command);
  putText(p, "00");
  sealWithIndex(frame, kIndexSDA);
}

void CDeviceProtocol::BuildSWFFrame(std::uint8_t* frame, int on) const noexcept {
  *writeHeader(frame, "SWF") = on == 1 ? '1' : '0';
  sealWithIndex(frame, kIndexSWF);
}

void CDeviceProtocol::BuildBWRFrame(std::uint8_t* frame, const ModuleClock& clock) const noexcept {
  std::uint8_t* p = writeHeader(frame, "BWR010");
  for (const ClockField& field : kClockFields) {
    const int value = clock.*field.member;
    p = field.width == 1 ? putHex(p, value) : putDecimal(p, value, field.width);
  }
  sealWithIndex(frame, kIndexBWR);
}

// --- reply decoding ----------------------------------------------------------------

int CDeviceProtocol::decodeClockReply(std::span<const std::uint8_t> reply, ModuleClock& clock,
                                      int& status) noexcept {
  if (reply.size() <= kClockReplyEtxPos || reply[kClockReplyEtxPos] != kEtx) {
    return 0;
  }
  status = reply[kClockReplyStatusPos] == '1' ? 0 : 1;
  std::size_t pos = kClockReplyFieldsPos;
  for (const ClockField& field : kClockFields) {
    const int value = decimalAt(reply, pos, field.width);
    if (value >= 0 && value <= field.max) {
      clock.*field.member = value;
    }
    pos += static_cast<std::size_t>(field.width);
  }
  return 1;
}

// --- reply classification ----------------------------------------------------------

bool CDeviceProtocol::checksumMatches(std::span<const std::uint8_t> reply, int length) noexcept {
  if (length < 3 || static_cast<std::size_t>(length) > reply.size()) {
    return false;
  }
  std::uint8_t expected[2];
  putHexByte(expected, frameSum(reply.data(), length - 3));
  return reply[static_cast<std::size_t>(length - 3)] == expected[0] &&
         reply[static_cast<std::size_t>(length - 2)] == expected[1];
}

bool CDeviceProtocol::isGoodReply(std::span<const std::uint8_t> reply, int length) noexcept {
  return reply.size() >= 2 && reply[0] != 0 && reply[1] == '#' && checksumMatches(reply, length);
}

bool CDeviceProtocol::isErrorReply(std::span<const std::uint8_t> reply) noexcept {
  return reply.size() > kErrorDigitPos && reply[0] == kStx && reply[1] == '%';
}

char CDeviceProtocol::errorDigit(std::span<const std::uint8_t> reply) noexcept {
  return isErrorReply(reply) ? static_cast<char>(reply[kErrorDigitPos]) : '\0';
}

}  // namespace qm

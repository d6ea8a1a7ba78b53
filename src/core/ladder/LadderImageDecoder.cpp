/*
 * Builds the request for each kind of record a relay can be asked for and decodes the replies into
 * a LadderImage. BuildReadRequest and DecodeReadReply are keyed by the same group and record
 * number, and a reply reaches its decoder only after record, layout and length have been checked.
 * The image carries state between replies: the SRM settings reply sets the contact layout, which
 * selects the grid request and the width used to decode it. That reply and ClearGridForRead must
 * therefore come before the first grid block.
 */
#include "LadderImageDecoder.h"

#include "ImageCommands.h"
#include "LadderImage.h"

#include <core/model/AnalogSetting.h>
#include <core/model/CounterIntervalByte.h>
#include <core/device/CommandTable.h>
#include <core/model/Digits.h>
#include <core/model/LinkDigits.h>
#include <core/model/OperandCodes.h>

#include <array>
#include <cstdio>
#include <string>

namespace qm {

namespace {

using namespace ImageCommand;
using Bytes = std::span<std::uint8_t>;

// --- requests ----------------------------------------------------------------------

/// Letters, command index and read-all progress of one record group's reads.
struct RecordRead {
  ImageGroup group;
  std::string_view letters;
  // Serves twice: it heads the request and gives the expected reply length.
  int index;
  int textId;
  int range;
};

// Md shares the command index of As, so both are held to one reply length and one decoder; only
// the letters differ. Groups absent from this table build their requests in BuildReadRequest
// itself.
constexpr RecordRead kRecordReads[] = {
    {ImageGroup::Timers, "FRT", kFRT, 61607, 50},      {ImageGroup::Counters, "FRC", kFRC, 61608, 31},
    {ImageGroup::Comparators, "FRG", kFRG, 61609, 31}, {ImageGroup::Filters, "FRF", kFRF, 61609, 31},
    {ImageGroup::Clocks, "FRR", kFRR, 61610, 31},      {ImageGroup::Screens, "FRH", kFRH, 61611, 31},
    {ImageGroup::Pwm, "FRP", kFRP, 61613, 2},          {ImageGroup::IoLink, "FRL", kFRL, 61614, 8},
    {ImageGroup::Shift, "FRS", kFRS, 61664, 1},        {ImageGroup::Mu, "GRMU", kGRMU, 61704, 15},
    {ImageGroup::As, "GRAS", kGRAS, 61665, 30},        {ImageGroup::Md, "GRMD", kGRAS, 61666, 30},
    {ImageGroup::Pid, "GRPI", kGRPI, 61668, 15},       {ImageGroup::Mx, "GRMX", kGRMX, 61669, 15},
    {ImageGroup::Ar, "GRAR", kGRAR, 61667, 15},        {ImageGroup::Lg, "GRLG", kGRLG, 62560, 15},
    {ImageGroup::Mv, "GRMV", kGRMV, 61669, 15},        {ImageGroup::Cv, "GRCV", kGRCV, 61669, 15},
};

// A null result is a normal answer and tells the callers to go on to their own switch.
const RecordRead* FindRecordRead(ImageGroup group) noexcept {
  for (const RecordRead& r : kRecordReads) {
    if (r.group == group) return &r;
  }
  return nullptr;
}

/// The network I/O tables in reading order: letters, first entry, entries,
/// first bar position.
struct NetTableRead {
  std::string_view letters;
  int first;
  int entries;
  int bar;
};

// The four tables form one run of record numbers: NI 1 to 63, NQ 64 to 126, AI 127 to 157 and AQ
// 158 to 172. A changed entry count shifts the first entry of every later table.
constexpr std::array<NetTableRead, 4> kNetTableReads = {
    {{"NI", 1, 63, 0}, {"NQ", 64, 63, 63}, {"AI", 127, 31, 128}, {"AQ", 158, 15, 160}}};

const NetTableRead& NetTableOf(int entry) noexcept {
  // Searches from the last table down, so the first one starting at or below the entry is the
  // right one: 130 skips AQ (158) and stops at AI (127). A number below 1 falls through to NI.
  for (std::size_t t = kNetTableReads.size(); t-- > 0;) {
    if (entry >= kNetTableReads[t].first) return kNetTableReads[t];
  }
  return kNetTableReads[0];
}

// The returned span points into the settings, so writing to it changes the image. Letters other
// than the first three pairs select the analog outputs.
std::span<CNetIoEntry> NetRows(NetworkSettings& s, std::string_view letters) {
  if (letters == "NI") return s.netInputs;
  if (letters == "NQ") return s.netOutputs;
  if (letters == "AI") return s.netAnalogInputs;
  return s.netAnalogOutputs;
}

ImageFrame Frame(ImageGroup group, int record, ImageFrameWriter&& w, ProgressMark progress) {
  // Taken before Seal is called, so the frame does not depend on what the writer holds afterwards.
  const int index = w.Index();
  return ImageFrame{group, record, index, w.Seal(), progress};
}

/// A run read: first record and count as two hex digits each.
ImageFrameWriter RunRequest(int index, int station, std::string_view letters, int first, int count) {
  ImageFrameWriter w(index, station, letters);
  w.Number02X(9, first, "first record");
  w.Number02X(11, count, "count");
  return w;
}

// Must name the same commands as SettingsIndex, which supplies the reply length for the same
// record number.
ImageFrameWriter SettingsRequest(int record, int station) {
  switch (record) {
    case SettingsRead::kSR:
      return ImageFrameWriter(kSR, station, "SR");
    case SettingsRead::kSRM:
      return ImageFrameWriter(kSRM, station, "SRM");
    case SettingsRead::kSRN:
      return ImageFrameWriter(kSRN, station, "SRN");
    case SettingsRead::kSRR:
      return ImageFrameWriter(kSRR, station, "SRR");
    case SettingsRead::kXR:
      return ImageFrameWriter(kXR, station, "XR");
    default:
      return ImageFrameWriter(kER, station, "ER");
  }
}

// Used for the progress display only: a read starting at register 212 reports position 4.
constexpr int kFirstHeldRegister = 208;

// --- replies -----------------------------------------------------------------------

Bytes Value(Bytes r, int pos) {
  // A three-byte window into a record. subspan does not check its bounds, so the record must reach
  // at least to pos + 3.
  return r.subspan(static_cast<std::size_t>(pos), 3);
}

std::string DottedAddress(const std::array<std::uint8_t, 4>& b) {
  char text[20];
  std::snprintf(text, sizeof text, "%d.%d.%d.%d", b[0], b[1], b[2], b[3]);
  return text;
}

// A reply holds four program lines, stored column by column: each contact column takes 13 bytes,
// three for each line and one link digit, and the coils follow with four bytes a line. Blocks
// count from 1, so with 16-byte lines block 2 starts at grid byte 64.
void DecodeGridBlock(const ImageReplyReader& in, LadderImage& img, int block) {
  const int width = img.BytesPerLine();
  const int columns = width / 4 - 1;
  const int base = (block - 1) * 4 * width;
  for (int col = 0; col < columns; ++col) {
    const int pos = 9 + 13 * col;
    for (int row = 0; row < 4; ++row) {
      // In block 2 of the 3-contact layout, row 2 of column 1 is read from reply bytes 28 to 30
      // and goes to grid byte 64 + 32 + 4 = 100.
      const std::size_t cell = static_cast<std::size_t>(base + row * width + 4 * col);
      bool filled = true;
      for (int k = 0; k < 3; ++k) {
        const std::uint8_t c = in.At(pos + 3 * row + k);
        img.grid[cell + static_cast<std::size_t>(k)] = c;
        // An empty 5-contact cell holds zeros, not blanks; neither joins the next cell.
        filled = filled && c != ' ' && c != 0;
      }
      // The fourth byte joins the cell to the next. It is only ever set here, not cleared, so an
      // empty cell keeps what the grid held before; ClearGridForRead provides the clean start.
      if (filled) img.grid[cell + 3] = '-';
    }
    (void)ApplyLinkDigit(static_cast<char>(in.At(pos + 12)), base + 4 * col + 2, img.grid, img.link, width);
  }
  const int coilPos = 9 + 13 * columns;
  for (int row = 0; row < 4; ++row) {
    const std::size_t cell = static_cast<std::size_t>(base + row * width + width - 4);
    const std::uint8_t code = in.At(coilPos + 4 * row);
    std::uint8_t prefix = code;
    // Four digit codes stand for prefix bytes that the grid stores differently. Any other code is
    // itself the prefix and is kept unchanged.
    if (code == '1') prefix = 7;
    if (code == '2') prefix = 226;
    if (code == '3') prefix = 227;
    if (code == '4') prefix = 'P';
    img.grid[cell] = prefix;
    for (int k = 1; k < 4; ++k) img.grid[cell + static_cast<std::size_t>(k)] = in.At(coilPos + 4 * row + k);
  }
}

void DecodeTimer(const ImageReplyReader& in, Bytes r, const ImageContext& c) {
  r[1] = in.Bcd(11);
  in.Slot(13, 13, 15, r[4], r[5]);
  // A '0' flag announces a constant in two hex pairs; anything else is an operand reference, which
  // needs a third byte, kept apart in r[6].
  if (in.At(16) == '0') {
    r[2] = in.HexPair(17);
    r[3] = in.HexPair(19);
  } else {
    in.AddressReference(17, r[2], r[3], r[6]);
  }
  // Only replies of the current generation are read for this second slot.
  if (c.qm3) in.Slot(21, 21, 23, r[7], r[8], true);
}

/// A block-parameter text at pos whose constant is two or three BCD pairs.
void BlockParam(const ImageReplyReader& in, int pos, std::uint8_t& b0, std::uint8_t& b1, std::uint8_t& b2,
                bool threeDigitPairs) {
  // The flag decides how the rest is read. A constant of two pairs takes five characters with its
  // flag, one of three pairs seven, and the callers' positions are spaced accordingly.
  if (in.At(pos) != '0') {
    in.AddressReference(pos + 1, b0, b1, b2);
    return;
  }
  b0 = in.Bcd(pos + 1);
  b1 = in.Bcd(pos + 3);
  // With two pairs b2 is left alone; only a reference writes it then.
  if (threeDigitPairs) b2 = in.Bcd(pos + 5);
}

// The mode digit becomes the high half of r[1] and selects the layout of the rest. Mode 8 carries
// three parameters and comes in a reply of its own length, which ExpectedReplyLength tells by the
// same byte 11.
void DecodeCounter(const ImageReplyReader& in, Bytes r, std::uint8_t& third) {
  const int mode = in.D(11);
  r[1] = LowByte(mode * 16);
  if (mode < 8 || mode == 9) {
    // Modes 7 and 9 add a digit in the low half: mode 7 with digit 2 gives 0x72.
    if (mode == 7 || mode == 9) r[1] = LowByte(r[1] + in.D(14));
    BlockParam(in, 18, r[2], r[3], r[8], true);
    in.Slot(12, 12, 14, r[4], r[5]);
    in.Slot(15, 15, 17, r[6], r[7]);
  } else if (mode == 8) {
    // The record has no room for this parameter's third byte, so the caller passes a place outside
    // it. The texts start at 15, 20 and 27, following their lengths of five and seven. In this
    // mode r[8] belongs to the first parameter, not to the one in r[2] and r[3].
    BlockParam(in, 15, r[8], r[9], third, false);
    BlockParam(in, 20, r[2], r[3], r[6], true);
    BlockParam(in, 27, r[4], r[5], r[7], true);
    r[1] = LowByte(r[1] + in.D(14));
  }
}

/// An analog comparator operand: '0' with type and index as BCD pairs, or a
/// reference by its slot code.
void AnalogOperand(const ImageReplyReader& in, int pos, std::uint8_t& type, std::uint8_t& index) {
  if (in.At(pos) == '0') {
    type = in.Bcd(pos + 1);
    index = in.Bcd(pos + 3);
    return;
  }
  std::array<char, 4> text = in.Four(pos + 1);
  // The offset puts references above the plain types: a slot code of 0x123 becomes 0xF123, stored
  // as type 0xF1 and index 0x23.
  const int code = OperandSlotCode(text) + 0xF000;
  type = LowByte(code / 256);
  index = LowByte(code % 256);
}

// The operands occupy reply bytes 13 to 17 and 18 to 22, and the parameter follows at 23. In the
// record both indexes come first, then both types.
void DecodeComparator(const ImageReplyReader& in, Bytes r) {
  r[1] = in.Bcd(11);
  BlockParam(in, 23, r[2], r[3], r[8], false);
  AnalogOperand(in, 13, r[6], r[4]);
  AnalogOperand(in, 18, r[7], r[5]);
}

void DecodeFilter(const ImageReplyReader& in, Bytes r) {
  r[1] = in.Bcd(11);
  BlockParam(in, 13, r[2], r[3], r[4], false);
  BlockParam(in, 18, r[5], r[6], r[7], false);
}

std::uint8_t WeekdayOf(int digit) noexcept {
  // Day 0 of the reply is stored as 7; other digits pass unchanged.
  return digit == 0 ? 7 : LowByte(digit);
}

// The mode in r[1] selects one of three layouts: 0x30 is six plain pairs, 0x50 mixes single digits
// and pairs, and everything else has two weekdays followed by four pairs.
void DecodeClock(const ImageReplyReader& in, Bytes r) {
  r[1] = LowByte(in.D(11) * 16);
  if (r[1] == 0x30) {
    for (int i = 0; i < 6; ++i) r[static_cast<std::size_t>(2 + i)] = in.Bcd(12 + 2 * i);
  } else if (r[1] == 0x50) {
    // The two digits lie apart in the reply: 1 at byte 19 and 2 at byte 12 combine to 0x12.
    r[2] = LowByte(in.D(19) * 16 + in.D(12));
    r[3] = in.Bcd(14);
    r[4] = LowByte(in.D(13));
    r[5] = LowByte(in.D(16));
    r[6] = in.Bcd(17);
    r[7] = in.Bcd(20);
  } else {
    r[2] = WeekdayOf(in.D(13));
    r[3] = WeekdayOf(in.D(15));
    for (int i = 0; i < 4; ++i) r[static_cast<std::size_t>(4 + i)] = in.Bcd(16 + 2 * i);
  }
}

void DecodeScreen(const ImageReplyReader& in, Bytes r, HmiScreen& page) {
  r[1] = LowByte(in.D(10) * 16);
  for (int i = 0; i < kHmiCellBytes; ++i) {
    const std::uint8_t b = in.At(11 + i);
    // A zero byte becomes a blank unless the byte before it is 0xFF; after 0xFF the zero is kept.
    // For the first cell the byte before is the mode character at 10.
    page[static_cast<std::size_t>(i)] = b == 0 && in.At(10 + i) != 0xFF ? ' ' : b;
  }
}

void DecodeAnalog(const ImageReplyReader& in, Bytes r) {
  // Reply characters 125-03 give 125, true for the minus sign, and 3.
  WriteAnalogSetting(r, {in.D(7) * 100 + in.D(8) * 10 + in.D(9), in.At(10) == '-', in.D(11) * 10 + in.D(12)});
}

/// A PWM step value at pos: flag, then a digit and two BCD pairs, or a reference.
void PwmValue(const ImageReplyReader& in, int pos, Bytes v) {
  // Constant and reference both fill three bytes, so the caller need not know which one arrived.
  if (in.At(pos) != '0') {
    in.AddressReference(pos + 1, v[0], v[1], v[2]);
    return;
  }
  v[0] = LowByte(in.D(pos + 1));
  v[1] = in.Bcd(pos + 2);
  v[2] = in.Bcd(pos + 4);
}

// Used both for the expected length and for decoding, so the two cannot disagree about the layout.
bool IsStepLayout(std::uint8_t modeChar) noexcept {
  return modeChar == '1' || modeChar == '3';
}

// Modes 1 and 3 carry eight steps of two values, the other modes a short record. The layout choice
// rests on the same byte that fixed the reply's length.
void DecodePwm(const ImageReplyReader& in, Bytes r) {
  if (IsStepLayout(in.At(10))) {
    r[1] = LowByte(in.D(10) * 16 + in.D(12));
    r[56] = LowByte(in.D(11));
    for (int i = 0; i < 8; ++i) {
      // Each step takes 12 characters, and its two values are stored in swapped order. Step 0
      // reads byte 22 into r[5] to r[7] and byte 28 into r[2] to r[4]; step 7 ends at r[49], just
      // before the slots.
      const int j = 22 + 12 * i;
      PwmValue(in, j, Value(r, 5 + 6 * i));
      PwmValue(in, j + 6, Value(r, 2 + 6 * i));
    }
    for (int i = 0; i < 3; ++i) {
      const int pos = 13 + 3 * i;
      in.Slot(pos, pos, pos + 1, r[static_cast<std::size_t>(50 + 2 * i)],
              r[static_cast<std::size_t>(51 + 2 * i)]);
    }
    return;
  }
  r[1] = LowByte(in.D(10) * 16);
  // The short reply has no digit for this byte, so it gets a fixed 1.
  r[56] = 1;
  if (in.At(12) == '0') {
    // The constant here has just two pairs, so the leading byte is cleared by hand, while a
    // reference fills all three.
    r[2] = 0;
    r[3] = in.Bcd(13);
    r[4] = in.Bcd(15);
  } else {
    in.AddressReference(13, r[2], r[3], r[4]);
  }
  PwmValue(in, 17, Value(r, 5));
}

void DecodeIoLink(const ImageReplyReader& in, Bytes r) {
  // The later character is the high half: 2 at byte 10 and 1 at byte 11 give 0x12.
  r[1] = LowByte(in.D(11) * 16 + in.D(10));
  r[2] = in.At(12);
  // The first operand's number travels as two hex digits (M1F, I0C), as the
  // write sends it; its low digit alone would lose every number from 10 up.
  r[3] = in.HexPair(13);
  r[4] = in.Bcd(15);
}

int HexValue(const ImageReplyReader& in, int pos) noexcept {
  return HexDigitValue(static_cast<char>(in.At(pos)));
}

void DecodeMu(const ImageReplyReader& in, Bytes r) {
  const int mode = HexValue(in, 12) * 16;
  // A '0' at byte 11 is stored as 1 in the low half; other digits are kept as they are.
  r[1] = LowByte(in.At(11) == '0' ? mode + 1 : mode + HexValue(in, 11));
  r[8] = LowByte(HexValue(in, 15));
  r[9] = in.HexPair(16);
  if (in.At(18) == '1') {
    // The constant arrives as four hex digits but the record keeps decimal digits. 3039 is 12345
    // and is stored as 0x01, 0x23, 0x45. The largest value, 65535, still fits.
    const int v = HexValue(in, 19) * 4096 + HexValue(in, 20) * 256 + HexValue(in, 21) * 16 + HexValue(in, 22);
    r[2] = LowByte(v / 10000);
    r[3] = LowByte((v / 1000 % 10) * 16 + v / 100 % 10);
    r[4] = LowByte((v / 10 % 10) * 16 + v % 10);
  } else {
    // 0x80 marks the value as a reference, a mark no constant can produce because its first byte
    // is at most 6.
    r[2] = 0x80;
    r[3] = in.HexPair(21);
    r[4] = 0;
  }
  r[6] = in.HexPair(26);
}

void DecodeShift(const ImageReplyReader& in, Bytes r) {
  r[1] = LowByte(in.D(13));
  r[2] = in.At(14);
  r[3] = in.HexPair(15);
  in.Slot(10, 10, 11, r[4], r[5]);
}

// Serves As and Md. There is no mode byte, so the values start at r[1]; three texts of seven
// characters run from 11 to 31 and the error coil follows at 32.
void DecodeAsLike(const ImageReplyReader& in, Bytes r) {
  for (int i = 0; i < 3; ++i) in.SignedValue(11 + 7 * i, Value(r, 1 + 3 * i));
  in.ErrorCoil(32, r[10], r[11]);
}

void DecodePid(const ImageReplyReader& in, Bytes r, const ImageContext& c) {
  // The mode digit counts only for the BRAVEN edition of the current generation; otherwise the
  // mode is fixed at 0x10.
  r[1] = c.edition == "BRAVEN" && c.qm3 ? LowByte(HexValue(in, 11) + 0x10) : 0x10;
  in.SignedValue(12, Value(r, 2));
  in.SignedValue(19, Value(r, 5));
  // Signed texts take seven characters and unsigned ones six, so these four fill bytes 26 to 49
  // and the error coil starts at 50.
  for (int i = 0; i < 4; ++i) in.UnsignedValue(26 + 6 * i, Value(r, 8 + 3 * i));
  in.ErrorCoil(50, r[20], r[21]);
}

void DecodeMx(const ImageReplyReader& in, Bytes r) {
  // The digit goes into the low half over a fixed 0x10: 3 gives 0x13.
  r[1] = LowByte(HexValue(in, 11) + 0x10);
  in.Slot(12, 12, 13, r[14], r[15]);
  in.Slot(15, 15, 16, r[16], r[17]);
  for (int i = 0; i < 4; ++i) in.SignedValue(18 + 7 * i, Value(r, 2 + 3 * i));
}

void DecodeAr(const ImageReplyReader& in, Bytes r) {
  // Unlike in DecodeMx, the digit is raised by one and forms the high half: 0 gives 0x10, 2 gives
  // 0x30.
  r[1] = LowByte((HexValue(in, 11) + 1) * 16);
  in.Slot(12, 12, 13, r[23], r[24]);
  in.Slot(15, 15, 16, r[25], r[26]);
  for (int i = 0; i < 3; ++i) in.SignedValue(18 + 7 * i, Value(r, 2 + 3 * i));
  for (int i = 0; i < 3; ++i) in.UnsignedValue(39 + 6 * i, Value(r, 11 + 3 * i));
  in.SignedValue(57, Value(r, 20));
  in.ErrorCoil(64, r[27], r[28]);
}

void DecodeMvCv(const ImageReplyReader& in, Bytes r, int values) {
  // No mode is taken from the reply; the values start straight at byte 11.
  r[1] = 0x10;
  for (int i = 0; i < values; ++i) in.SignedValue(11 + 7 * i, Value(r, 2 + 3 * i));
}

/// A run of register-value texts from reply byte 13 into bytes 1..3 of the
/// table's records first, first + 1, ...
template <class Table>
void DecodeRun(const ImageReplyReader& in, Table& table, int first, int count) {
  for (int i = 0; i < count; ++i) {
    const Bytes r = table.Record(first + i);
    // An empty span means the table has no such record, and its part of the reply is skipped.
    if (!r.empty()) in.SignedValue(13 + 7 * i, Value(r, 1), true);
  }
}

// Reads four values of a sign and five digits each, so -00123 becomes -123. Registers count from 1
// and the array from 0.
void DecodeRegisterValues(const ImageReplyReader& in, LadderImage& img, int first) {
  for (int i = 0; i < 4; ++i) {
    const int pos = 13 + 6 * i;
    int value = 0;
    for (int d = 1; d <= 5; ++d) value = value * 10 + in.D(pos + d);
    const std::size_t entry = static_cast<std::size_t>(first + i - 1);
    // The unsigned comparison also rejects an index that would have been negative.
    if (entry < img.drValues.size()) img.drValues[entry] = in.At(pos) == '-' ? -value : value;
  }
}

void DecodeNetEntry(const ImageReplyReader& in, LadderImage& img, int entry) {
  const NetTableRead& t = NetTableOf(entry);
  const std::span<CNetIoEntry> rows = NetRows(img.network, t.letters);
  // Entry 130 lies in AI, which starts at 127, and so becomes row 3.
  const std::size_t j = static_cast<std::size_t>(entry - t.first);
  if (j >= rows.size()) return;
  CNetIoEntry& e = rows[j];
  for (int i = 0; i < 4; ++i) e.m_abIp[static_cast<std::size_t>(i)] = in.HexPair(11 + 2 * i);
  e.m_nKind = OperandKindFromLetters(static_cast<char>(in.At(19)), static_cast<char>(in.At(20)));
  e.m_nIndex = in.HexPair(21);
  // The text is rebuilt from the bytes so that both forms of the address match.
  e.m_strIp = DottedAddress(e.m_abIp);
}

void DecodeModbus(const ImageReplyReader& in, NetworkSettings& s) {
  s.modbusMode = in.At(8) == '0' ? 0 : 1;
  for (std::size_t i = 0; i < s.modbusServers.size(); ++i) {
    // Each server takes ten characters: one hex pair for its value and four for the address.
    const int pos = 10 + 10 * static_cast<int>(i);
    ModbusServerEntry& e = s.modbusServers[i];
    e.m_nValue = in.HexPair(pos);
    for (int b = 0; b < 4; ++b) e.m_abIp[static_cast<std::size_t>(b)] = in.HexPair(pos + 2 + 2 * b);
    e.m_strIp = DottedAddress(e.m_abIp);
  }
}

// The reply does not say whose account is in use; that is inferred by comparing its code with the
// built-in account's. The image must therefore already hold mailBuiltIn, as one made by
// CaptureLadderImage does. On a match the user's own account fields stay as they were, while the
// receiver is taken in either case.
void DecodeMail(const ImageReplyReader& in, NetworkSettings& s) {
  const std::string code = in.TrimmedText(68, 18);
  if (code == s.mailBuiltIn.m_strAuthCode) {
    s.ownMailAccount = 0;
  } else {
    s.ownMailAccount = 1;
    SmtpAccount& u = s.mailUser;
    u.m_strAuthCode = code;
    s.mailServer.m_nMode = 0;
    for (int b = 0; b < 4; ++b) u.m_abServerIp[static_cast<std::size_t>(b)] = in.HexPair(8 + 2 * b);
    // The dotted text goes with the bytes: the project file keeps both.
    u.m_strServerIp = DottedAddress(u.m_abServerIp);
    // Four hex digits, high digit first: 01BB gives 443.
    u.m_nPort = HexValue(in, 16) * 4096 + HexValue(in, 17) * 256 + HexValue(in, 18) * 16 + HexValue(in, 19);
    u.m_strSender = in.TrimmedText(20, 48);
  }
  s.mailUser.m_strReceiver = in.TrimmedText(86, 48);
}

void DecodeSettings(const ImageReplyReader& in, LadderImage& img, int record) {
  ModuleSettings& s = img.settings;
  switch (record) {
    case SettingsRead::kSR:
      s.mKeepOff = in.D(9);
      s.remoteIo = in.D(10);
      s.backlight = in.D(11);
      s.cKeep = in.D(12);
      break;
    case SettingsRead::kSRM:
      s.rs485Mode = in.D(8);
      s.baudIndex = in.D(9);
      s.watchdog = in.D(10);
      // A layout flag is 0 or 1; anything else would make the grid's width unknown.
      img.fiveContact = in.D(11) == 0 ? 0 : 1;
      s.scanTime = in.D(12) * 10 + in.D(13);
      s.drSigned = in.D(14);
      break;
    case SettingsRead::kSRN:
      // The reply's order differs from the order of the members, so the positions do not rise
      // evenly.
      s.dstRules[2] = {in.D(25) * 10 + in.D(26), in.D(27), in.D(31) * 10 + in.D(32), in.D(28) * 10 + in.D(29),
                       in.D(30)};
      break;
    case SettingsRead::kSRR:
      s.utcSign = in.D(8);
      s.utcHours = in.D(9) * 10 + in.D(10);
      s.utcEnable = in.D(11);
      break;
    case SettingsRead::kXR: {
      // ApplyLadderImage also passes this on as the program's expansion count.
      s.ioCountIndex = in.D(7);
      const int v = in.D(8);
      // One digit carries two settings: 3 splits into ioAlarmOff 1 and zSet 1.
      s.ioAlarmOff = v % 2;
      s.zSet = v / 2;
      break;
    }
    default:
      s.errorState = in.D(8);
      break;
  }
}

// A new settings record needs a case here, in SettingsRequest and in DecodeSettings. The range
// check in IsReadRecord also expects kSR and kER to stay the first and last numbers.
int SettingsIndex(int record) noexcept {
  switch (record) {
    case SettingsRead::kSR:
      return kSR;
    case SettingsRead::kSRM:
      return kSRM;
    case SettingsRead::kSRN:
      return kSRN;
    case SettingsRead::kSRR:
      return kSRR;
    case SettingsRead::kXR:
      return kXR;
    default:
      return kER;
  }
}

/// Whether a record number names a record of the group (so decoding never
/// indexes outside a table).
bool IsReadRecord(ImageGroup group, int record, const LadderImage& img, const ImageContext& c) noexcept {
  auto within = [record](int first, int last) { return record >= first && record <= last; };
  switch (group) {
    case ImageGroup::Grid:
      // The limit follows layout and generation: 150 or 100 blocks now, 75 or 50 in the previous
      // generation.
      return within(1, img.Blocks(c.qm3));
    case ImageGroup::Timers:
    case ImageGroup::Counters:
    case ImageGroup::Comparators:
    case ImageGroup::Filters:
    case ImageGroup::Clocks:
    case ImageGroup::Screens:
    case ImageGroup::As:
    case ImageGroup::Md:
    case ImageGroup::Mv:
      return within(1, 31);
    case ImageGroup::Mu:
    case ImageGroup::Pid:
    case ImageGroup::Mx:
    case ImageGroup::Ar:
    case ImageGroup::Lg:
    case ImageGroup::Cv:
    case ImageGroup::DataRegisters:
      return within(1, 15);
    case ImageGroup::AnalogInputs:
    case ImageGroup::IoLink:
      return within(1, 8);
    case ImageGroup::Pwm:
      return within(1, 2);
    case ImageGroup::RegisterValues:
      // A reply covers four registers, so the last start that stays within the values is three
      // below their count.
      return within(1, CLADProgram::kDrValueRecords - 3);
    case ImageGroup::NetIo:
      return within(1, kNetIoEntries);
    case ImageGroup::Glyphs:
      // Glyph records count from 0, unlike the other numbered groups.
      return within(0, static_cast<int>(img.glyphs.size()) - 1);
    case ImageGroup::Settings:
      return within(SettingsRead::kSR, SettingsRead::kER);
    default:
      // The remaining groups consist of a single reply, and their decoders ignore the record
      // number.
      return true;
  }
}

}  // namespace

ImageFrame BuildReadRequest(ImageGroup group, int record, const LadderImage& image, const ImageContext& c) {
  const int station = c.station;
  if (const RecordRead* read = FindRecordRead(group)) {
    ImageFrameWriter w(read->index, station, read->letters);
    // The number follows the letters directly, so a fourth letter moves it by one.
    w.Number02X(read->letters.size() == 3 ? 8 : 9, record, "record number");
    return Frame(group, record, std::move(w), {read->textId, read->range, record});
  }
  switch (group) {
    case ImageGroup::Grid: {
      const bool five = image.fiveContact != 0;
      ImageFrameWriter w(five ? klR : kLR, station, five ? "lR" : "LR");
      // The generations write the block number differently: block 26 goes out as 1A to a current
      // relay and as 26 to a previous one. Two hex digits are enough for block 150, two decimal
      // ones are not.
      if (c.qm3) {
        w.Number02X(7, record, "block number");
      } else {
        w.Number02d(7, record, "block number");
      }
      return Frame(group, record, std::move(w), {61606, five ? 100 : 150, record});
    }
    case ImageGroup::AnalogInputs: {
      ImageFrameWriter w(kAR, station, "AR");
      w.Hex(7, record, "analog channel");
      return Frame(group, record, std::move(w), {61612, c.AnalogChannels(), record});
    }
    case ImageGroup::DataRegisters:
      // Each request covers 16 registers: record 2 asks for 17 to 32.
      return Frame(group, record, RunRequest(kPRDR, station, "PRDR", 16 * (record - 1) + 1, 16),
                   {61679, 15, record});
    case ImageGroup::AnalogOutputs:
      return Frame(group, 1, RunRequest(kPRAQ, station, "PRAQ", 1, 4), {61681, 4, 1});
    case ImageGroup::NetOutputs:
      return Frame(group, 1, RunRequest(kPRNQ, station, "PRNQ", 1, 15), {62557, 1, 1});
    case ImageGroup::RegisterValues:
      return Frame(group, record, RunRequest(kHRDR, station, "HRDR", record, 4),
                   {61678, 16, record - kFirstHeldRegister});
    case ImageGroup::NetIo: {
      const NetTableRead& t = NetTableOf(record);
      const int j = record - t.first;
      ImageFrameWriter w(kGRNet, station, std::string("GR") + std::string(t.letters));
      // The relay numbers the entries within each table from 1, so record 130 asks for AI entry 4.
      w.Number02X(9, j + 1, "entry number");
      return Frame(group, record, std::move(w), {62173, 176, t.bar + j});
    }
    case ImageGroup::LocalAddresses:
      return Frame(group, 1, ImageFrameWriter(kSRI, station, "SRI"), {});
    case ImageGroup::Modbus:
      return Frame(group, 1, ImageFrameWriter(kSRB, station, "SRB"), {});
    case ImageGroup::Mail:
      return Frame(group, 1, ImageFrameWriter(kSRA, station, "SRA"), {});
    case ImageGroup::HmiSetting:
      return Frame(group, 1, ImageFrameWriter(kSRH, station, "SRH"), {});
    case ImageGroup::Glyphs: {
      ImageFrameWriter w(kUR, station, "UR");
      // Glyph numbers on the wire start at 5: record 0 asks for 05 and record 59 for 40, both in
      // hex.
      w.Number02X(7, record + 5, "glyph number");
      return Frame(group, record, std::move(w), {61615, 60, record});
    }
    default:
      return Frame(group, record, SettingsRequest(record, station), {});
  }
}

// Gives the length a complete reply must have, looking into the reply where one group has several
// forms. Counters and Pwm are settled before the table lookup, which knows just one length for
// each. Settings return 0 here because their length depends on the record number.
int ExpectedReplyLength(ImageGroup group, std::span<const std::uint8_t> reply) noexcept {
  const ImageReplyReader in(reply);
  switch (group) {
    case ImageGroup::Counters:
      return replyLength(in.At(11) == '8' ? kFRCMode8 : kFRC);
    case ImageGroup::Pwm:
      return replyLength(IsStepLayout(in.At(10)) ? kFRP : kFRPShort);
    default:
      break;
  }
  if (const RecordRead* read = FindRecordRead(group)) return replyLength(read->index);
  switch (group) {
    case ImageGroup::Grid:
      return replyLength(in.At(5) == 'l' ? klR : kLR);
    case ImageGroup::AnalogInputs:
      return replyLength(kAR);
    case ImageGroup::DataRegisters:
      return replyLength(kPRDR);
    case ImageGroup::AnalogOutputs:
      return replyLength(kPRAQ);
    case ImageGroup::NetOutputs:
      return replyLength(kPRNQ);
    case ImageGroup::RegisterValues:
      return replyLength(kHRDR);
    case ImageGroup::NetIo:
      return replyLength(kGRNet);
    case ImageGroup::LocalAddresses:
      return replyLength(kSRI);
    case ImageGroup::Modbus:
      return replyLength(kSRB);
    case ImageGroup::Mail:
      return replyLength(kSRA);
    case ImageGroup::HmiSetting:
      return replyLength(kSRH);
    case ImageGroup::Glyphs:
      return replyLength(kUR);
    default:
      return 0;
  }
}

// Returns false before anything is written, so a refused reply leaves the image unchanged.
bool DecodeReadReply(ImageGroup group, int record, std::span<const std::uint8_t> reply, LadderImage& img,
                     const ImageContext& c) {
  const int length =
      group == ImageGroup::Settings ? replyLength(SettingsIndex(record)) : ExpectedReplyLength(group, reply);
  // The decoders index their tables without further checks, so this test has to come first.
  if (!IsReadRecord(group, record, img, c)) return false;
  // Positions and line width come from the image's layout flag, so a grid reply in the other
  // layout would be spread over the wrong cells.
  if (group == ImageGroup::Grid && length != replyLength(img.fiveContact != 0 ? klR : kLR)) return false;
  if (!ReplyHasLength(reply, length)) return false;
  // The reader is given just the expected bytes; anything received after them is left out.
  const ImageReplyReader in(reply.first(static_cast<std::size_t>(length)));
  switch (group) {
    case ImageGroup::Grid:
      DecodeGridBlock(in, img, record);
      break;
    case ImageGroup::Timers:
      DecodeTimer(in, img.timers.Record(record), c);
      break;
    case ImageGroup::Counters:
      DecodeCounter(
          in, img.counters.Record(record),
          img.counters.bytes[CounterIntervalThirdAt(record)]);
      break;
    case ImageGroup::Comparators:
      DecodeComparator(in, img.comparators.Record(record));
      break;
    case ImageGroup::Filters:
      DecodeFilter(in, img.filters.Record(record));
      break;
    case ImageGroup::Clocks:
      DecodeClock(in, img.clocks.Record(record));
      break;
    case ImageGroup::Screens:
      DecodeScreen(in, img.screens.Record(record), img.pages[static_cast<std::size_t>(record)]);
      break;
    case ImageGroup::AnalogInputs:
      DecodeAnalog(in, img.analog.Record(record));
      break;
    case ImageGroup::Pwm:
      DecodePwm(in, img.pwm.Record(record));
      break;
    case ImageGroup::IoLink:
      DecodeIoLink(in, img.ioLink.Record(record));
      break;
    case ImageGroup::Mu:
      DecodeMu(in, img.mu.Record(record));
      break;
    case ImageGroup::Shift:
      DecodeShift(in, img.shift.Record(1));
      break;
    case ImageGroup::As:
      DecodeAsLike(in, img.as.Record(record));
      break;
    case ImageGroup::Md:
      DecodeAsLike(in, img.md.Record(record));
      break;
    case ImageGroup::Pid:
      DecodePid(in, img.pid.Record(record), c);
      break;
    case ImageGroup::Mx:
      DecodeMx(in, img.mx.Record(record));
      break;
    case ImageGroup::Ar:
      DecodeAr(in, img.ar.Record(record));
      break;
    case ImageGroup::Lg:
      // The only value of this record, placed from r[2] on; r[1] is not written.
      in.UnsignedValue(12, Value(img.lg.Record(record), 2), true);
      break;
    case ImageGroup::Mv:
      DecodeMvCv(in, img.mv.Record(record), 2);
      break;
    case ImageGroup::Cv:
      DecodeMvCv(in, img.cv.Record(record), 5);
      break;
    case ImageGroup::DataRegisters:
      // Block 15 starts at record 225 and ends at 240.
      DecodeRun(in, img.dr, 16 * (record - 1) + 1, 16);
      break;
    case ImageGroup::AnalogOutputs:
      DecodeRun(in, img.aq, 1, 4);
      break;
    case ImageGroup::NetOutputs:
      DecodeRun(in, img.nq, 1, 15);
      break;
    case ImageGroup::RegisterValues:
      DecodeRegisterValues(in, img, record);
      break;
    case ImageGroup::NetIo:
      DecodeNetEntry(in, img, record);
      break;
    case ImageGroup::LocalAddresses:
      for (int i = 0; i < 16; ++i)
        img.network.localAddresses[static_cast<std::size_t>(i)] = in.HexPair(8 + 2 * i);
      break;
    case ImageGroup::Modbus:
      DecodeModbus(in, img.network);
      break;
    case ImageGroup::Mail:
      DecodeMail(in, img.network);
      break;
    case ImageGroup::HmiSetting:
      img.network.hmiSetting = in.HexPair(8);
      break;
    case ImageGroup::Glyphs: {
      std::string text;
      for (int i = 0; i < 64; ++i) text += static_cast<char>(in.At(9 + i));
      (void)HexGlyphToBytes(text, img.glyphs[static_cast<std::size_t>(record)]);
      break;
    }
    case ImageGroup::Settings:
      DecodeSettings(in, img, record);
      break;
    default:
      return false;
  }
  return true;
}

// Prepares the grid for block decoding, which sets join marks but does not remove them. Layout
// matters: an empty cell is all zeros with five contacts, but blanks with a zero join byte with
// three. fiveContact must already have its final value.
void ClearGridForRead(LadderImage& image) noexcept {
  image.link.fill(0);
  if (image.fiveContact != 0) {
    image.grid.fill(0);
    return;
  }
  image.grid.fill(' ');
  constexpr int kClearedLines = 600;
  for (int line = 0; line < kClearedLines; ++line) {
    // Clears bytes 3, 7 and 11 of a 16-byte line. Byte 15 belongs to the coil and stays blank.
    for (int cell = 0; cell < 3; ++cell) {
      image.grid[static_cast<std::size_t>(line * kBytesPerLine3 + cell * kCellBytes + 3)] = 0;
    }
  }
}

// Puts channels 5 to 8 back to a default setting, so that values already in the image do not
// outlast a read of four channels. It does not check the channel count, so after a read of all
// eight it would discard the upper four.
void ResetUnreadAnalogChannels(LadderImage& image) noexcept {
  for (int ch = 5; ch <= 8; ++ch) {
    WriteAnalogSetting(image.analog.Record(ch), AnalogSetting{});
  }
}

}  // namespace qm

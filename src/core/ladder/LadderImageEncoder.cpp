/*
 * Turns a ladder image into the ordered frames that write it to the relay. PlanBuilder walks the
 * image group by group, mostly skips records that are unused or still hold their default pattern,
 * and hands the others to Encode functions, which fill an ImageFrameWriter at fixed character
 * positions. A value the layout cannot carry becomes a refusal in the writer; Add keeps the first
 * one, takes no frames after it, and Build then returns the plan without frames. EncodeEveryRecord
 * runs the record encoders without the use and default tests and drops what is refused.
 * BlankScreenZeros gives the image's pages the same blanking that their frames carry.
 */
#include "LadderImageEncoder.h"

#include "ImageCoilUse.h"
#include "ImageCommands.h"
#include "LadderImage.h"

#include <core/model/AnalogSetting.h>
#include <core/model/CounterIntervalByte.h>
#include <core/device/CDeviceProtocol.h>
#include <core/model/ElementTypes.h>
#include <core/model/LcdGlyphs.h>
#include <core/model/OperandCodes.h>
#include <core/model/ViewDigits.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>

namespace qm {

namespace {

using namespace ImageCommand;
using Record = std::span<const std::uint8_t>;

// --- default patterns ------------------------------------------------------------

/// One byte of a group's default pattern.
struct DefaultByte {
  // Index into the record; the patterns count from byte 1, and a byte that a pattern leaves out
  // takes no part in the comparison.
  int pos;
  std::uint8_t value;
};

// The pair 'L', 'o' in an operand slot means that no operand is set; IsNoOperand tests for exactly
// these two bytes.
constexpr std::uint8_t kLo0 = 'L';
constexpr std::uint8_t kLo1 = 'o';

// Byte 1 packs two fields here as in most groups: the mode in the high nibble, a setting in the
// low one. 0x11 is therefore mode 1 with base 1.
constexpr DefaultByte kTimerDefault[] = {{1, 0x11}, {2, 0}, {3, 0}, {4, kLo0}, {5, kLo1}};
constexpr DefaultByte kCounterDefault[] = {{1, 0x10}, {2, 0},    {3, 0}, {4, kLo0}, {5, kLo1},
                                           {6, kLo0}, {7, kLo1}, {8, 0}, {9, 0}};
constexpr DefaultByte kComparatorDefault[] = {{1, 0x12}, {2, 0},    {3, 0},   {4, 1},
                                              {5, 2},    {6, 0xF3}, {7, 0xF3}};
constexpr DefaultByte kFilterDefault[] = {{1, 0x11}, {2, 0}, {3, 0}, {4, 1}, {5, 0}, {6, 0}, {7, 1}};
// Both weekdays are stored as 7 here, which Weekday turns into the digit 0 when the record is
// sent.
constexpr DefaultByte kClockDefault[] = {{1, 0x10}, {2, 7}, {3, 7}, {4, 0}, {5, 0}, {6, 0}, {7, 0}};
constexpr DefaultByte kIoLinkDefault[] = {{1, 0x11}, {2, 'I'}, {3, 1}, {4, 1}};
constexpr DefaultByte kMuDefault[] = {{1, 0x10}, {2, 0}, {3, 0}, {4, 1}, {5, 0x80},
                                      {6, 1},    {7, 0}, {8, 0}, {9, 1}};
constexpr DefaultByte kShiftDefault[] = {{1, 1}, {2, 'Q'}, {3, 1}, {4, kLo0}, {5, kLo1}};
constexpr DefaultByte kAsDefault[] = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0},
                                      {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}};
// Three values of three bytes each, every one 0, 0, 1; the AS pattern has the same shape with all
// zeros.
constexpr DefaultByte kMdDefault[] = {{1, 0}, {2, 0}, {3, 1}, {4, 0}, {5, 0},
                                      {6, 1}, {7, 0}, {8, 0}, {9, 1}, {10, 0}};
constexpr DefaultByte kPidDefault[] = {{1, 0x10}, {2, 0},  {3, 0},  {4, 0},  {5, 0},  {6, 0},  {7, 0},
                                       {8, 0},    {9, 0},  {10, 1}, {11, 0}, {12, 0}, {13, 1}, {14, 0},
                                       {15, 0},   {16, 1}, {17, 0}, {18, 0}, {19, 1}, {20, 0}};
constexpr DefaultByte kMxDefault[] = {{1, 0x10}, {2, 0},     {3, 0},     {4, 0},     {5, 0},    {6, 0},
                                      {7, 0},    {8, 0},     {9, 0},     {10, 0},    {11, 0},   {12, 0},
                                      {13, 0},   {14, kLo0}, {15, kLo1}, {16, kLo0}, {17, kLo1}};
// The high nibble of byte 1 counts modes from 1 in this group, so the default 0x10 goes out as
// mode digit 0.
constexpr DefaultByte kArDefault[] = {
    {1, 0x10}, {2, 0},  {3, 0},  {4, 0},  {5, 0},     {6, 0},     {7, 0},     {8, 0},     {9, 0x10},
    {10, 0},   {11, 0}, {12, 0}, {13, 0}, {14, 0},    {15, 0},    {16, 0x10}, {17, 0},    {18, 1},
    {19, 0},   {20, 0}, {21, 0}, {22, 0}, {23, kLo0}, {24, kLo1}, {25, kLo0}, {26, kLo1}, {27, 0}};
// Starts at byte 2, as do the MV and CV patterns, so byte 1 alone never makes such a record count
// as changed.
constexpr DefaultByte kLgDefault[] = {{2, 0}, {3, 0}, {4, 0}};
// Also the pattern OutputValues compares the analog and network output tables with, since their
// values lie in bytes 1 to 3 as well.
constexpr DefaultByte kDrDefault[] = {{1, 0}, {2, 0}, {3, 0}};
constexpr DefaultByte kMvDefault[] = {{2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}};
constexpr DefaultByte kCvDefault[] = {{2, 0},  {3, 0},  {4, 0},  {5, 0},  {6, 0},  {7, 0},  {8, 0}, {9, 0},
                                      {10, 0}, {11, 0}, {12, 0}, {13, 0}, {14, 0}, {15, 0}, {16, 0}};

// Stops at the first listed byte that differs. Each position in the pattern must lie inside the
// record, because the index is not checked.
bool DiffersFrom(Record record, std::span<const DefaultByte> pattern) noexcept {
  return std::any_of(pattern.begin(), pattern.end(), [&](const DefaultByte& b) {
    return record[static_cast<std::size_t>(b.pos)] != b.value;
  });
}

bool IsNoOperand(Record r, int pos) noexcept {
  return r[static_cast<std::size_t>(pos)] == kLo0 && r[static_cast<std::size_t>(pos) + 1] == kLo1;
}

// --- small field shapes ------------------------------------------------------------

/// A 3-byte value of a record: bytes pos..pos+2.
Record Value(Record r, int pos) noexcept {
  // A view into the record, not a copy; the record must hold at least pos + 3 bytes and outlive
  // the view.
  return r.subspan(static_cast<std::size_t>(pos), 3);
}

// The record stores one weekday as 7 where the frame has 0; the other values pass unchanged.
int Weekday(std::uint8_t value) noexcept {
  return value == 7 ? 0 : value;
}

// Two decimal digits in one byte: 0x59 gives 59. Nibbles above 9 are not caught (0x1A gives 20),
// so callers that care test IsDecimal first.
int BcdValue(std::uint8_t b) noexcept {
  return (b >> 4) * 10 + (b & 0x0F);
}

/// A six-character step value of a PWM record: reference '1', four name
/// characters, '0' (or the given last character); constant '0', digit and
/// two digits of the other two bytes.
void PwmValue(ImageFrameWriter& w, int pos, Record v, char last) {
  // A first byte from 0xA0 up marks an operand reference; anything below is a constant. Both
  // branches fill exactly six characters, so the fields after the value do not move.
  if (v[0] >= 0xA0) {
    w.Put(pos, '1');
    w.PutName(pos + 1, OperandNameFromCode(v[0], v[1], v[2]));
    w.Put(pos + 5, last);
    return;
  }
  // Bytes 0x01, 0x23, 0x45 become "012345". Only the low nibble of the first byte is sent.
  w.Put(pos, '0');
  w.Digit(pos + 1, v[0] & 0x0F, "PWM value");
  w.TwoDigits(pos + 2, v[1]);
  w.TwoDigits(pos + 4, v[2]);
}

/// "%02X" of the record number at the given position (8 for three letters,
/// 9 for four).
ImageFrameWriter RecordFrame(int index, const ImageContext& c, std::string_view letters, int n) {
  // The data of a frame follows its letters directly: position 7 after two letters, 8 after three,
  // 9 after four. The record number takes two characters, so an encoder's own fields start at 10
  // for three letters and at 11 for four.
  ImageFrameWriter w(index, c.station, letters);
  w.Number02X(letters.size() == 3 ? 8 : 9, n, "record number");
  return w;
}

// --- record encoders ---------------------------------------------------------------

ImageFrameWriter EncodeTimer(const LadderImage& img, const ImageContext& c, int n) {
  const Record r = img.timers.Record(n);
  ImageFrameWriter w = RecordFrame(kFWT, c, "FWT", n);
  const int mode = r[1] >> 4;
  w.Put(10, '0');
  w.Digit(11, mode, "timer mode");
  w.Digit(12, r[1] & 0x0F, "timer base");
  w.OperandText(13, r[4], r[5], BlankSlot::LoOrBlanks);
  // The preset's third byte, r[6], is not next to the other two in the record. The next field
  // starts at 21, which leaves the preset the five characters 16 to 20.
  const std::array<std::uint8_t, 2> preset{r[2], r[3]};
  w.BlockParam(16, r[2], r[3], r[6], preset, "", "timer preset", true);
  // Only mode 8 on a qm3 model has a second operand. In the other cases zeros hold its three
  // characters, so the frame keeps its length.
  if (c.qm3 && mode == 8) {
    w.OperandText(21, r[7], r[8], BlankSlot::LoOrBlanks);
  } else {
    w.PutText(21, "000");
  }
  w.PutText(24, "00");
  return w;
}

// Mode 8 has a layout and frame index of its own, with three values and no second operand. The
// other modes send an operand or input, a second operand and one preset.
ImageFrameWriter EncodeCounter(const LadderImage& img, const ImageContext& c, int n) {
  const Record r = img.counters.Record(n);
  const int mode = r[1] >> 4;
  // The ninth value byte of a counter is fetched by an index into the whole table's bytes, not
  // through the record's span, so CounterIntervalThirdAt must match the table's layout.
  const std::uint8_t third =
      img.counters.bytes[CounterIntervalThirdAt(n)];
  const bool long8 = mode == 8;
  ImageFrameWriter w = RecordFrame(long8 ? kFWCMode8 : kFWC, c, "FWC", n);
  w.Put(10, '0');
  w.Digit(11, mode, "counter mode");
  // In modes 7, 8 and 9 the input number comes from the low nibble of byte 1: 0x73 sends "I03".
  // Mode 8 could not take it from bytes 4 and 5, which hold part of its limit there.
  if (long8 || mode == 7 || mode == 9) {
    w.PutText(12, "I0");
    w.Digit(14, r[1] & 0x0F, "counter input");
  } else {
    w.OperandText(12, r[4], r[5], BlankSlot::LoOnly);
  }
  if (long8) {
    // Mode 8 reuses bytes that hold operands in other modes: the first value is bytes 2, 3, 6, the
    // limit bytes 4, 5, 7, and the second value bytes 8, 9 plus the separate third byte. The
    // second value goes out first, at 15, before the first at 20 and the limit at 27.
    const std::array<std::uint8_t, 2> second{r[8], r[9]};
    const std::array<std::uint8_t, 3> first{r[2], r[3], r[6]};
    const std::array<std::uint8_t, 3> limit{r[4], r[5], r[7]};
    w.BlockParam(15, r[8], r[9], third, second, "", "counter value");
    w.BlockParam(20, r[2], r[3], r[6], first, "00", "counter value");
    w.BlockParam(27, r[4], r[5], r[7], limit, "00", "counter value");
    return w;
  }
  // Outside mode 8, bytes 6 and 7 are an operand again, and byte 8 completes the preset of bytes 2
  // and 3.
  w.OperandText(15, r[6], r[7], BlankSlot::LoOrNoLetter);
  const std::array<std::uint8_t, 3> preset{r[2], r[3], r[8]};
  w.BlockParam(18, r[2], r[3], r[8], preset, "00", "counter value");
  return w;
}

// The two analog operands are each split over the record: bytes 6 and 4 make the first, bytes 7
// and 5 the second. Keep these pairs together when the layout changes. The setting is a hex digit,
// so any low nibble fits, while the mode must be a decimal digit.
ImageFrameWriter EncodeComparator(const LadderImage& img, const ImageContext& c, int n) {
  const Record r = img.comparators.Record(n);
  ImageFrameWriter w = RecordFrame(kFWG, c, "FWG", n);
  w.Put(10, '0');
  w.Digit(11, r[1] >> 4, "comparator mode");
  w.Hex(12, r[1] & 0x0F, "comparator setting");
  w.AnalogOperand(13, r[6], r[4]);
  w.AnalogOperand(18, r[7], r[5]);
  const std::array<std::uint8_t, 2> value{r[2], r[3]};
  w.BlockParam(23, r[2], r[3], r[8], value, "", "comparator value");
  return w;
}

// Two values of the same form follow mode and setting: bytes 2 to 4 at position 13 and bytes 5 to
// 7 at 18, each in five characters.
ImageFrameWriter EncodeFilter(const LadderImage& img, const ImageContext& c, int n) {
  const Record r = img.filters.Record(n);
  ImageFrameWriter w = RecordFrame(kFWF, c, "FWF", n);
  w.Put(10, '0');
  w.Digit(11, r[1] >> 4, "filter mode");
  w.Digit(12, r[1] & 0x0F, "filter setting");
  const std::array<std::uint8_t, 2> first{r[2], r[3]};
  const std::array<std::uint8_t, 2> second{r[5], r[6]};
  w.BlockParam(13, r[2], r[3], r[4], first, "", "filter value");
  w.BlockParam(18, r[5], r[6], r[7], second, "", "filter value");
  return w;
}

ImageFrameWriter EncodeClock(const LadderImage& img, const ImageContext& c, int n) {
  const Record r = img.clocks.Record(n);
  ImageFrameWriter w = RecordFrame(kFWR, c, "FWR", n);
  const int mode = r[1] >> 4;
  w.Put(10, '0');
  w.Digit(11, mode, "clock mode");
  // The meaning of bytes 2 to 7 depends on the mode, but each accepted layout fills the same
  // twelve characters, 12 to 23, so the frame length does not depend on the mode.
  switch (mode) {
    case 0:
    case 1:
    case 2:
      w.Put(12, '0');
      w.Digit(13, Weekday(r[2]), "clock weekday");
      w.Put(14, '0');
      w.Digit(15, Weekday(r[3]), "clock weekday");
      for (int i = 0; i < 4; ++i) w.TwoDigits(16 + 2 * i, r[static_cast<std::size_t>(4 + i)]);
      break;
    case 3:
      for (int i = 0; i < 6; ++i) w.TwoDigits(12 + 2 * i, r[static_cast<std::size_t>(2 + i)]);
      break;
    case 4:
      // Bytes 2 and 6 have no part in mode 4; zeros stand at their places, and the weekday comes
      // from byte 3.
      w.PutText(12, "000");
      w.Digit(15, Weekday(r[3]), "clock weekday");
      w.TwoDigits(16, r[4]);
      w.TwoDigits(18, r[5]);
      w.PutText(20, "00");
      w.TwoDigits(22, r[7]);
      break;
    case 5:
      // Byte 2 is split in mode 5: its low nibble goes first, its high nibble only at 19. For 0x31
      // the frame has '1' at 12 and '3' at 19. The other bytes are not sent in record order
      // either, byte 4 standing before byte 3.
      w.Digit(12, r[2] & 0x0F, "clock field");
      w.Digit(13, r[4] & 0x0F, "clock field");
      w.TwoDigits(14, r[3]);
      w.Digit(16, r[5] & 0x0F, "clock field");
      w.TwoDigits(17, r[6]);
      w.Digit(19, r[2] >> 4, "clock field");
      w.TwoDigits(20, r[7]);
      w.PutText(22, "00");
      break;
    default:
      // No layout carries the data of a higher mode.
      w.Reject("clock mode", mode);
      break;
  }
  return w;
}

/// A page with the write's blanking applied.
std::array<std::uint8_t, kHmiCellBytes> SentPage(const HmiScreen& page) noexcept {
  // Zeros become blanks unless the byte before them is 0xFF, in which case the zero is kept. The
  // loop starts at 1 because the first byte has no predecessor, so a zero there stays. The bytes
  // 00 41 00 FF 00 become 00 41 20 FF 00.
  std::array<std::uint8_t, kHmiCellBytes> sent{};
  std::copy_n(page.begin(), kHmiCellBytes, sent.begin());
  for (int i = 1; i < kHmiCellBytes; ++i) {
    if (sent[static_cast<std::size_t>(i)] == 0 && page[static_cast<std::size_t>(i) - 1] != 0xFF) {
      sent[static_cast<std::size_t>(i)] = ' ';
    }
  }
  return sent;
}

// Screens go by their content, not by the used flags: a setting byte other than blank is enough,
// and so is one cell byte that is neither zero nor blank. Screens and BlankScreenZeros both ask
// here, so the pages blanked in the image are the ones the plan sends.
bool ScreenIsSent(const CLADProgram::HmiTable& screens, const HmiScreen& page, int n) noexcept {
  if (screens.Record(n)[1] != ' ') return true;
  return std::any_of(page.begin(), page.begin() + kHmiCellBytes,
                     [](std::uint8_t b) { return b != 0 && b != ' '; });
}

ImageFrameWriter EncodeScreen(const LadderImage& img, const ImageContext& c, int n) {
  const Record r = img.screens.Record(n);
  ImageFrameWriter w = RecordFrame(kFWH, c, "FWH", n);
  // The high nibble of the setting byte is sent. When a page is sent for its text alone, the byte
  // is still a blank (0x20) and the digit is 2.
  w.Digit(10, r[1] >> 4, "screen setting");
  const auto page = SentPage(img.pages[static_cast<std::size_t>(n)]);
  // The view is built with an explicit size because the page may still contain zero bytes, which
  // would end a C string early.
  w.PutText(11, std::string_view(reinterpret_cast<const char*>(page.data()), page.size()));
  return w;
}

ImageFrameWriter EncodeAnalog(const LadderImage& img, const ImageContext& c, int channel) {
  const AnalogSetting s = ReadAnalogSetting(img.analog.Record(channel));
  ImageFrameWriter w(kAW, c.station, "AW");
  w.Hex(7, channel, "analog channel");
  // The gain is cut into one digit and two digits, so 125 fills positions 8 to 10 as "125". The
  // sign follows at 11 and the offset's magnitude at 12, so an offset of 30 with minus reads
  // "-30".
  w.Digit(8, s.gain / 100, "analog gain");
  w.TwoDigits(9, DecimalToBcd(s.gain % 100));
  w.Put(11, s.minus ? '-' : '+');
  w.TwoDigits(12, DecimalToBcd(s.offset));
  return w;
}

// Decides two things at once: which of the two PWM layouts EncodePwm uses, and whether
// PlanBuilder::Pwm applies the use and default tests.
bool PwmUsesSteps(int mode) noexcept {
  return mode == 1 || mode == 3;
}

// Stands in for a default pattern: byte 1 is 0x11, the sixteen values in bytes 2 to 49 are each 0,
// 0, 1, and the three operand slots in bytes 50 to 55 are empty. Any departure from that counts as
// a change.
bool PwmStepsDiffer(Record r) noexcept {
  if (r[1] != 0x11) return true;
  for (int v = 0; v < 16; ++v) {
    const Record value = Value(r, 2 + 3 * v);
    if (value[0] != 0 || value[1] != 0 || value[2] != 1) return true;
  }
  return !IsNoOperand(r, 50) || !IsNoOperand(r, 52) || !IsNoOperand(r, 54);
}

ImageFrameWriter EncodePwm(const LadderImage& img, const ImageContext& c, int n) {
  const Record r = img.pwm.Record(n);
  const int mode = r[1] >> 4;
  if (!PwmUsesSteps(mode)) {
    ImageFrameWriter w = RecordFrame(kFWPShort, c, "FWP", n);
    w.Digit(10, mode, "PWM mode");
    // The record number appears twice in both PWM layouts: as two characters at 8 from RecordFrame
    // and as a single digit here.
    w.Digit(11, n, "record number");
    // A constant goes out from bytes 3 and 4 only. Byte 2 is either the kind of an operand, from
    // 0xA0 up, or the ten-thousands digit: 0x01, 0x20, 0x00 mean 12000, which is refused below.
    const std::array<std::uint8_t, 2> value{r[3], r[4]};
    w.BlockParam(12, r[2], r[3], r[4], value, "", "PWM value");
    // Four digits carry the pulse frequency: a fifth (10,000 and up, which the
    // page takes in modes 4 and 5) would not reach the relay.
    if (r[2] != 0 && r[2] < 0xA0)
      w.Reject("PWM frequency", (r[2] & 0x0F) * 10000 + BcdValue(r[3]) * 100 + BcdValue(r[4]));
    PwmValue(w, 17, Value(r, 5), ' ');
    return w;
  }
  ImageFrameWriter w = RecordFrame(kFWPSteps, c, "FWP", n);
  w.Digit(10, mode, "PWM mode");
  w.Digit(11, n, "record number");
  w.Digit(12, r[1] & 0x0F, "PWM setting");
  for (int i = 0; i < 3; ++i)
    w.OperandText(13 + 3 * i, r[static_cast<std::size_t>(50 + 2 * i)],
                  r[static_cast<std::size_t>(51 + 2 * i)], BlankSlot::LoOnly);
  // Each step takes twelve characters, and the later of its two record values is written first.
  // Step 0 sends bytes 5 to 7 at 22 and bytes 2 to 4 at 28; step 7 sends bytes 47 to 49 at 106 and
  // bytes 44 to 46 at 112.
  for (int i = 0; i < 8; ++i) {
    const int j = 22 + 12 * i;
    PwmValue(w, j, Value(r, 5 + 6 * i), '0');
    PwmValue(w, j + 6, Value(r, 2 + 6 * i), '0');
  }
  return w;
}

ImageFrameWriter EncodeIoLink(const LadderImage& img, const ImageContext& c, int n) {
  const Record r = img.ioLink.Record(n);
  ImageFrameWriter w = RecordFrame(kFWL, c, "FWL", n);
  // The nibbles of byte 1 are sent in reverse order: 0x21 gives '1' and then '2'.
  w.Put(10, ImageFrameWriter::DigitChar(r[1] & 0x0F));
  w.Put(11, ImageFrameWriter::DigitChar(r[1] >> 4));
  w.Put(12, static_cast<char>(r[2]));
  w.TwoHex(13, r[3]);
  w.TwoHex(15, r[4]);
  return w;
}

// Whether the MU setting nibble is sent depends on the model and the edition, and for one edition
// also on a version strictly above 1160 thousandths. Otherwise EncodeMu sends '0' at the same
// place.
bool MuSendsSetting(const ImageContext& c) noexcept {
  if (!c.qm3) return false;
  if (c.edition == "HALM") return c.VersionThousandths() > 1160;
  return c.edition == "YRE" || c.edition == "BRAVEN" || c.edition == "ZPR";
}

// True when both nibbles are decimal digits, so that BcdValue gives the number the byte shows:
// 0x59 passes, 0x5A does not.
bool IsDecimal(std::uint8_t b) noexcept {
  return (b >> 4) <= 9 && (b & 0x0F) <= 9;
}

ImageFrameWriter EncodeMu(const LadderImage& img, const ImageContext& c, int n) {
  const Record r = img.mu.Record(n);
  ImageFrameWriter w = RecordFrame(kGWMU, c, "GWMU", n);
  if (MuSendsSetting(c)) {
    w.Hex(11, r[1] & 0x0F, "MU setting");
  } else {
    w.Put(11, '0');
  }
  w.Hex(12, r[1] >> 4, "MU mode");
  w.PutText(13, "00");
  w.Hex(15, r[8] & 0x0F, "MU setting");
  w.TwoHex(16, r[9]);
  // A first byte above 15 cannot be a ten-thousands digit and marks a reference, of which only
  // byte 3 is sent. The character at 18 tells the two forms apart: '0' for a reference, '1' for a
  // constant.
  if (r[2] > 15) {
    w.PutText(18, "000");
    w.TwoHex(21, r[3]);
  } else {
    // The constant is stored as decimal digits but sent as a 16-bit hex number. Bytes 0x01, 0x23,
    // 0x45 give 12345, which is 0x3039, so "13039" stands at 18 to 22. 65535 is the last value
    // that fits.
    const int v = (r[2] & 0x0F) * 10000 + BcdValue(r[3]) * 100 + BcdValue(r[4]);
    // Four hex digits carry at most 65,535, and the value's own digits are decimal.
    if (!IsDecimal(r[3]) || !IsDecimal(r[4])) w.Reject("MU value digits", r[3] * 256 + r[4]);
    if (v > 0xFFFF) w.Reject("MU value", v);
    w.Put(18, '1');
    // The casts would cut a value above 0xFFFF, but the writer already holds a refusal then, so
    // the cut digits are never sent.
    w.TwoHex(19, static_cast<std::uint8_t>(v >> 8));
    w.TwoHex(21, static_cast<std::uint8_t>(v & 0xFF));
  }
  w.PutText(23, "000");
  w.TwoHex(26, r[6]);
  return w;
}

// The image has a single shift record, so the record number is the fixed text "01" and the last
// parameter stays unnamed; it is there only to match the other encoders.
ImageFrameWriter EncodeShift(const LadderImage& img, const ImageContext& c, int) {
  const Record r = img.shift.Record(1);
  ImageFrameWriter w(kFWS, c.station, "FWS");
  w.PutText(8, "01");
  w.OperandText(10, r[4], r[5], BlankSlot::LoOnly);
  w.Digit(13, r[1], "shift selection");
  w.Put(14, static_cast<char>(r[2]));
  w.TwoHex(15, r[3]);
  return w;
}

// AS and MD records have the same layout and also share the frame index; only the letters differ.
// They have no mode byte, so the values start at byte 1 rather than at byte 2. Three values of
// seven characters from 11 on put the coil at 32.
ImageFrameWriter EncodeAsLike(Record r, const ImageContext& c, std::string_view letters, int n) {
  ImageFrameWriter w = RecordFrame(kGWAS, c, letters, n);
  for (int i = 0; i < 3; ++i) w.SignedValue(11 + 7 * i, Value(r, 1 + 3 * i), "value");
  w.ErrorCoil(32, r[10], r[11]);
  return w;
}

ImageFrameWriter EncodeAs(const LadderImage& img, const ImageContext& c, int n) {
  return EncodeAsLike(img.as.Record(n), c, "GWAS", n);
}

ImageFrameWriter EncodeMd(const LadderImage& img, const ImageContext& c, int n) {
  return EncodeAsLike(img.md.Record(n), c, "GWMD", n);
}

ImageFrameWriter EncodePid(const LadderImage& img, const ImageContext& c, int n) {
  const Record r = img.pid.Record(n);
  ImageFrameWriter w = RecordFrame(kGWPI, c, "GWPI", n);
  // The setting digit exists only for this edition on a qm3 model; the '0' otherwise keeps the
  // following positions the same.
  if (c.edition == "BRAVEN" && c.qm3) {
    w.Digit(11, r[1] & 0x0F, "PID setting");
  } else {
    w.Put(11, '0');
  }
  // Signed values take seven characters and unsigned ones six: 12, 19, then 26, 32, 38 and 44,
  // with the error coil at 50. The record bytes run on without gaps from 2 to 21.
  w.SignedValue(12, Value(r, 2), "PID value");
  w.SignedValue(19, Value(r, 5), "PID value");
  for (int i = 0; i < 4; ++i) w.UnsignedValue(26 + 6 * i, Value(r, 8 + 3 * i), ' ', "PID parameter");
  w.ErrorCoil(50, r[20], r[21]);
  return w;
}

ImageFrameWriter EncodeMx(const LadderImage& img, const ImageContext& c, int n) {
  const Record r = img.mx.Record(n);
  ImageFrameWriter w = RecordFrame(kGWMX, c, "GWMX", n);
  w.Digit(11, r[1] & 0x0F, "MX mode");
  // The two operands come ahead of the four values in the frame although they lie behind them in
  // the record, at bytes 14 to 17.
  w.OperandText(12, r[14], r[15], BlankSlot::LoOnly);
  w.OperandText(15, r[16], r[17], BlankSlot::LoOnly);
  for (int i = 0; i < 4; ++i) w.SignedValue(18 + 7 * i, Value(r, 2 + 3 * i), "MX value");
  return w;
}

ImageFrameWriter EncodeAr(const LadderImage& img, const ImageContext& c, int n) {
  const Record r = img.ar.Record(n);
  ImageFrameWriter w = RecordFrame(kGWAR, c, "GWAR", n);
  // The record counts modes from 1 and the frame from 0: 0x10 sends 0, 0x30 sends 2. A high nibble
  // of 0 gives -1, which is no digit, so the record must hold at least 1 there.
  w.Digit(11, (r[1] >> 4) - 1, "AR mode");
  w.OperandText(12, r[23], r[24], BlankSlot::LoOnly);
  w.OperandText(15, r[25], r[26], BlankSlot::LoOnly);
  // Three signed values at 18, 25 and 32, three unsigned ones at 39, 45 and 51, then one more
  // signed value at 57 and the coil at 64. A change to one width moves each field after it.
  for (int i = 0; i < 3; ++i) w.SignedValue(18 + 7 * i, Value(r, 2 + 3 * i), "AR value");
  for (int i = 0; i < 3; ++i) w.UnsignedValue(39 + 6 * i, Value(r, 11 + 3 * i), '0', "AR value");
  w.SignedValue(57, Value(r, 20), "AR value");
  w.ErrorCoil(64, r[27], r[28]);
  return w;
}

ImageFrameWriter EncodeLg(const LadderImage& img, const ImageContext& c, int n) {
  const Record r = img.lg.Record(n);
  // LG frames use the same index constant as the data registers but carry their own letters.
  ImageFrameWriter w = RecordFrame(kGWDR, c, "GWLG", n);
  w.Put(11, '1');
  w.UnsignedValue(12, Value(r, 2), '0', "LG value", true);
  return w;
}

ImageFrameWriter EncodeDr(const LadderImage& img, const ImageContext& c, int n) {
  ImageFrameWriter w = RecordFrame(kGWDR, c, "GWDR", n);
  w.SignedValue(11, Value(img.dr.Record(n), 1), "data register value", true);
  return w;
}

ImageFrameWriter EncodeMv(const LadderImage& img, const ImageContext& c, int n) {
  const Record r = img.mv.Record(n);
  ImageFrameWriter w = RecordFrame(kGWMV, c, "GWMV", n);
  w.SignedValue(11, Value(r, 2), "MV value");
  w.SignedValue(18, Value(r, 5), "MV value");
  return w;
}

ImageFrameWriter EncodeCv(const LadderImage& img, const ImageContext& c, int n) {
  const Record r = img.cv.Record(n);
  ImageFrameWriter w = RecordFrame(kGWCV, c, "GWCV", n);
  // Five values of seven characters from 11 to 45, taken from record bytes 2 to 16.
  for (int i = 0; i < 5; ++i) w.SignedValue(11 + 7 * i, Value(r, 2 + 3 * i), "CV value");
  return w;
}

/// User glyph j (0..59) as glyph code j + 5.
ImageFrameWriter EncodeGlyph(const LadderImage& img, const ImageContext& c, int j) {
  ImageFrameWriter w(kUW, c.station, "UW");
  // The code is sent in hex: glyph 0 as 05, glyph 59 as 64, which is 0x40.
  w.TwoHex(7, static_cast<std::uint8_t>(j + 5));
  w.PutText(9, BytesToHexGlyph(img.glyphs[static_cast<std::size_t>(j)]));
  return w;
}

// Two hex digits for the register name in a refusal message, such as D0 for 208. Only the low
// eight bits are shown, which is enough for the registers RegisterValues is called with, up to
// 227.
std::string HexNumber(int value) {
  std::string text(2, '0');
  text[0] = CDeviceProtocol::HexDigitChar((value >> 4) & 0x0F);
  text[1] = CDeviceProtocol::HexDigitChar(value & 0x0F);
  return text;
}

// --- groups of records -------------------------------------------------------------

using Encoder = ImageFrameWriter (*)(const LadderImage&, const ImageContext&, int);
using RecordOf = Record (*)(const LadderImage&, int);

/// A group of records with the usual rule: sent when its block is used and
/// the record differs from the group's default pattern.
struct ImageEncoderRecordGroup {
  ImageGroup group;
  // How many records Records and EncodeEveryRecord walk, counted from 1; the table must hold that
  // many.
  int records;
  UsedKind used;
  std::span<const DefaultByte> defaults;
  // Fetches a record from whichever table the group belongs to, which lets one loop compare the
  // differently typed tables with their patterns.
  RecordOf record;
  Encoder encode;
  int textId;
  // Upper end reported with the progress only; it does not limit the loop and may differ from
  // records, as for MU with 15 records and a range of 14.
  int range;
};

// The values follow the order of the struct's fields. The lambda captures nothing, which is what
// allows it to convert to the plain function pointer RecordOf.
const ImageEncoderRecordGroup kImageTimers{ImageGroup::Timers,
                          31,
                          UsedKind::T,
                          kTimerDefault,
                          [](const LadderImage& i, int n) { return Record(i.timers.Record(n)); },
                          EncodeTimer,
                          61651,
                          31};
const ImageEncoderRecordGroup kImageCounters{ImageGroup::Counters,
                            31,
                            UsedKind::C,
                            kCounterDefault,
                            [](const LadderImage& i, int n) { return Record(i.counters.Record(n)); },
                            EncodeCounter,
                            61652,
                            31};
const ImageEncoderRecordGroup kComparators{ImageGroup::Comparators,
                               31,
                               UsedKind::G,
                               kComparatorDefault,
                               [](const LadderImage& i, int n) { return Record(i.comparators.Record(n)); },
                               EncodeComparator,
                               61653,
                               31};
const ImageEncoderRecordGroup kImageFilters{ImageGroup::Filters,
                           31,
                           UsedKind::F,
                           kFilterDefault,
                           [](const LadderImage& i, int n) { return Record(i.filters.Record(n)); },
                           EncodeFilter,
                           62463,
                           31};
const ImageEncoderRecordGroup kClocks{ImageGroup::Clocks,
                          31,
                          UsedKind::R,
                          kClockDefault,
                          [](const LadderImage& i, int n) { return Record(i.clocks.Record(n)); },
                          EncodeClock,
                          61654,
                          31};
const ImageEncoderRecordGroup kIoLinks{ImageGroup::IoLink,
                           8,
                           UsedKind::L,
                           kIoLinkDefault,
                           [](const LadderImage& i, int n) { return Record(i.ioLink.Record(n)); },
                           EncodeIoLink,
                           61674,
                           8};
const ImageEncoderRecordGroup kMus{ImageGroup::Mu,
                       15,
                       UsedKind::MU,
                       kMuDefault,
                       [](const LadderImage& i, int n) { return Record(i.mu.Record(n)); },
                       EncodeMu,
                       61703,
                       14};
const ImageEncoderRecordGroup kAss{ImageGroup::As,
                       31,
                       UsedKind::AS,
                       kAsDefault,
                       [](const LadderImage& i, int n) { return Record(i.as.Record(n)); },
                       EncodeAs,
                       61676,
                       15};
const ImageEncoderRecordGroup kMds{ImageGroup::Md,
                       31,
                       UsedKind::MD,
                       kMdDefault,
                       [](const LadderImage& i, int n) { return Record(i.md.Record(n)); },
                       EncodeMd,
                       61677,
                       31};
const ImageEncoderRecordGroup kPids{ImageGroup::Pid,
                        15,
                        UsedKind::PI,
                        kPidDefault,
                        [](const LadderImage& i, int n) { return Record(i.pid.Record(n)); },
                        EncodePid,
                        61684,
                        15};
const ImageEncoderRecordGroup kMxs{ImageGroup::Mx,
                       15,
                       UsedKind::MX,
                       kMxDefault,
                       [](const LadderImage& i, int n) { return Record(i.mx.Record(n)); },
                       EncodeMx,
                       61682,
                       15};
const ImageEncoderRecordGroup kArs{ImageGroup::Ar,
                       15,
                       UsedKind::AR,
                       kArDefault,
                       [](const LadderImage& i, int n) { return Record(i.ar.Record(n)); },
                       EncodeAr,
                       61687,
                       15};
const ImageEncoderRecordGroup kLgs{ImageGroup::Lg,
                       15,
                       UsedKind::LG,
                       kLgDefault,
                       [](const LadderImage& i, int n) { return Record(i.lg.Record(n)); },
                       EncodeLg,
                       62559,
                       15};
const ImageEncoderRecordGroup kDrs{ImageGroup::DataRegisters,
                       240,
                       UsedKind::DR,
                       kDrDefault,
                       [](const LadderImage& i, int n) { return Record(i.dr.Record(n)); },
                       EncodeDr,
                       61678,
                       240};
const ImageEncoderRecordGroup kMvs{ImageGroup::Mv,
                       31,
                       UsedKind::MV,
                       kMvDefault,
                       [](const LadderImage& i, int n) { return Record(i.mv.Record(n)); },
                       EncodeMv,
                       61682,
                       15};
const ImageEncoderRecordGroup kCvs{ImageGroup::Cv,
                       15,
                       UsedKind::CV,
                       kCvDefault,
                       [](const LadderImage& i, int n) { return Record(i.cv.Record(n)); },
                       EncodeCv,
                       61682,
                       15};

// --- the plan ----------------------------------------------------------------------

constexpr int kImageFirstHeldRegister = 208;
// Five runs of four registers starting at 208 cover 208 to 227.
constexpr int kHeldRegisterRuns = 5;
constexpr int kRegistersPerRun = 4;
// The second of the five runs (208 + 4). Build writes it twice: within the five runs and once more
// after the output values.
constexpr int kRepeatedRun = 212;
constexpr long long kMaxRegisterValue = 99999;

/// Collects the frames of a plan; stops at the first refusal.
class PlanBuilder final {
 public:
  // Keeps references to the image and the context, so both must outlive the builder. The coil use
  // is worked out once here and serves the whole plan.
  PlanBuilder(const LadderImage& image, const ImageContext& context)
      : m_image(image), m_context(context), m_used(CollectImageCoilUse(image, context.qm3)) {}

  WritePlan Build();

 private:
  // Once a refusal is set nothing clears it, so the plan stays stopped until Build returns.
  bool Stopped() const noexcept { return m_plan.refusal.has_value(); }
  void Add(ImageGroup group, int record, ImageFrameWriter&& writer, ProgressMark progress);
  void Records(const ImageEncoderRecordGroup& g);
  void Grid();
  void Screens();
  void AnalogInputs();
  void Pwm();
  void Shift();
  void RegisterValues(int first, int runs, ProgressMark progress);
  // The table's type is left open because the analog and the network outputs have different table
  // types; Record(n) is all that is needed of them.
  void OutputValues(ImageGroup group, const auto& table, int records, int index, std::string_view letters,
                    ProgressMark progress);
  void NetIo();
  void ModbusAndMail();
  void LocalAddresses();
  void HmiSetting();
  void Tail();

  const LadderImage& m_image;
  const ImageContext& m_context;
  const LadUsedFlags m_used;
  WritePlan m_plan;
};

// Single gate for frames entering the plan. The test for an earlier refusal is made here and not
// in the loops, so the encoders keep running after one but their results are dropped, and the
// refusal reported is the first in plan order.
void PlanBuilder::Add(ImageGroup group, int record, ImageFrameWriter&& writer, ProgressMark progress) {
  if (Stopped()) return;
  if (writer.Refusal()) {
    m_plan.refusal = ImageRefusal{group, record, *writer.Refusal()};
    return;
  }
  const int index = writer.Index();
  m_plan.frames.push_back(ImageFrame{group, record, index, writer.Seal(), progress});
}

// The use test comes first, so an unused record is not sent even when it holds changed data. The
// progress position is the record number, not a count of frames, so it jumps over skipped records.
void PlanBuilder::Records(const ImageEncoderRecordGroup& g) {
  for (int n = 1; n <= g.records; ++n) {
    if (!m_used.IsUsed(g.used, n) || !DiffersFrom(g.record(m_image, n), g.defaults)) continue;
    Add(g.group, n, g.encode(m_image, m_context, n), {g.textId, g.range, n});
  }
}

// Declared ahead because Grid calls it, while its definition stands with the other grid code
// further down.
ImageFrameWriter EncodeGridBlock(const LadderImage& img, const ImageContext& c, int block);

void PlanBuilder::Grid() {
  const bool five = m_image.fiveContact != 0;
  // A block is four grid lines; block b, counted from 1, begins at (b - 1) * blockBytes.
  const int blockBytes = 4 * m_image.BytesPerLine();
  for (int b = 1; b <= m_image.Blocks(m_context.qm3); ++b) {
    const auto first = m_image.grid.begin() + (b - 1) * blockBytes;
    // A block of nothing but blanks and zeros is skipped. A single connector other than zero is
    // enough to send it.
    if (std::all_of(first, first + blockBytes, [](std::uint8_t x) { return x == ' ' || x == 0; })) continue;
    Add(ImageGroup::Grid, b, EncodeGridBlock(m_image, m_context, b), {61633, five ? 50 : 75, b});
  }
}

void PlanBuilder::Screens() {
  for (int n = 1; n <= CLADProgram::HmiTable::kRecords; ++n) {
    if (!ScreenIsSent(m_image.screens, m_image.pages[static_cast<std::size_t>(n)], n)) continue;
    Add(ImageGroup::Screens, n, EncodeScreen(m_image, m_context, n), {61656, 31, n});
  }
}

void PlanBuilder::AnalogInputs() {
  const int channels = m_context.AnalogChannels();
  for (int ch = 1; ch <= channels; ++ch) {
    if (HoldsDefaultAnalogSetting(m_image.analog.Record(ch))) continue;
    Add(ImageGroup::AnalogInputs, ch, EncodeAnalog(m_image, m_context, ch), {61672, channels, ch});
  }
}

void PlanBuilder::Pwm() {
  for (int n = 1; n <= CLADProgram::PwmTable::kRecords; ++n) {
    // Modes 1 and 3 follow the usual rule of being used and changed, with PwmStepsDiffer in place
    // of a pattern.
    const Record r = m_image.pwm.Record(n);
    // A record outside the step modes is sent whatever its use.
    if (PwmUsesSteps(r[1] >> 4) && (!m_used.IsUsed(UsedKind::P, n) || !PwmStepsDiffer(r))) continue;
    Add(ImageGroup::Pwm, n, EncodePwm(m_image, m_context, n), {61673, 2, n});
  }
}

void PlanBuilder::Shift() {
  if (!m_used.IsShiftUsed() || !DiffersFrom(m_image.shift.Record(1), kShiftDefault)) return;
  Add(ImageGroup::Shift, 1, EncodeShift(m_image, m_context, 1), {61675, 1, 1});
}

// Register values are sent without a use or default test, zeros included. Each run is one frame:
// the first register in hex, the count "04", and four values of six characters from 13 to 36.
void PlanBuilder::RegisterValues(int first, int runs, ProgressMark progress) {
  for (int run = 0; run < runs; ++run) {
    const int start = first + run * kRegistersPerRun;
    ImageFrameWriter w(kHWDR, m_context.station, "HWDR");
    w.TwoHex(9, static_cast<std::uint8_t>(start));
    w.PutText(11, "04");
    for (int i = 0; i < kRegistersPerRun; ++i) {
      // The array counts from 0 and the registers from 1, so register 208 is at index 207.
      const long long value = m_image.drValues[static_cast<std::size_t>(start + i - 1)];
      const long long magnitude = std::llabs(value);
      // Five digits carry at most 99,999.
      if (magnitude > kMaxRegisterValue) w.Reject("register value DR" + HexNumber(start + i), value);
      const int pos = 13 + 6 * i;
      // The sign place holds '0' for a value that is not negative, so -1234 reads "-01234" and
      // 1234 reads "001234".
      w.Put(pos, value < 0 ? '-' : '0');
      long long rest = magnitude;
      // Fills the five digits from right to left, which leaves leading zeros for small numbers. A
      // magnitude above 99,999 would lose its upper digits here, but it was refused just before.
      for (int d = 4; d >= 0; --d, rest /= 10) w.Put(pos + 1 + d, static_cast<char>('0' + rest % 10));
    }
    Add(ImageGroup::RegisterValues, start, std::move(w), progress);
  }
}

void PlanBuilder::OutputValues(ImageGroup group, const auto& table, int records, int index,
                               std::string_view letters, ProgressMark progress) {
  // One changed record is enough to send the whole table, since the frame has no way to leave a
  // record out; with none changed there is no frame.
  bool any = false;
  for (int n = 1; n <= records; ++n) any = any || DiffersFrom(table.Record(n), kDrDefault);
  if (!any) return;
  ImageFrameWriter w(index, m_context.station, letters);
  // The frame names the first record, 01, then the count in hex, and then the values in seven
  // characters each from 13 on.
  w.PutText(9, "01");
  w.Number02X(11, records, "count");
  for (int n = 1; n <= records; ++n) {
    w.SignedValue(13 + 7 * (n - 1), Value(table.Record(n), 1), "output value", true);
  }
  Add(group, 1, std::move(w), progress);
}

/// The four network I/O tables with their letters and selector characters.
struct NetTable {
  std::string_view letters;
  char selector;
  // Gives the table as a span so that tables of different lengths can be walked by the same loop.
  std::span<const CNetIoEntry> (*rows)(const NetworkSettings&);
};

// The order of the rows sets the running position that NetIo reports. With 63, 63, 31 and 15
// entries, the first analog input is position 127.
constexpr NetTable kNetTables[] = {
    {"NI", '$', [](const NetworkSettings& s) { return std::span<const CNetIoEntry>(s.netInputs); }},
    {"NQ", '%', [](const NetworkSettings& s) { return std::span<const CNetIoEntry>(s.netOutputs); }},
    {"AI", '&', [](const NetworkSettings& s) { return std::span<const CNetIoEntry>(s.netAnalogInputs); }},
    {"AQ", '\'', [](const NetworkSettings& s) { return std::span<const CNetIoEntry>(s.netAnalogOutputs); }},
};

ImageFrameWriter EncodeNetEntry(const CNetIoEntry& e, std::string_view letters, int j, int station) {
  ImageFrameWriter w(kGWNet, station, std::string("GW") + std::string(letters));
  // The entry number counts from 1 within its own table; the position over all four tables is used
  // only as the frame's record number.
  w.Number02X(9, j + 1, "entry number");
  for (int i = 0; i < 4; ++i) w.TwoHex(11 + 2 * i, e.m_abIp[static_cast<std::size_t>(i)]);
  // The operand number is two hex digits of its text.
  if (e.m_nIndex < 0 || e.m_nIndex > 0xFF) w.Reject("network operand number", e.m_nIndex);
  w.PutName(19, FormatOperandCode(e.m_nKind, e.m_nIndex));
  return w;
}

void PlanBuilder::NetIo() {
  int position = 0;
  for (const NetTable& t : kNetTables) {
    const std::span<const CNetIoEntry> rows = t.rows(m_image.network);
    // The position is advanced in the loop header so that entries skipped for an empty address
    // still count; otherwise later entries would get wrong record numbers.
    for (std::size_t j = 0; j < rows.size(); ++j, ++position) {
      if (rows[j].IsAddressEmpty()) continue;
      Add(ImageGroup::NetIo, position + 1,
          EncodeNetEntry(rows[j], t.letters, static_cast<int>(j), m_context.station), {});
    }
  }
}

ImageFrameWriter EncodeModbus(const NetworkSettings& s, int station) {
  ImageFrameWriter w(kSWB, station, "SWB");
  w.Put(8, s.modbusMode != 0 ? '1' : '0');
  w.Put(9, '0');
  for (std::size_t i = 0; i < s.modbusServers.size(); ++i) {
    // Each server takes ten characters from 10 on: two for the ID and eight for the four address
    // bytes.
    const int pos = 10 + 10 * static_cast<int>(i);
    w.Number02X(pos, s.modbusServers[i].m_nValue, "MODBUS server ID");
    for (int b = 0; b < 4; ++b)
      w.TwoHex(pos + 2 + 2 * b, s.modbusServers[i].m_abIp[static_cast<std::size_t>(b)]);
  }
  return w;
}

ImageFrameWriter EncodeMail(const NetworkSettings& s, int station) {
  const bool own = s.ownMailAccount != 0;
  const SmtpAccount& account = own ? s.mailUser : s.mailBuiltIn;
  // With the user's own account the address comes from the mail server entry in mode 1 and from
  // the user account in other modes; without it, the built-in account supplies address, port,
  // sender and code.
  const auto& ip = own ? (s.mailServer.m_nMode == 1 ? s.mailServer.m_abServerIp : s.mailUser.m_abServerIp)
                       : s.mailBuiltIn.m_abServerIp;
  ImageFrameWriter w(kSWA, station, "SWA");
  for (int b = 0; b < 4; ++b) w.TwoHex(8 + 2 * b, ip[static_cast<std::size_t>(b)]);
  if (account.m_nPort < 0 || account.m_nPort > 0xFFFF) w.Reject("e-mail port", account.m_nPort);
  // The port goes out as four hex digits, high byte first: 587 is "024B".
  w.TwoHex(16, static_cast<std::uint8_t>(account.m_nPort >> 8));
  w.TwoHex(18, static_cast<std::uint8_t>(account.m_nPort & 0xFF));
  // The three text fields adjoin: 48 characters from 20, 18 from 68 and 48 from 86. A change to
  // one width moves the start of the next. The receiver is taken from the user's settings even
  // when the built-in account sends.
  w.PaddedText(20, account.m_strSender, 48, "e-mail sender address");
  w.PaddedText(68, account.m_strAuthCode, 18, "e-mail authorization code");
  w.PaddedText(86, s.mailUser.m_strReceiver, 48, "e-mail receiver address");
  return w;
}

void PlanBuilder::ModbusAndMail() {
  Add(ImageGroup::Modbus, 1, EncodeModbus(m_image.network, m_context.station), {});
  Add(ImageGroup::Mail, 1, EncodeMail(m_image.network, m_context.station), {});
}

void PlanBuilder::LocalAddresses() {
  ImageFrameWriter w(kSWI, m_context.station, "SWI");
  for (int i = 0; i < 16; ++i)
    w.TwoHex(8 + 2 * i, m_image.network.localAddresses[static_cast<std::size_t>(i)]);
  Add(ImageGroup::LocalAddresses, 1, std::move(w), {});
}

void PlanBuilder::HmiSetting() {
  ImageFrameWriter w(kSWH, m_context.station, "SWH");
  w.Number02X(8, m_image.network.hmiSetting, "HMI setting");
  w.PutText(10, "      ");
  Add(ImageGroup::HmiSetting, 1, std::move(w), {});
}

// The end-of-write frame goes out ahead of the glyphs, the password and the station number. All
// glyphs are sent, with no test for change.
void PlanBuilder::Tail() {
  Add(ImageGroup::EndOfWrite, 0, ImageFrameWriter(kEW, m_context.station, "EW"), {});
  for (int j = 0; j < static_cast<int>(m_image.glyphs.size()); ++j) {
    Add(ImageGroup::Glyphs, j, EncodeGlyph(m_image, m_context, j), {62183, 40, j});
  }
  ImageFrameWriter pa(kPA, m_context.station, "PA");
  if (m_image.password < 0 || m_image.password > 0xFFFF) pa.Reject("password", m_image.password);
  // Sixteen bits as four hex digits, high byte first; a value outside 0 to 0xFFFF has been refused
  // by then.
  pa.TwoHex(7, static_cast<std::uint8_t>(m_image.password >> 8));
  pa.TwoHex(9, static_cast<std::uint8_t>(m_image.password & 0xFF));
  Add(ImageGroup::Password, 0, std::move(pa), {});
  ImageFrameWriter iw(kIW, m_context.station, "IW");
  // The number comes from the image, while this frame and the ones before it are addressed to the
  // station in the context. It stands last in the plan, after the frames that rely on the present
  // address.
  iw.Number02d(7, m_image.stationNo, "station number");
  Add(ImageGroup::Station, 0, std::move(iw), {});
}

// The order of the calls is the order of the frames. The model tests leave out whole groups, so a
// bad value in such a group cannot refuse the plan.
WritePlan PlanBuilder::Build() {
  const ImageContext& c = m_context;
  Grid();
  Records(kImageTimers);
  Records(kImageCounters);
  Records(kComparators);
  if (c.qm3) Records(kImageFilters);
  Records(kClocks);
  Screens();
  AnalogInputs();
  if (c.HasPwm()) Pwm();
  if (c.HasIoLink()) Records(kIoLinks);
  if (c.qm3 || c.HasIoLink()) Records(kMus);
  Shift();
  Records(kAss);
  Records(kMds);
  Records(kPids);
  Records(kMxs);
  Records(kArs);
  Records(kLgs);
  Records(kDrs);
  RegisterValues(kImageFirstHeldRegister, kHeldRegisterRuns, {61678, 60, -1});
  OutputValues(ImageGroup::AnalogOutputs, m_image.aq, CLADProgram::AqTable::kRecords, kPWAQ, "PWAQ",
               {61680, 1, 1});
  OutputValues(ImageGroup::NetOutputs, m_image.nq, CLADProgram::NqTable::kRecords, kPWNQ, "PWNQ",
               {62558, 1, 1});
  // Repeats one run already sent above, this time without progress text.
  RegisterValues(kRepeatedRun, 1, {});
  if (c.qm3) {
    NetIo();
    if (c.SendsModbusAndMail()) ModbusAndMail();
    if (c.SendsLocalAddresses()) LocalAddresses();
    if (c.seriesCode == 2) HmiSetting();
  }
  Records(kMvs);
  Records(kCvs);
  Tail();
  // A refused plan carries no frames at all, so a caller cannot send the part built before the
  // refusal. The plan is then moved out of the builder, which makes Build a call to be made once.
  if (Stopped()) m_plan.frames.clear();
  return std::move(m_plan);
}

// --- grid blocks -------------------------------------------------------------------

char CoilCode(std::uint8_t prefix, std::uint8_t letter) noexcept {
  // Turns the coil's prefix into the frame's code. A pulse prefix gives 'P' for the letter 'I' and
  // '4' for other letters; a prefix that is none of the four is passed through as it is.
  switch (prefix) {
    case CoilPrefix::Normal:
      return '1';
    case CoilPrefix::Set:
      return '2';
    case CoilPrefix::Reset:
      return '3';
    case CoilPrefix::Pulse:
      return letter == 'I' ? 'P' : '4';
    default:
      return static_cast<char>(prefix);
  }
}

// Only these two connector values count as a link to the line above when the column digit is
// formed.
bool JoinsAbove(std::uint8_t connector) noexcept {
  return connector == 5 || connector == 13;
}

ImageFrameWriter EncodeGridBlock(const LadderImage& img, const ImageContext& c, int block) {
  const bool five = img.fiveContact != 0;
  ImageFrameWriter w(five ? klW : kLW, c.station, five ? "lW" : "LW");
  if (c.qm3) {
    // The block number is two hex digits on qm3 models and two decimal ones on the others, so
    // block 17 is "11" or "17".
    w.Number02X(7, block, "block number");
  } else {
    w.Number02d(7, block, "block number");
  }
  const int width = img.BytesPerLine();
  const int base = (block - 1) * 4 * width;
  const int columns = five ? 5 : 3;
  auto cell = [&](int row, int col, int byte) {
    return img.grid[static_cast<std::size_t>(base + row * width + col * 4 + byte)];
  };
  // Cells go out column by column, not line by line as they are stored. Each column is four cells
  // of three characters plus one link digit, 13 in all, so the coils start at 48 with three
  // contacts and at 74 with five.
  int pos = 9;
  for (int col = 0; col < columns; ++col) {
    int digit = 0;
    for (int row = 0; row < 4; ++row) {
      for (int b = 0; b < 3; ++b) w.Put(pos++, static_cast<char>(cell(row, col, b)));
      // The fourth byte of a contact is not sent itself but adds one bit to the column's digit,
      // the top row being 8 and the bottom row 1. Links in rows 0 and 2 give 8 + 2 = 10, the hex
      // digit for ten.
      if (JoinsAbove(cell(row, col, 3))) digit |= 8 >> row;
    }
    w.Put(pos++, CDeviceProtocol::HexDigitChar(digit));
  }
  // The coil is the last four-byte cell of a line. Its first byte is replaced by a code and the
  // other three are sent as they are, so here the fourth byte is data and not a connector.
  const int coil = width / 4 - 1;
  for (int row = 0; row < 4; ++row) {
    w.Put(pos++, CoilCode(cell(row, coil, 0), cell(row, coil, 1)));
    for (int b = 1; b < 4; ++b) w.Put(pos++, static_cast<char>(cell(row, coil, b)));
  }
  return w;
}

// Drops a refused record and goes on, where PlanBuilder::Add would stop the plan. The frames carry
// no progress.
void AddEvery(std::vector<ImageFrame>& frames, ImageGroup group, int record, ImageFrameWriter&& w) {
  if (w.Refusal()) return;
  const int index = w.Index();
  frames.push_back(ImageFrame{group, record, index, w.Seal(), {}});
}

}  // namespace

WritePlan BuildWritePlan(const LadderImage& image, const ImageContext& context) {
  return PlanBuilder(image, context).Build();
}

// Versions are compared in thousandths, and exactly 3000 does not qualify.
bool WritesVersionQuery(const ImageContext& context) noexcept {
  return context.qm3 || context.VersionThousandths() > 3000;
}

ImageFrame VersionQueryFrame(const ImageContext& context) {
  ImageFrameWriter w(kSRV, context.station, "SRV");
  return ImageFrame{ImageGroup::Version, 0, kSRV, w.Seal(), {}};
}

// Covers grid, record groups, screens, analog channels, PWM, shift, network entries and glyphs
// whatever the model, the use or the defaults. Register values, output values and the single
// settings frames are not among them.
std::vector<ImageFrame> EncodeEveryRecord(const LadderImage& image, const ImageContext& context) {
  std::vector<ImageFrame> frames;
  for (int b = 1; b <= image.Blocks(context.qm3); ++b) {
    AddEvery(frames, ImageGroup::Grid, b, EncodeGridBlock(image, context, b));
  }
  for (const ImageEncoderRecordGroup* g : {&kImageTimers, &kImageCounters, &kComparators, &kImageFilters, &kClocks, &kIoLinks, &kMus,
                               &kAss, &kMds, &kPids, &kMxs, &kArs, &kLgs, &kDrs, &kMvs, &kCvs}) {
    for (int n = 1; n <= g->records; ++n) AddEvery(frames, g->group, n, g->encode(image, context, n));
  }
  for (int n = 1; n <= CLADProgram::HmiTable::kRecords; ++n) {
    AddEvery(frames, ImageGroup::Screens, n, EncodeScreen(image, context, n));
  }
  // Takes all eight channels, where the plan stops at the channel count of the context.
  for (int ch = 1; ch <= 8; ++ch)
    AddEvery(frames, ImageGroup::AnalogInputs, ch, EncodeAnalog(image, context, ch));
  for (int n = 1; n <= 2; ++n) AddEvery(frames, ImageGroup::Pwm, n, EncodePwm(image, context, n));
  AddEvery(frames, ImageGroup::Shift, 1, EncodeShift(image, context, 1));
  for (const NetTable& t : kNetTables) {
    const std::span<const CNetIoEntry> rows = t.rows(image.network);
    for (std::size_t j = 0; j < rows.size(); ++j) {
      // Record numbers restart at 1 for each table here, while the plan numbers the entries
      // through all four tables.
      AddEvery(frames, ImageGroup::NetIo, static_cast<int>(j) + 1,
               EncodeNetEntry(rows[j], t.letters, static_cast<int>(j), context.station));
    }
  }
  for (int j = 0; j < static_cast<int>(image.glyphs.size()); ++j) {
    AddEvery(frames, ImageGroup::Glyphs, j, EncodeGlyph(image, context, j));
  }
  return frames;
}

// Brings the image into line with what the plan sends, so that the pages hold the same cells as
// the frames. Pages that are not sent keep their zeros, and bytes behind the cells are left alone.
// A second call changes nothing more.
void BlankScreenZeros(const CLADProgram::HmiTable& screens, HmiScreens& pages) noexcept {
  for (int n = 1; n <= CLADProgram::HmiTable::kRecords; ++n) {
    HmiScreen& page = pages[static_cast<std::size_t>(n)];
    if (!ScreenIsSent(screens, page, n)) continue;
    const auto sent = SentPage(page);
    std::copy(sent.begin(), sent.end(), page.begin());
  }
}

}  // namespace qm

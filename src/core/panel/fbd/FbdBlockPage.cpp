/*
 * Draws the LCD page of a single block into cells 0..63, which are four rows of sixteen.
 * RenderBlockPage blanks those cells, picks a renderer by block type, and the renderer writes
 * labels and values at fixed cells, choosing between the pending edit value and the stored one.
 * The program and the block are read through const references, so drawing changes just the LCD.
 * UseStationSendGroup is the separate storing step; it shares SendGroupStart with the link page,
 * so the group shown and the group stored agree.
 */
#include "FbdBlockPage.h"

#include <core/model/CFBDProgram.h>
#include <core/model/CHMI.h>
#include <core/model/CLink.h>
#include <core/model/CPWM.h>
#include <core/model/CShift.h>
#include <core/panel/LcdBuffer.h>
#include <core/panel/LcdFieldWriter.h>
#include <core/panel/PanelProgramInputs.h>
#include <core/panel/PanelGlyphs.h>

#include <cstdio>
#include <string>

namespace qm {

namespace {

using namespace PanelGlyph;
namespace Cell = FbdBlockPageCell;

constexpr int kBlockPagePageCells = 64;
constexpr int kRangeSign = 480;
constexpr int kSendArrow = 509;
constexpr int kReceiveArrow = 507;

std::string Printed(const char* format, int value) {
  char text[24];
  // The write is bounded by the buffer, so a text longer than 23 characters is cut. The format
  // must take exactly one int.
  std::snprintf(text, sizeof text, format, value);
  return text;
}

/// A title and the last two characters of the block's name.
void WriteTitle(LcdFieldWriter& page, int cell, const std::string& title, const std::string& name) {
  // The length test keeps size() - 2 from wrapping around on a short name, which is then used
  // whole. A name ending in "03" under the title "PWM" gives "PWM03".
  const std::string tail = name.size() > 2 ? name.substr(name.size() - 2) : name;
  page.Text(cell, title + tail, title.size() + tail.size());
}

/// The pending value of the field at a cell, else the stored one.
int FieldValue(int cursorCell, int editValue, int fieldCell, int stored) noexcept {
  // Zero does not count as pending here, so callers pass kinds and modes one-based: a stored kind
  // 0 arrives as 1.
  return cursorCell == fieldCell && editValue >= 1 ? editValue : stored;
}

/// A number in two cells: one digit gets a leading zero.
std::string TwoDigits(int value) {
  std::string t = Printed("%d", value);
  // 5 becomes "05", while 12 stays as it is.
  if (t.size() == 1) t.insert(t.begin(), '0');
  return t;
}

void RenderHmiPage(LcdFieldWriter& page, const CHMI& hmi, int editValue) {
  // The stored mode counts from 0 and the edited one from 1. Anything but 1 shows as mode 2 with
  // "No Display".
  const int mode = editValue >= 0 ? editValue : hmi.m_nMode + 1;
  WriteTitle(page, 0, "HMI", hmi.m_strName);
  page.Text(17, "Mode", 4);
  page.Glyph(21, kColon);
  page.Char(22, mode == 1 ? '1' : '2');
  if (mode != 1) page.Text(32, "No", 2);
  page.Text(35, "Display", 7);
}

/// The five cells of a PWM value by its source: a number, a register or a block.
std::string PwmValueText(int value, int kind) {
  // The formats pad to the same five cells: 3 gives "00003" as a number, " V03 " as a V register,
  // "AT03 " as an AT channel and "B003 " as a block.
  switch (kind) {
    case CPWM::kNumber: return Printed("%.5d", value);
    case CPWM::kV: return Printed(" V%.2X ", value);
    case CPWM::kA: return Printed(" A%.2X ", value);
    case CPWM::kAT: return Printed("AT%.2X ", value);
    case CPWM::kAQ: return Printed("AQ%.2X ", value);
    default: return Printed("B%.3d ", value);
  }
}

void WritePwmValue(LcdFieldWriter& page, int cell, const CPWM& pwm, bool width, std::size_t entry) {
  // The entry is not checked here; the caller must pass one within the arrays.
  const std::string text = width ? PwmValueText(pwm.m_anWidth[entry], pwm.m_anWidthType[entry])
                                 : PwmValueText(pwm.m_anPeriod[entry], pwm.m_anPeriodType[entry]);
  page.Text(cell, text, 5);
}

void RenderPwmPage(LcdFieldWriter& page, const CFBDProgram& program, const CPWM& pwm, int editValue) {
  WriteTitle(page, 0, "PWM", pwm.m_strName);
  const std::string mode = Printed("Mode:%d", pwm.m_nMode);
  page.Text(8, mode, mode.size());
  // A pulse train uses entry 0 alone: PF shows its width value and PN its period value. It has no
  // steps, so the edit value plays no part.
  if (pwm.IsPulseTrain()) {
    page.Text(33, "PF", 2);
    page.Glyph(36, kEquals);
    WritePwmValue(page, 37, pwm, true, 0);
    page.Text(49, "PN", 2);
    page.Glyph(52, kEquals);
    WritePwmValue(page, 53, pwm, false, 0);
    return;
  }
  // A step being edited wins over the running one, and that over step 1. m_nEntry counts from 0,
  // the shown step from 1.
  int step = 1;
  if (editValue >= 0) step = editValue;
  else if (PanelRunning(program)) step = pwm.m_nEntry + 1;  // the simulator's step, or the monitored relay's
  const char digit = Printed("%d", step)[0];
  page.Text(17, "SET", 3);
  page.Char(21, digit);
  const std::string out = Printed("Out:Q0%d", pwm.m_nOutput);
  page.Text(24, out, out.size());
  page.Text(33, "TP", 2);
  page.Char(35, digit);
  page.Glyph(36, kEquals);
  page.Text(49, "TT", 2);
  page.Char(51, digit);
  page.Glyph(52, kEquals);
  // Outside the table the labels stay without values. This test must come before the subtraction
  // below, because step 0 would turn into a huge unsigned index.
  if (step < 1 || step > CPWM::kEntries) return;
  const auto entry = static_cast<std::size_t>(step - 1);
  WritePwmValue(page, 37, pwm, true, entry);
  WritePwmValue(page, 53, pwm, false, entry);
}

char ShiftKindLetter(int kind) noexcept {
  // Kinds are one-based here, the stored kind plus one; any number other than 1..3 gives 'N'.
  switch (kind) {
    case 1: return 'Q';
    case 2: return 'Y';
    case 3: return 'M';
    default: return 'N';
  }
}

void RenderShiftPage(LcdFieldWriter& page, const CShift& shift, int cursorCell, int editValue) {
  const char kind = ShiftKindLetter(FieldValue(cursorCell, editValue, Cell::kShiftKind, shift.m_nCoilKind + 1));
  // The last point follows the stored count, also while the count is changed.
  const std::string first = Printed("%.2X", shift.m_nFirstCoil);
  // The range is inclusive and hexadecimal: first point 9 with 8 bits ends at 16, shown as "10".
  const std::string last = Printed("%.2X", shift.m_nFirstCoil + shift.m_nBits - 1);
  const int count = FieldValue(cursorCell, editValue, Cell::kShiftCount, shift.m_nBits);
  WriteTitle(page, 0, "Shift", shift.m_strName);
  page.Text(33, "Type", 4);
  page.Glyph(37, kColon);
  page.Char(Cell::kShiftKind, kind);
  page.Text(39, first, 2);
  page.Glyph(41, kRangeSign);
  page.Char(42, kind);
  page.Text(43, last, 2);
  page.Text(50, "Num", 3);
  page.Glyph(53, kColon);
  page.Char(Cell::kShiftCount, Printed("%d", count)[0]);
}

char LinkKindLetter(int kind) noexcept {
  static constexpr char kLetters[] = {'I', 'X', 'Q', 'Y', 'M', 'N'};
  // The range test keeps the index inside the table; another kind shows as a blank.
  return kind >= 1 && kind <= 6 ? kLetters[kind - 1] : ' ';
}

/// Each station sends into its own group of eight link words.
int SendGroupStart(int station) noexcept {
  constexpr int kGroups = 8;
  // The second modulo brings a negative remainder back into 0..7. Station 9 falls in group 1 and
  // starts at word 9; station -1 would fall in group 7 and start at word 57.
  const int group = ((station % kGroups) + kGroups) % kGroups;
  return group * 8 + 1;
}

void WriteLinkRow(LcdFieldWriter& page, int row, char kind, int point, int word, bool send) {
  // For row 2 the base is 32, which puts the kind at cell 35 and the units digits at 37 and 41.
  // These are the kLinkKind, kLinkFirst and kLinkWord cells, so the offsets and those constants
  // must change together.
  const int base = row * LcdBuffer::kLineCells;
  page.Char(base + 3, kind);
  page.Text(base + 4, TwoDigits(point), 2);
  page.Glyph(base + 6, send ? kSendArrow : kReceiveArrow);
  page.Char(base + 7, 'W');
  page.Text(base + 8, TwoDigits(word), 2);
}

void RenderLinkPage(LcdFieldWriter& page, const CFBDProgram& program, const CLink& link, int cursorCell, int editValue) {
  // A stored direction of 0 becomes mode 1, which sends.
  const int mode = FieldValue(cursorCell, editValue, Cell::kLinkMode, link.m_nDirection + 1);
  const int count = FieldValue(cursorCell, editValue, Cell::kLinkCount, link.m_nPoints);
  const char kind = LinkKindLetter(FieldValue(cursorCell, editValue, Cell::kLinkKind, link.m_nCoilKind + 1));
  const int first = FieldValue(cursorCell, editValue, Cell::kLinkFirst, link.m_nStartCoil);
  const bool send = mode == 1;
  // A block that sends uses its station's group of words; the page shows
  // that group and OK stores it (UseStationSendGroup).
  const int sendStart = SendGroupStart(program.m_nStationNo);
  // A word being typed wins over both the station's group and the stored word.
  const int word = FieldValue(cursorCell, editValue, Cell::kLinkWord, send ? sendStart : link.m_nTableStart);
  page.Char(0, 'I');
  page.Glyph(1, kSlash);
  page.Char(2, 'O');
  WriteTitle(page, 4, "Link", link.m_strName);
  page.Text(17, "Mode", 4);
  page.Glyph(21, kColon);
  page.Char(Cell::kLinkMode, send ? '1' : '2');
  page.Text(24, "Num", 3);
  page.Glyph(27, kColon);
  page.Char(Cell::kLinkCount, Printed("%d", count)[0]);
  WriteLinkRow(page, 2, kind, first, word, send);
  // The last row is inclusive: 4 points from point 5 and word 9 end at point 8 and word 12.
  WriteLinkRow(page, 3, kind, first + count - 1, word + count - 1, send);
}

}  // namespace

void UseStationSendGroup(const CFBDProgram& program, CLink& link) noexcept {
  // The stored direction decides, not a pending one, so a newly chosen direction must be in the
  // block before this call.
  if (link.m_nDirection == 0) link.m_nTableStart = SendGroupStart(program.m_nStationNo);
}

void RenderBlockPage(LcdBuffer& lcd, const CFBDProgram& program, const CItemBase& block, int cursorCell,
                     int editValue) {
  // The renderers write just their own cells, so without this the previous page would show through
  // the gaps.
  for (int cell = 0; cell < kBlockPagePageCells; ++cell) lcd.Set(cell, kBlank);
  LcdFieldWriter page(lcd, 0);
  // The casts rely on m_nType matching the object's real class.
  switch (block.m_nType) {
    case CHMI::kType: RenderHmiPage(page, static_cast<const CHMI&>(block), editValue); break;
    case CPWM::kType: RenderPwmPage(page, program, static_cast<const CPWM&>(block), editValue); break;
    case CShift::kType: RenderShiftPage(page, static_cast<const CShift&>(block), cursorCell, editValue); break;
    case CLink::kType: RenderLinkPage(page, program, static_cast<const CLink&>(block), cursorCell, editValue); break;
    default: break;
  }
}

}  // namespace qm

/*
 * Keeps the operand ranges on the I/O link and shift register screens consistent while the keys
 * step them. A step reads kind, first number and width back from the glyphs shown, wraps the field
 * it changes and rewrites the last number as first + width - 1. Nothing is remembered between
 * keys, so the page's cells are the working copy. ShowPwmStage goes the other way and fills cells
 * from a block's record.
 */
#include "BlockRangeFields.h"

#include "BlockScreenKeys.h"
#include "HmiLinkPwmShiftScreens.h"

#include <core/model/Digits.h>
#include <core/panel/CharToGlyph.h>
#include <core/panel/LcdFieldWriter.h>
#include <core/panel/PanelGlyphs.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

namespace qm::BlockRangeFields {

namespace {

using PanelGlyph::kDigit0;

constexpr int kMostLinked = 8;
constexpr int kWideDownRoom = 16;  ///< M and N step their width down within one high digit

// A cell that shows no hex digit counts as 0, so the range arithmetic never starts from a negative
// digit.
int HexAt(const BlockPage& page, int r) { return std::max(HexDigitValue(page.Char(r)), 0); }
int HexPairAt(const BlockPage& page, int r) { return HexAt(page, r) * 16 + HexAt(page, r + 1); }
int DigitAt(const BlockPage& page, int r) { return page.IsDigit(r) ? page.Cell(r) - kDigit0 : 0; }
int DecimalPairAt(const BlockPage& page, int r) { return DigitAt(page, r) * 10 + DigitAt(page, r + 1); }

void WriteText(BlockPage& page, int r, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) page.Set(r + static_cast<int>(i), CharToGlyph(text[i]));
}
void WriteHexPair(BlockPage& page, int r, int value) {
  char text[4] = {};
  std::snprintf(text, sizeof text, "%.2X", value & 0xFF);
  WriteText(page, r, text);
}
void WriteDecimalPair(BlockPage& page, int r, int value) {
  char text[4] = {};
  // The double remainder leaves two digits whatever the sum: 105 is written as 05, -1 as 99.
  std::snprintf(text, sizeof text, "%.2d", ((value % 100) + 100) % 100);
  WriteText(page, r, text);
}

/// Steps a letter along a ring (Up forward); false when the letter is off it.
bool StepRing(BlockPage& page, int r, std::string_view ring, bool up) {
  const std::size_t i = ring.find(page.Char(r));
  if (i == std::string_view::npos) return false;
  const std::size_t n = ring.size();
  // Adding n before taking 1 off keeps the unsigned index from wrapping below zero: Down from
  // index 0 of a ring of six gives index 5.
  page.Set(r, CharToGlyph(ring[up ? (i + 1) % n : (i + n - 1) % n]));
  return true;
}

// --- the I/O link ---------------------------------------------------------------------------------

bool LinkIsWide(char kind) noexcept { return kind == 'M' || kind == 'N'; }
/// K: the last operand number stays below it.
int LinkRoom(char kind) noexcept {
  if (LinkIsWide(kind)) return 64;
  return kind == 'Q' ? 9 : 13;
}

/// The first operand s and width c written whole, and the ends they give.
void WriteLinkRange(BlockPage& page, int s, int c) {
  // With s = 0x0A, width 3 and first register 09, the page shows 0A, 0C and register 11 as the
  // last.
  WriteHexPair(page, 21, s);
  WriteHexPair(page, 24, s + c - 1);
  WriteDecimalPair(page, 56, DecimalPairAt(page, 53) + c - 1);
}

/// The width digit of cell 18 within 1 .. the room left (at most eight), wrapping; returns it.
int StepWidth(BlockPage& page, int room, bool up) {
  // At least 1, so a first number that leaves no room still gives a valid width.
  const int most = std::max(std::min(kMostLinked, room), 1);
  int width = DigitAt(page, 18);
  if (up) {
    width = width + 1 > most ? 1 : width + 1;
  } else {
    width = width - 1 < 1 ? most : width - 1;
  }
  page.Set(18, kDigit0 + width);
  return width;
}

int ShiftLimit(char kind) noexcept {
  if (kind == 'Q') return 8;
  return kind == 'Y' ? 12 : 63;
}

}  // namespace

void StepLinkWidth(BlockPage& page, bool up) {
  const char kind = page.Char(20);
  const int s = HexPairAt(page, 21);
  // Down from width 1 at M2D finds room 16 - 13 = 3, so the width wraps to 3 and the last operand
  // is 2F, still within the same high digit.
  const int room = (LinkIsWide(kind) && !up ? kWideDownRoom : LinkRoom(kind)) - (s & 0x0F);
  WriteLinkRange(page, s, StepWidth(page, room, up));
}

void StepLinkKind(BlockPage& page, bool up) {
  if (!StepRing(page, 20, "INMYQX", up)) return;
  page.Set(22, kDigit0 + 1);
  // A range from 1 ends at its width (1 + width - 1), so the width's glyph can be copied as it is.
  page.Set(25, page.Cell(18));
}

void StepLinkFirst(BlockPage& page, int r, bool up) {
  const char kind = page.Char(20);
  const int c = std::max(DigitAt(page, 18), 1);
  // For Q and width 3 this is 9 - 3 = 6: Up from 6 wraps to 1, Down from 1 wraps to 6, and the
  // last operand is then 8.
  const int top = LinkRoom(kind) - c;  // the last first number
  int s = HexPairAt(page, 21);
  int high = s >> 4;
  int low = s & 0x0F;
  if (!LinkIsWide(kind)) {
    if (r == 21 && up) return;  // one-digit numbers: the high digit stays
    s = up ? (s + 1 > top ? 1 : s + 1) : (s - 1 < 1 ? top : s - 1);
  } else if (r == 21) {
    if (up) {
      s = s + 16 > top ? 1 : s + 16;
    } else {
      // Operand 0 is skipped: 05 goes down to 35, and 10 goes to 30 rather than 00.
      s = high - 1 < 0 || (high - 1 == 0 && low == 0) ? 0x30 + low : s - 16;
    }
  } else if (up) {
    // The low digit wraps without a carry: 2F becomes 20, while 0F becomes 01 because 00 is no
    // operand.
    s = ++low > 0x0F ? (high != 0 ? high * 16 : 1) : high * 16 + low;
  } else {
    --low;
    if (high != 0 && low < 0) low = 0x0F;
    if (high == 0 && low < 1) low = 0x0F;
    s = high * 16 + low;
  }
  // The digit steps can overshoot the last first number, so the result is capped: width 8 turns 3F
  // into 38, whose last operand is 3F.
  WriteLinkRange(page, std::min(s, std::max(top, 1)), c);
}

void StepLinkRegister(BlockPage& page, bool up) {
  int w = DecimalPairAt(page, 53);
  if (up) {
    // The ring is 1, 9, 17 and on to 57, then 1 again; a full width of eight from 57 ends at 64.
    w = w >= 50 ? 1 : w + 8;
  } else {
    w = w - 8 < 0 ? 57 : w - 8;
  }
  WriteDecimalPair(page, 53, w);
  WriteDecimalPair(page, 56, w + std::max(DigitAt(page, 18), 1) - 1);
}

void StepShiftWidth(BlockPage& page, bool up) {
  const char kind = page.Char(36);
  const int s = HexPairAt(page, 37);
  // Each room is one above the kind's ShiftLimit, so the two must change together: Q from 06 has
  // room 3 and ends at most at 08.
  const int room = (kind == 'Q' ? 9 : kind == 'Y' ? 13 : 64) - s;
  WriteHexPair(page, 41, s + StepWidth(page, room, up) - 1);
}

void StepShiftKind(BlockPage& page, bool up) {
  if (!StepRing(page, 36, "QNMY", up)) return;
  WriteText(page, 37, "01");
  page.Set(40, page.Cell(36));
  page.Set(41, kDigit0);
  page.Set(42, page.Cell(18));
}

void KeepShiftOutputs(BlockPage& page) {
  const int w = std::max(DigitAt(page, 18), 1);
  int s = HexPairAt(page, 37);
  // Y from 0A with width 4 would end at 13, past 12, so the outputs become 01 to 04.
  if (s + w - 1 > ShiftLimit(page.Char(36))) {
    s = 1;
    WriteText(page, 37, "01");
  }
  WriteHexPair(page, 41, s + w - 1);
}

void ShowPwmStage(BlockPage& page, std::span<const std::uint8_t> record, int stage) {
  const std::size_t first = 2 + 6 * static_cast<std::size_t>(stage - 1);
  // A stage takes six bytes after the two leading ones, stage 8 being bytes 44 to 49; a shorter
  // record leaves the cells untouched.
  if (stage < 1 || stage > 8 || first + 6 > record.size()) return;
  // As the screen shows a stage when drawn: a value that names an operand shows the name.
  LcdFieldWriter out(page.Lcd(), page.Base());
  const auto code = [&](std::size_t at) { return std::array<std::uint8_t, 3>{record[at], record[at + 1], record[at + 2]}; };
  WritePwmValue(out, 53, code(first));
  WritePwmValue(out, 37, code(first + 3));
}

}  // namespace qm::BlockRangeFields

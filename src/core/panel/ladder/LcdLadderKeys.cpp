/*
 * Carries out the keys of the LCD ladder: browsing, editing a cell, deleting, inserting lines and
 * asking before a line or block is reset. A cell number is line * 16 + column and indexes the LCD
 * buffer, the program's grid and its link area alike. SEL, Up and Down change only glyphs while
 * sub-state 1 is open; OK turns them into grid bytes, whereas DEL and the line keys work on the
 * program and then redraw. The cursor covers a glyph, so its cell is put back before cells are
 * read and kept again afterwards. Keys that may change the program compare it with a copy or ask
 * the edit's result, and call EndProgramEdit only after a real change.
 */
#include "LcdLadderKeys.h"

#include "LadderPanel.h"
#include "LadderPanelKeyOps.h"
#include "LcdLadderScreen.h"
#include "LcdLadderSteps.h"
#include "LcdLiveBlockValues.h"
#include "PanelLadderEdits.h"

#include <core/model/CLADProgram.h>
#include <core/model/Digits.h>
#include <core/model/LinkDigits.h>
#include <core/panel/CharToGlyph.h>
#include <core/panel/GlyphToChar.h>
#include <core/panel/LcdLabels.h>
#include <core/panel/PanelGlyphs.h>
#include <core/panel/PanelKeyHost.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <span>
#include <string_view>

namespace qm::LcdLadderKeys {

namespace {

using namespace PanelKeyOps;
using LadderGlyph::kLink;
using LadderGlyph::kLinkFromAbove;
using LadderGlyph::kLinkToBelow;
using LadderGlyph::kWire;
using LadderGlyph::kWirePowered;
using PanelGlyph::kBlank;

// A line holds three contacts of four cells, each three characters and a connector, and then the
// coil in columns 12 to 15: prefix, letter and two digits.
constexpr int kLineCells = 16;
constexpr int kCoilColumn = 12;
constexpr int kLastCell = kLcdLadderRows * kLineCells - 1;  // 4799
constexpr int kLastLineCell = kLastCell - kLineCells + 1;   // 4784
constexpr int kLastTopLine = kLcdLadderRows - 4;            // 296
// Sub-state 0 is browsing. These values decide how the next key is taken, 88 and 89 standing for
// an open question.
constexpr int kEditSubState = 1;
constexpr int kBlockSubState = 3;
constexpr int kDeleteLineSubState = 88;
constexpr int kResetBlockSubState = 89;
constexpr int kNoticeEnd = 280;
constexpr std::uint8_t kJoined = '-';
// Grid bytes: kJoined marks a connector with a plain wire, and the coil bytes below stand in the
// prefix cell, where a letter such as 'P' or 'A' may stand instead.
constexpr std::uint8_t kNormalCoilByte = 7;
constexpr std::uint8_t kSetCoilByte = 226;
constexpr std::uint8_t kResetCoilByte = 227;
constexpr int kPulseTimerMode = 7;
constexpr int kLastTimer = 31;
/// Timer 31 has no timer after it to pair with: "PULSE T31!" as glyphs.
constexpr std::array<int, 7> kTimer31Notice = {325, 326, kBlank, 327, 331, 317, kNoticeEnd};

CLADProgram& P(const PanelKeyContext& c) noexcept { return c.program; }
int Cursor(const PanelKeyContext& c) noexcept { return c.program.m_nCursorCell; }
int Column(int cell) noexcept { return cell % kLineCells; }
int Slot(int cell) noexcept { return cell % 4; }
char CharAt(PanelKeyContext& c, int cell) { return GlyphToChar(Lcd(c).Get(cell)); }
// Both values occur in the grid: deleting an element writes spaces, while taking a wire off a
// connector writes 0.
bool IsBlankByte(std::uint8_t b) noexcept { return b == ' ' || b == 0; }
bool IsWire(int glyph) noexcept { return glyph == kWire || glyph == kWirePowered; }

/// A grid byte of the cell the LCD shows at a buffer cell; none outside the program's lines.
std::uint8_t* GridAt(CLADProgram& p, int cell) noexcept {
  // The cell number serves as a grid index only while the program has the same bytes per line as
  // the LCD, hence the test on m_bytesPerLine. Writes through SetGrid and SetLink to other cells
  // are dropped.
  const int lines = std::min(p.m_lineCount, kLcdLadderRows);
  if (p.m_bytesPerLine != kBytesPerLine3 || cell < 0 || cell >= lines * kLineCells) return nullptr;
  return &p.m_grid[static_cast<std::size_t>(cell)];
}
std::uint8_t* LinkAt(CLADProgram& p, int cell) noexcept {
  // The link area is indexed like the grid, so GridAt's bounds decide for both.
  return GridAt(p, cell) != nullptr ? &p.m_linkArea[static_cast<std::size_t>(cell)] : nullptr;
}
void SetGrid(CLADProgram& p, int cell, std::uint8_t value) noexcept {
  if (std::uint8_t* b = GridAt(p, cell)) *b = value;
}
void SetLink(CLADProgram& p, int cell, std::uint8_t value) noexcept {
  if (std::uint8_t* b = LinkAt(p, cell)) *b = value;
}
std::uint8_t Grid(CLADProgram& p, int cell) noexcept {
  const std::uint8_t* b = GridAt(p, cell);
  // Outside the program's lines a cell reads as blank, so callers need no test of their own.
  return b != nullptr ? *b : std::uint8_t{' '};
}

void WriteChars(PanelKeyContext& c, int cell, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) Lcd(c).Set(cell + static_cast<int>(i), CharToGlyph(text[i]));
}

// The clamp keeps moves past either end in the buffer: from cell 5 one line up would be -11 and
// becomes 0. The glyph is kept after the move, because it belongs to the new cell.
void CursorTo(PanelKeyContext& c, int cell) {
  P(c).m_nCursorCell = std::clamp(cell, 0, kLastCell);
  KeepCursorGlyph(c);
}



/// The grid, link area and timer table before a key, to tell whether it changed anything.
struct Before {
  // Holds full copies, so it must be made before the first write of a key. The timers are included
  // because confirming a pulse coil can alter their records while the grid stays the same.
  explicit Before(const CLADProgram& p) : grid(p.m_grid), link(p.m_linkArea), timers(p.m_timerParams.bytes) {}
  bool Changed(const CLADProgram& p) const { return grid != p.m_grid || link != p.m_linkArea || timers != p.m_timerParams.bytes; }
  decltype(CLADProgram::m_grid) grid;
  decltype(CLADProgram::m_linkArea) link;
  decltype(CLADProgram::m_timerParams.bytes) timers;
};

// --- SEL ---------------------------------------------------------------------------------------

void SetI01(PanelKeyContext& c, int first) { WriteChars(c, first, "I01"); }
void SetQ01(PanelKeyContext& c, int first) {
  Lcd(c).Set(first, LcdLadderSteps::kNormalPrefix);
  WriteChars(c, first + 1, "Q01");
}

/// The vertical link at a connector (line 1 on) as the LCD previews it: the
/// connector and the same one on the line above step through the link forms.
void CycleLinkGlyphs(PanelKeyContext& c) {
  LcdBuffer& lcd = Lcd(c);
  const int k = Cursor(c);
  const int u = k - kLineCells;
  // When the link goes, the cell left of the upper connector decides whether a wire or a blank
  // remains there.
  const bool wBlank = lcd.Get(u - 1) == kBlank;
  const int shown = lcd.Get(k);
  const int above = lcd.Get(u);
  // No link yet: one is drawn between the lines. An upper connector that already links upward
  // becomes the through form, so its other link stays visible.
  if (IsWire(shown) || shown == kBlank) {
    lcd.Set(u, above == kLinkFromAbove ? kLink : kLinkToBelow);
    lcd.Set(k, kLinkFromAbove);
  } else if (shown == kLink) {
    lcd.Set(u, above == kLink ? kLinkFromAbove : (wBlank ? kBlank : kWirePowered));
    lcd.Set(k, kLinkToBelow);
  } else if (shown == kLinkFromAbove) {
    lcd.Set(u, above == kLink ? kLinkFromAbove : (wBlank ? kBlank : kWire));
    lcd.Set(k, lcd.Get(k - 1) == kBlank ? kBlank : kWire);
  } else if (shown == kLinkToBelow) {
    lcd.Set(u, above == kLinkFromAbove ? kLink : kLinkToBelow);
    lcd.Set(k, kLink);
  }
  P(c).m_nPanelSubState = kEditSubState;
  // Marks the preview as pending. OK, Up or Down on the connector then toggles the link in the
  // program itself.
  c.keypad.m_bLinkEditArmed = 1;
}

bool SelOpen(PanelKeyContext& c) {
  const int k = Cursor(c);
  const int g = k - Slot(k);
  // Drawing from the program first makes the edit start from the stored cells and not from
  // leftovers on the LCD.
  c.panel.RenderLcdLadderProgram(P(c));
  if (Column(k) < kCoilColumn) {
    if (Slot(k) != 3) {
      P(c).m_nPanelSubState = kEditSubState;
      // A cell without a letter starts as I01. An existing contact is kept and merely opened for
      // editing.
      if (CharAt(c, g) < 'A') SetI01(c, g);
    } else if (k >= kLineCells) {
      CycleLinkGlyphs(c);
    }
    return true;
  }
  const int letter = Lcd(c).Get(g + 1);
  if (Lcd(c).Get(g) == kBlank) {
    P(c).m_nPanelSubState = kEditSubState;
    // An empty coil starts as Q01. Otherwise the letter and digits open any coil, but the prefix
    // cell opens only Q, T, Z and M.
    SetQ01(c, g);
  } else if (Column(k) > kCoilColumn || letter == CharToGlyph('Q') || letter == CharToGlyph('T') ||
             letter == CharToGlyph('Z') || letter == CharToGlyph('M')) {
    P(c).m_nPanelSubState = kEditSubState;
  }
  return true;
}

// One round of SEL on a contact: I01, i01, a wire across the three cells, blank, and I01 again.
// Capitals become small letters by the fixed distance between the two glyph alphabets, and the
// digits stay.
void SelStepContact(PanelKeyContext& c, int g) {
  LcdBuffer& lcd = Lcd(c);
  const char shown = CharAt(c, g);
  const int glyph = lcd.Get(g);
  if (shown >= 'A' && shown <= 'Z') {
    lcd.Set(g, glyph + (PanelGlyph::kSmallA - PanelGlyph::kLetterA));
  } else if (shown >= 'a' && shown <= 'z') {
    for (int i = 0; i < 3; ++i) lcd.Set(g + i, kWire);
  } else if (glyph == kWire) {
    for (int i = 0; i < 3; ++i) lcd.Set(g + i, kBlank);
    // The connector's wire goes from the LCD together with the contact, while the grid still has
    // it joined. JoinConnector therefore looks at the grid too.
    if (lcd.Get(g + 3) == kWire) lcd.Set(g + 3, kBlank);
  } else if (glyph == kBlank) {
    SetI01(c, g);
  }
}

bool SelStep(PanelKeyContext& c) {
  const int k = Cursor(c);
  const int g = k - Slot(k);
  if (Column(k) < kCoilColumn && Slot(k) != 3) {
    SelStepContact(c, g);
  } else if (Column(k) < kCoilColumn && k >= kLineCells) {
    // Repeated SEL alternates: the first press previews the changed link, the next redraws the
    // program's own state and disarms, and the one after previews again.
    if (c.keypad.m_bLinkEditArmed != 0) {
      c.panel.RenderLcdLadderProgram(P(c));
      c.keypad.m_bLinkEditArmed = 0;
    } else {
      CycleLinkGlyphs(c);
    }
  } else if (Column(k) > kCoilColumn) {
    // On the letter and digits SEL switches between an empty coil and Q01. On the prefix cell it
    // leaves the coil as it is.
    if (Lcd(c).Get(g + 1) == kBlank && Lcd(c).Get(g + 2) == kBlank) {
      SetQ01(c, g);
    } else {
      for (int i = 0; i < 4; ++i) Lcd(c).Set(g + i, kBlank);
    }
  }
  return true;
}

// --- OK: confirming a cell -------------------------------------------------------------------------

/// The connector rule of a contact confirm: a contact joins an unjoined
/// connector, a blank letter unjoins a joined one (from the letter also
/// the other line glyph; a join SEL already took off the LCD too).
void JoinConnector(PanelKeyContext& c, int letterCell, int connector, bool fromLetter) {
  const int shown = Lcd(c).Get(connector);
  // Example: SEL blanked contact and wire, so shown is blank, but the grid still holds '-'. The
  // grid test makes the join count, and the branch for a blank letter clears it.
  const bool joined = shown == kWire || (fromLetter && shown == kWirePowered) || Grid(P(c), connector) == kJoined;
  if (CharAt(c, letterCell) != ' ' && shown == kBlank) {
    SetGrid(P(c), connector, kJoined);
    Lcd(c).Set(connector, kWire);
  } else if (CharAt(c, letterCell) == ' ' && joined) {
    SetGrid(P(c), connector, 0);
    Lcd(c).Set(connector, kBlank);
  }
}

void WriteContact(PanelKeyContext& c, int g) {
  for (int i = 0; i < 3; ++i) SetGrid(P(c), g + i, static_cast<std::uint8_t>(CharAt(c, g + i)));
}

void ToggleArmedLink(PanelKeyContext& c, int connector) {
  // The host may offer no ladder edits, and a connector below the program's last line has no grid
  // byte; in both cases the key changes no link.
  if (PanelLadderEdits* edits = c.host.LadderEdits(); edits != nullptr && GridAt(P(c), connector) != nullptr) {
    edits->ToggleLink(P(c), connector);
  }
}

void ConfirmContact(PanelKeyContext& c) {
  const int k = Cursor(c);
  const int slot = Slot(k);
  const int g = k - slot;
  int next = k;
  if (slot == 3) {
    if (c.keypad.m_bLinkEditArmed != 0) ToggleArmedLink(c, k);
    next = k + 1;
  } else {
    WriteContact(c, g);
    JoinConnector(c, g, g + 3, slot == 0);
    // The first cell of the next contact, or of the coil. From cell 9 (slot 1) this gives 12, and
    // a blank prefix there moves the cursor on by 2 to cell 14, the first digit of the coil.
    next = k + 4 - slot;
    // Past the third contact onto the coil: a blank prefix is stepped over.
    if (slot != 0 && Column(next) == kCoilColumn && Lcd(c).Get(next) == kBlank) next += 3 - slot;
  }
  CursorTo(c, next);
  P(c).m_nPanelSubState = 0;
}

struct CoilCell {
  int first;   ///< buffer cell of the prefix
  char prefix;
  char letter;
  char high;
  char low;
  int number;
  bool pulse;  ///< the prefix shows the pulse glyph
};

CoilCell ShownCoil(PanelKeyContext& c) {
  const int first = Cursor(c) - Column(Cursor(c)) + kCoilColumn;
  const char high = CharAt(c, first + 2);
  const char low = CharAt(c, first + 3);
  // The number is hexadecimal, so "1F" is 31. The max turns the negative value of a character that
  // is no digit into 0.
  const int number = std::max(HexDigitValue(high), 0) * 16 + std::max(HexDigitValue(low), 0);
  return {first, CharAt(c, first), CharAt(c, first + 1), high, low, number,
          Lcd(c).Get(first) == LcdLadderSteps::kPulsePrefix};
}

struct GridCoil {
  std::uint8_t prefix;
  std::uint8_t letter;
  std::uint8_t high;
  std::uint8_t low;
  int number() const noexcept { return std::max(HexDigitValue(char(high)), 0) * 16 + std::max(HexDigitValue(char(low)), 0); }
};

/// Whether a coil on another line (every line of the program) clashes with the one typed.
bool UsedElsewhere(const CLADProgram& p, const CoilCell& coil, int cursorLine) {
  const char e = coil.letter;
  // These letters may stand on several lines, and an empty coil cannot clash.
  if (e == ' ' || e == 'Q' || e == 'Y' || e == 'M' || e == 'N') return false;
  const int n = coil.number;
  // Bounded by the grid's size and not by the LCD's rows, so lines the LCD cannot show are
  // searched as well.
  const int lines = std::min(p.m_lineCount, static_cast<int>(kGridBytes) / kBytesPerLine3);
  for (int line = 0; line < lines; ++line) {
    // The cursor's own line is left out, otherwise confirming an unchanged coil would clash with
    // itself.
    if (line == cursorLine) continue;
    const auto at = static_cast<std::size_t>(line * kBytesPerLine3 + kCoilColumn);
    const GridCoil other{p.m_grid[at], p.m_grid[at + 1], p.m_grid[at + 2], p.m_grid[at + 3]};
    if (e == 'T') {
      if (other.letter != 'T') continue;
      const int m = other.number();
      const bool otherPulse = other.prefix == 'P';
      // A pulse timer occupies its own number and the next one. A typed pulse T05 therefore
      // clashes with T05 or T06 on another line, and with T04 if that one is a pulse. A plain T05
      // clashes with T05 and with a pulse T04.
      if (m == n || (coil.pulse && m == n + 1) || (otherPulse && (m == n - 1 || (coil.pulse && m == n)))) return true;
      continue;
    }
    if (other.letter != static_cast<std::uint8_t>(e)) continue;
    if (other.high != static_cast<std::uint8_t>(coil.high) || other.low != static_cast<std::uint8_t>(coil.low)) continue;
    // AR and DR share the letter R and differ only in the prefix, so AR01 does not clash with
    // DR01.
    if (e == 'R' && (coil.prefix == 'A' || coil.prefix == 'D') && other.prefix != static_cast<std::uint8_t>(coil.prefix)) {
      continue;
    }
    return true;
  }
  return false;
}

/// A refusal over the window's first cells for a second; timer 17 brings the
/// ladder back with the typed coil.
void CoilNotice(PanelKeyContext& c, const std::function<void(LcdBuffer&, int)>& write) {
  const int window = BlockPageBase(c);
  // StartCellNotice keeps the four cells of the typed coil before it calls the writer, and calls
  // it before returning, so the captured references stay valid.
  c.panel.StartCellNotice(P(c), [&](LcdBuffer& lcd) { write(lcd, window); });
}

std::span<std::uint8_t> TimerRecord(CLADProgram& p, int n) { return p.m_timerParams.Record(n); }

/// A pulse timer drives timer n + 1 as well: both run mode 7 with time base
/// 1, presets 0, and name timer n + 1 as their partner. Never past timer 31.
void PairPulseTimers(CLADProgram& p, int n) {
  std::span<std::uint8_t> first = TimerRecord(p, n);
  std::span<std::uint8_t> second = TimerRecord(p, n + 1);
  // A timer already in mode 7 is left alone, so confirming the same pulse coil again does not wipe
  // its presets.
  if (first.empty() || second.empty() || (first[1] >> 4) == kPulseTimerMode) return;
  for (std::span<std::uint8_t> r : {first, second}) {
    // The high half of byte 1 is the mode and the low half the time base. Bytes 2 and 3 are the
    // preset, 4 and 5 the partner's letter and number: for n = 5 both records name T06.
    r[1] = 0x71;
    r[2] = 0;
    r[3] = 0;
    r[4] = 'T';
  }
  first[5] = static_cast<std::uint8_t>(n + 1);
  second[5] = first[5];
}

void UnpairPulseTimers(CLADProgram& p, int n) {
  std::span<std::uint8_t> first = TimerRecord(p, n);
  std::span<std::uint8_t> second = TimerRecord(p, n + 1);
  // Only a timer that is in mode 7 is taken apart; other timers keep the mode they have.
  if (first.empty() || second.empty() || (first[1] >> 4) != kPulseTimerMode) return;
  // Both timers go to mode 1 and keep their time base, so 0x71 becomes 0x11. Presets and partner
  // bytes stay as they were.
  for (std::span<std::uint8_t> r : {first, second}) r[1] = static_cast<std::uint8_t>(0x10 | (r[1] & 0x0F));
}

std::uint8_t PrefixByte(int glyph, std::uint8_t unchanged) noexcept {
  switch (glyph) {
    case LcdLadderSteps::kResetPrefix: return kResetCoilByte;
    case LcdLadderSteps::kSetPrefix: return kSetCoilByte;
    case LcdLadderSteps::kPulsePrefix: return 'P';
    case LcdLadderSteps::kNormalPrefix: return kNormalCoilByte;
    // A glyph that is none of the four coil prefixes keeps the byte the grid already has. TakeCoil
    // then sets the letter of a two-letter element over it.
    default: return unchanged;
  }
}

/// The first letter a two-letter element keeps in the prefix byte; 0 for none.
std::uint8_t PairPrefix(char p, char e) noexcept {
  if ((p == 'A' || p == 'D') && e == 'R') return static_cast<std::uint8_t>(p);
  if (e == 'X' || e == 'D' || e == 'U') return 'M';
  if (e == 'I') return 'P';
  if (p == 'A' && e == 'S') return 'A';
  if (p == 'L' && e == 'G') return 'L';
  return 0;
}

bool HasBlockScreen(char letter) noexcept {
  return letter != 'Y' && letter != 'M' && letter != 'Q' && letter != 'N' && letter != 'K' && letter != ' ';
}

void OpenBlockScreen(PanelKeyContext& c, const CoilCell& coil) {
  P(c).m_nPanelSubState = kBlockSubState;
  // Kept before the drawing, because a block screen places the cursor by its own rule.
  c.keypad.m_nSavedLadderCell = Cursor(c);
  c.panel.RenderBlockParameterScreen(P(c), coil.prefix, coil.letter, coil.number);
}

/// What a typed coil meets whichever key commits it: a notice refuses a
/// double-used coil or a pulse on the last timer (the edit stays open), and a
/// pulse timer takes its partner. False when refused.
bool AcceptCoil(PanelKeyContext& c, const CoilCell& coil) {
  CLADProgram& p = P(c);
  // Both refusals come before any timer record is written, so a refused coil leaves the program
  // untouched.
  if (UsedElsewhere(p, coil, Cursor(c) / kLineCells)) {
    CoilNotice(c, [](LcdBuffer& lcd, int w) {
      const std::string_view text = "DOUBLE USED";
      for (std::size_t i = 0; i < text.size(); ++i) lcd.Set(w + static_cast<int>(i), CharToGlyph(text[i]));
      lcd.Set(w + static_cast<int>(text.size()), kNoticeEnd);
    });
    return false;
  }
  const bool timer = coil.letter == 'T';
  // The pair would need timer 32, which the table does not have.
  if (timer && coil.pulse && coil.number == kLastTimer) {
    CoilNotice(c, [](LcdBuffer& lcd, int w) {
      for (std::size_t i = 0; i < kTimer31Notice.size(); ++i) lcd.Set(w + static_cast<int>(i), kTimer31Notice[i]);
    });
    return false;
  }
  if (timer && coil.pulse) {
    PairPulseTimers(p, coil.number);
  } else if (timer && Column(Cursor(c)) == kCoilColumn) {
    // A pair is undone only when the coil is committed from its prefix cell, where the pulse was
    // chosen. Committing from the letter or a digit leaves the timer's mode alone.
    UnpairPulseTimers(p, coil.number);
  }
  return true;
}

/// The coil group's grid bytes from its cells; false when a notice refused it.
bool TakeCoil(PanelKeyContext& c, const CoilCell& coil) {
  if (!AcceptCoil(c, coil)) return false;
  CLADProgram& p = P(c);
  const int g = coil.first;
  // The prefix is translated from its glyph, since set, reset and normal coils have byte values of
  // their own. For AR01 the 'A' matches none of them, and PairPrefix supplies it below.
  SetGrid(p, g, PrefixByte(Lcd(c).Get(g), Grid(p, g)));
  for (int i = 1; i < 4; ++i) SetGrid(p, g + i, static_cast<std::uint8_t>(CharAt(c, g + i)));
  if (const std::uint8_t first = PairPrefix(coil.prefix, coil.letter); first != 0) SetGrid(p, g, first);
  return true;
}

/// False when a notice refused the coil (the edit stays open).
bool ConfirmCoil(PanelKeyContext& c) {
  CLADProgram& p = P(c);
  const CoilCell coil = ShownCoil(c);
  if (!TakeCoil(c, coil)) return false;
  if (coil.letter == 'T' && coil.pulse) c.keypad.m_bPulseTimerPair = 1;
  KeepCursorGlyph(c);
  // Cleared before the block screen opens, because OpenBlockScreen sets its own sub-state 3.
  p.m_nPanelSubState = 0;
  if (HasBlockScreen(coil.letter)) OpenBlockScreen(c, coil);
  return true;
}

bool ConfirmCell(PanelKeyContext& c) {
  const Before before(P(c));
  if (Column(Cursor(c)) < kCoilColumn) {
    ConfirmContact(c);
  } else if (!ConfirmCoil(c)) {
    // Leaves before the comparison: the edit stays open, and the refused coil has written nothing.
    return false;
  }
  const int k = Cursor(c);
  // After a confirmed contact the cursor may land on the letter of an empty coil; it then moves on
  // to the first digit. The sub-state test keeps this away from an opened block screen.
  if (P(c).m_nPanelSubState == 0 && Column(k) == kCoilColumn + 1 && Lcd(c).Get(k) == kBlank) CursorTo(c, k + 1);
  if (before.Changed(P(c))) EndProgramEdit(c);
  return true;
}

bool OpenCoilScreen(PanelKeyContext& c) {
  PutBackCursorGlyph(c);
  const int k = Cursor(c);
  // While browsing, OK has something to open only on a filled cell; on a blank one false goes back
  // to the caller.
  if (Lcd(c).Get(k) == kBlank) return false;
  const int column = Column(k);
  const bool coilGroup = column > kCoilColumn ||
                         (column == kCoilColumn && Lcd(c).Get(k + 1) != LcdLadderSteps::kNormalPrefix);
  if (!coilGroup) return true;
  const CoilCell coil = ShownCoil(c);
  if (coil.pulse && coil.letter == 'T') c.keypad.m_bPulseTimerPair = 1;
  if (HasBlockScreen(coil.letter)) OpenBlockScreen(c, coil);
  return true;
}

// --- Up and Down ---------------------------------------------------------------------------------

/// A key that acts as OK on a blank letter: the cell is confirmed and the
/// cursor goes one line on from where it was.
bool OkThenNextLine(PanelKeyContext& c) {
  // Ok moves the cursor to the next cell, so the starting cell is remembered and the line step is
  // counted from there.
  const int from = Cursor(c);
  Ok(c);
  int to = from;
  if (!c.up && from <= kLastLineCell - 1) to = from + kLineCells;
  if (c.up && from >= kLineCells) to = from - kLineCells;
  CursorTo(c, to);
  return false;
}

bool Browse(PanelKeyContext& c) {
  CLADProgram& p = P(c);
  // A reference: changing top scrolls the panel's four-line window directly.
  int& top = c.panel.m_nMenuTopLine;
  const bool jump = c.keypad.m_bAltKeyMode != 0;
  if (!c.up) {
    if (p.m_bFiveContact != 0 && p.m_nMenuItem == 1) return false;
    PutBackCursorGlyph(c);
    int cell = Cursor(c) + (jump ? 4 : 1) * kLineCells;
    // Past the end the cursor goes to the first cell of the last line and loses its column.
    if (cell > kLastCell) cell = kLastLineCell;
    const int line = cell / kLineCells;
    if (!jump && line > 3 && line - top > 3) top = line - 3;
    if (jump) {
      top = line - top > 3 ? top + 4 : line;
      if (top > kLastTopLine) {
        top = kLastTopLine;
        cell = kLastLineCell;
      }
    }
    CursorTo(c, cell);
  } else {
    c.panel.RenderLcdLadderProgram(p);
    const int cell = std::max(Cursor(c) - (jump ? 4 : 1) * kLineCells, 0);
    const int line = cell / kLineCells;
    if (!jump && line < top) top -= 1;
    if (jump) top = top - line > 3 ? top - 4 : line;
    CursorTo(c, cell);
  }
  if (jump) ShowLineNotice(c);
  return true;
}

// Up and Down commit a previewed link just as OK does, but then move by a line within the same
// column. The redraw replaces the preview by what the program now holds.
bool StepConnector(PanelKeyContext& c) {
  const Before before(P(c));
  if (c.keypad.m_bLinkEditArmed != 0) ToggleArmedLink(c, Cursor(c));
  if (before.Changed(P(c))) EndProgramEdit(c);
  c.panel.RenderLcdLadderProgram(P(c));
  // Line 0 has no line above: the cursor stays in the buffer.
  CursorTo(c, Cursor(c) + (c.up ? -kLineCells : kLineCells));
  P(c).m_nPanelSubState = 0;
  return true;
}

bool StepCell(PanelKeyContext& c) {
  const int k = Cursor(c);
  const int column = Column(k);
  const int g = k - Slot(k);
  LcdBuffer& lcd = Lcd(c);
  const bool current = P(c).IsQM3Family();
  if (column < kCoilColumn && Slot(k) == 3) return StepConnector(c);
  if (column < kCoilColumn) {
    // A blank contact has no letter or digit to step, so the key confirms the blank and moves on
    // by a line.
    if (CharAt(c, g) == ' ') return OkThenNextLine(c);
    if (Slot(k) == 0) {
      LcdLadderSteps::StepContactLetter(lcd, k, c.up, current);
    } else {
      LcdLadderSteps::StepNumberDigit(lcd, k, c.up, current);
    }
  } else if (column == kCoilColumn) {
    LcdLadderSteps::StepCoilPrefix(lcd, g, c.up);
  } else if (column == kCoilColumn + 1) {
    // With no number in the coil there is no kind to step either; the empty coil is confirmed.
    if (lcd.Get(g + 2) == kBlank) return OkThenNextLine(c);
    if (CharAt(c, g + 1) == ' ' && c.up) {
      OkThenNextLine(c);
      return true;
    }
    // The kinds offered depend on the device generation and the model code, so both are passed
    // along.
    LcdLadderSteps::StepCoilKind(lcd, g, c.up, {current, P(c).m_nModelCode});
  } else {
    if (CharAt(c, g + 1) == ' ') return OkThenNextLine(c);
    LcdLadderSteps::StepNumberDigit(lcd, k, c.up, current);
  }
  KeepCursorGlyph(c);
  return true;
}

// --- DEL -------------------------------------------------------------------------------------------

/// The link from a connector up to the line above goes; the connector and
/// the one above keep their other links.
void DeleteLinkUp(PanelKeyContext& c, int k) {
  CLADProgram& p = P(c);
  const int g = k - 3;
  // The upward link is stored in the three cells left of the connector, and all three are cleared.
  for (int i = 0; i < 3; ++i) SetLink(p, g + i, 0);
  std::uint8_t connector = Grid(p, k);
  // An end connector linked only upward, so it falls back to a plain wire or nothing, as its own
  // contact decides. A through connector still links down and becomes the down form.
  if (connector == kConnectorEnd) connector = IsBlankByte(Grid(p, g)) ? 0 : kJoined;
  if (connector == kConnectorThrough) connector = kConnectorDown;
  // A down code with no link below is left over: the left wire decides.
  const std::uint8_t* below = LinkAt(p, k - 1 + kLineCells);
  // A link is recorded on its lower line, in the cell left of the lower connector. For k = 19 the
  // byte to look at is cell 34.
  if (connector == kConnectorDown && (below == nullptr || *below != kLinkUp)) {
    // The first connector of a line has no connector to its left and counts as blank.
    const bool leftBlank = k < 4 || IsBlankByte(Grid(p, k - 4));
    connector = leftBlank ? 0 : kJoined;
  }
  SetGrid(p, k, connector);
  if (k < kLineCells) return;
  const int u = k - kLineCells;
  std::uint8_t above = Grid(p, u);
  // The mirror of the lower side: the upper connector loses its downward part, so down becomes a
  // wire or nothing and through becomes end.
  if (above == kConnectorDown) above = IsBlankByte(Grid(p, u - 3)) ? 0 : kJoined;
  if (above == kConnectorThrough) above = kConnectorEnd;
  SetGrid(p, u, above);
}

void DeleteElement(PanelKeyContext& c, int g) {
  CLADProgram& p = P(c);
  // Only the first two link bytes go. The third is where DeleteLinkUp reads an upward link, so
  // deleting a contact does not cut the vertical link beside it.
  SetLink(p, g, 0);
  SetLink(p, g + 1, 0);
  if (Column(g) == kCoilColumn) {
    for (int i = 0; i < 4; ++i) SetGrid(p, g + i, ' ');
    return;
  }
  for (int i = 0; i < 3; ++i) SetGrid(p, g + i, ' ');
  // Only a plain wire is removed. Connectors with a down, through or end code stay, as the lines
  // above or below depend on them.
  if (Grid(p, g + 3) == kJoined) SetGrid(p, g + 3, 0);
  if (Lcd(c).Get(g + 3) == kWirePowered) {
    SetGrid(p, g + 3, 0);
    Lcd(c).Set(g + 3, kBlank);
  }
}

// --- questions ---------------------------------------------------------------------------------------

void WriteQuestionKeys(LcdBuffer& lcd, int cell) { WriteLcdLabel(lcd, LcdLabel::QuestionKeys, 1, cell); }

}  // namespace

// Commits the typed coil for other keys with the same refusals as OK. It neither ends the edit nor
// calls EndProgramEdit; false means a notice is up and the grid is unchanged.
bool TakeTypedCoil(PanelKeyContext& c) { return TakeCoil(c, ShownCoil(c)); }

bool Sel(PanelKeyContext& c) {
  PutBackCursorGlyph(c);
  // The first SEL opens the cell, and further ones step it until the sub-state returns to 0.
  const bool repaint = P(c).m_nPanelSubState == 0 ? SelOpen(c) : SelStep(c);
  KeepCursorGlyph(c);
  return repaint;
}

bool Ok(PanelKeyContext& c) {
  // Outside an edit OK writes nothing to the grid; it opens the parameter screen of the coil under
  // the cursor.
  if (P(c).m_nPanelSubState == 0) return OpenCoilScreen(c);
  PutBackCursorGlyph(c);
  return ConfirmCell(c);
}

bool InsertLine(PanelKeyContext& c) {
  PutBackCursorGlyph(c);
  PanelLadderEdits* edits = c.host.LadderEdits();
  // EndProgramEdit follows only when the insertion was carried out, so a refused one does not
  // count as a change.
  if (edits != nullptr && edits->InsertLine(P(c), Cursor(c) / kLineCells)) EndProgramEdit(c);
  c.panel.RenderLcdLadderProgram(P(c));
  KeepCursorGlyph(c);
  return true;
}

bool DeleteLine(PanelKeyContext& c) {
  PutBackCursorGlyph(c);
  PanelLadderEdits* edits = c.host.LadderEdits();
  if (edits != nullptr && edits->DeleteLine(P(c), Cursor(c) / kLineCells)) EndProgramEdit(c);
  c.panel.RenderLcdLadderProgram(P(c));
  // Closes the question of AskDeleteLine, which had set sub-state 88.
  P(c).m_nPanelSubState = 0;
  KeepCursorGlyph(c);
  return true;
}

bool UpDown(PanelKeyContext& c) {
  if (P(c).m_nPanelSubState == 0) return Browse(c);
  return StepCell(c);
}

bool Del(PanelKeyContext& c) {
  PutBackCursorGlyph(c);
  const Before before(P(c));
  const int k = Cursor(c);
  const int column = Column(k);
  if (column < kCoilColumn && Slot(k) == 3) {
    DeleteLinkUp(c, k);
  } else if (column >= kCoilColumn || Slot(k) != 2 || k < kLineCells) {
    DeleteElement(c, k - Slot(k));
  }
  if (before.Changed(P(c))) EndProgramEdit(c);
  c.panel.RenderLcdLadderProgram(P(c));
  KeepCursorGlyph(c);
  return true;
}

bool AskDeleteLine(PanelKeyContext& c) {
  PutBackCursorGlyph(c);
  LcdBuffer& lcd = Lcd(c);
  // First cell of the window: the question goes on its third line (a + 32), the keys on its fourth
  // (a + 48).
  const int a = kLineCells * c.panel.m_nMenuTopLine;
  WriteLcdLabel(lcd, LcdLabel::DeleteLineQuestion, P(c).m_nLcdLanguage, a + 32);
  char number[16];
  // Lines are shown from 1, so the last, 299, prints as 300 and three characters are enough. The
  // cursor does not move, and DeleteLine later takes the line from it.
  std::snprintf(number, sizeof number, "%.3d", Cursor(c) / kLineCells + 1);
  WriteChars(c, a + 41, std::string_view(number, 3));
  WriteQuestionKeys(lcd, a + 48);
  KeepCursorGlyph(c);
  c.keypad.m_bAltKeyMode = 0;
  P(c).m_nPanelSubState = kDeleteLineSubState;
  return true;
}

bool AskBlockReset(PanelKeyContext& c) {
  PutBackCursorGlyph(c);
  c.keypad.m_bAltKeyMode = 0;
  const int base = BlockPageBase(c);
  LcdBuffer& lcd = Lcd(c);
  // The question covers the window's third line, cells 32 to 47, and with it the block's name in
  // the last four. They are saved before the label is written.
  for (int i = 0; i < 4; ++i) c.keypad.m_blockNameCells[static_cast<std::size_t>(i)] = lcd.Get(base + 44 + i);
  // A data register's screen has no name cells, and the question covers the
  // number it shows instead: ESC and OK draw that register again.
  if (GlyphToChar(lcd.Get(base + 44)) == ' ' && GlyphToChar(lcd.Get(base + 45)) == ' ') {
    c.keypad.m_nSavedRegister = ReadHexNumber(lcd, base + 34);
  }
  WriteLcdLabel(lcd, LcdLabel::BlockResetQuestion, P(c).m_nLcdLanguage, base + 32);
  WriteQuestionKeys(lcd, base + 48);
  KeepCursorGlyph(c);
  P(c).m_nPanelSubState = kResetBlockSubState;
  return true;
}

void ShowLineNotice(PanelKeyContext& c) {
  c.panel.m_nLadderNoticeLine = Cursor(c) / kLineCells;
  // StartTemporaryScreen saves the ladder, calls the writer before it returns and starts the timer
  // whose tick restores the ladder, so capturing c by reference is sound.
  c.panel.StartTemporaryScreen(P(c), [&c](LcdBuffer&) { c.panel.ShowLineNumberNotice(P(c)); });
}

}  // namespace qm::LcdLadderKeys

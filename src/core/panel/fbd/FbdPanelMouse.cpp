// The FBD panel's mouse: keys, keypad inputs Z01..Z04, switches, analog
// buttons and the SEL key's three steps through the fields of an HMI page.
#include "FbdPanel.h"

#include "BlockRefField.h"

#include <core/hmi/RenderHmiPage.h>
#include <core/model/CAnalogCompare.h>
#include <core/model/CAQ.h>
#include <core/model/CAR.h>
#include <core/model/CCounter.h>
#include <core/model/CDR.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CHMI.h>
#include <core/model/CTimer.h>
#include <core/model/CZ.h>
#include <core/model/Digits.h>
#include <core/panel/CharToGlyph.h>
#include <core/panel/FormatFixedPoint.h>
#include <core/panel/GlyphToChar.h>
#include <core/panel/PanelGlyphs.h>
#include <core/platform/TimerHost.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <span>

namespace qm {

namespace {

// The first byte of a page row, or a single cell's byte, is compared with these codes. They lie
// above 127, so the text has to be read through Byte().
constexpr int kHmiSettingRow = 240;
constexpr int kHmiValueRow = 241;
constexpr int kHmiEmbeddedField = 242;
constexpr int kHmiFields = 64;
constexpr int kMonitorHmiStepMs = 20;
constexpr int kHmiStepMs = 25;
constexpr int kFbdPanelMouseHmiSteppingState = 9999;

/// "1".."9" and "A".."F"; every other character (small letters included) reads 0.
int Nibble(char c) noexcept { return c >= 'a' && c <= 'f' ? 0 : std::max(0, HexDigitValue(c)); }

// Plain char may be signed, and code 240 would then read as -16 and match none of the row
// constants.
int Byte(char c) noexcept { return static_cast<unsigned char>(c); }

bool Flip(int state) noexcept { return state == 0; }

// The index of the first marked cell, 0..63, which serves directly as a cursor cell; -1 when the
// page has no field to edit.
int FirstHmiField(const CFBDProgram& p) noexcept {
  const std::span<const int, kHmiFields> marks = HmiEditMarks(p);
  const auto field = std::find_if(marks.begin(), marks.end(), [](int flag) { return flag != 0; });
  return field != marks.end() ? static_cast<int>(field - marks.begin()) : -1;
}

// The first block of that name, or null. The program keeps ownership, so the pointer is good only
// while the block stays in its list.
CItemBase* FindBlock(const CFBDProgram& p, const std::string& name) {
  for (const auto& block : p.m_Blocks.m_aItems) {
    if (block->m_strName == name) return block.get();
  }
  return nullptr;
}

// The buffer holds glyph codes, not characters, so the character is converted before the
// comparison.
bool Is(const LcdBuffer& lcd, int cell, char c) { return lcd.Get(cell) == CharToGlyph(c); }

}  // namespace

// Records the key under the mouse and returns the cursor shape to show. Z toggling comes first and
// the SEL step last; the switches and analog buttons count only while simulating. The pressed key
// is negative when the point misses the keys.
int FbdPanel::OnPanelButtonDown(CFBDProgram& p, Point point, bool onlyLeft) {
  int cursor = FbdPanelCursor::kNone;
  m_nPressedKey = HitTestPanelKey(point);
  const bool altMode = p.m_nFbdPanelWord != 0;
  if (!altMode && p.m_nPanelLevel == 1 && p.m_nZSet == 1 && p.m_bMonitoring.load() == 0) ToggleZKey(p, m_nPressedKey);
  if (m_nPressedKey >= 0) {
    cursor = FbdPanelCursor::kPressing;
    m_bKeyDown = 1;
  }
  if (p.m_bSimulating != 0) {
    if (FindPanelHitIndex(m_geometry.switchRects, point, false, p.m_nIoCountIndex) >= 0 ||
        FindPanelHitIndex(m_geometry.expSwitchRects, point, true, p.m_nIoCountIndex) >= 0) {
      cursor = FbdPanelCursor::kPressing;
    }
    // The button number packs channel and button: the second button (b = 1) of the third channel
    // (c = 2) gives 3 * 2 + 1 = 7. The break leaves only the inner loop.
    for (std::size_t c = 0; c < m_geometry.analogButtonRects.size(); ++c) {
      for (std::size_t b = 0; b < 3; ++b) {
        if (!m_geometry.analogButtonRects[c][b].contains(point)) continue;
        cursor = FbdPanelCursor::kPressing;
        m_nAnalogButton = static_cast<int>(3 * c + b);
        break;
      }
    }
  }
  // The latched cursor shape overrides the pressing one, but the key stays recorded and SEL below
  // still acts.
  if (altMode) cursor = FbdPanelCursor::kAltMode;
  if (m_nPressedKey == FbdPanelKey::kSel && p.m_nPanelLevel == 1 && p.m_nPasswordEntry == 0) HmiSelect(p, onlyLeft);
  return cursor;
}

// Maps Up, Left, Down and Right to Z01..Z04, so Left flips anZ[1] and then drives block "Z02". Any
// other key, or a miss, changes nothing.
void FbdPanel::ToggleZKey(CFBDProgram& p, int key) {
  int n = 0;
  switch (key) {
    case FbdPanelKey::kUp: n = 1; break;
    case FbdPanelKey::kLeft: n = 2; break;
    case FbdPanelKey::kDown: n = 3; break;
    case FbdPanelKey::kRight: n = 4; break;
    default: return;
  }
  int& state = p.m_elemStates.anZ[static_cast<std::size_t>(n - 1)];
  state = Flip(state) ? 1 : 0;
  CItemBase* block = FindBlock(p, "Z0" + std::to_string(n));
  // A held block keeps its state; the key's own state still toggles.
  if (block == nullptr || block->m_bHeld != 0) return;
  if (auto* z = dynamic_cast<CZ*>(block)) z->m_bForced = 1;
  // The old state must be saved before it is overwritten, or the previous and current state would
  // be equal and the change lost.
  block->m_nPrevState = block->m_nState;
  block->m_nState = state;
}

// Every move clears the key-down flag and sets it again only with the left button held over a key,
// so dragging off a key releases it. The recorded key number is left as it was, and a latched
// panel returns with the flag cleared.
int FbdPanel::OnPanelMouseMove(const CFBDProgram& p, Point point, bool leftHeld) {
  m_bKeyDown = 0;
  if (p.m_nFbdPanelWord != 0) return FbdPanelCursor::kAltMode;
  int cursor = FbdPanelCursor::kNone;
  if (HitTestPanelKey(point) >= 0) {
    cursor = FbdPanelCursor::kPressing;
    if (leftHeld) m_bKeyDown = 1;
  }
  if (p.m_bSimulating != 0) {
    bool over = FindPanelHitIndex(m_geometry.switchRects, point, false, p.m_nIoCountIndex) >= 0 ||
                FindPanelHitIndex(m_geometry.expSwitchRects, point, true, p.m_nIoCountIndex) >= 0;
    for (const auto& buttons : m_geometry.analogButtonRects) {
      for (const Rect& r : buttons) over = over || r.contains(point);
    }
    if (over) cursor = FbdPanelCursor::kPressing;
  }
  return cursor;
}

void FbdPanel::OnPanelRButtonDown(CFBDProgram& p) {
  const auto toggle = [&p] { p.m_nFbdPanelWord = p.m_nFbdPanelWord != 0 ? 0 : 1; };
  if (p.m_nPanelLevel == 1) {
    // With the cursor keys as Z keys, or no HMI page shown, SEL may be latched.
    if (p.m_nZSet != 0 || p.m_bHmiEditMode == 0) toggle();
    return;
  }
  // The menu screens where a latched SEL pages through blocks: cell 63 shows
  // the page of a two-page block screen ("1", "2"), or blank on the block list.
  const int pageCell = m_lcdCells.Get(63);
  constexpr int kPageOne = PanelGlyph::kDigit0 + 1;
  constexpr int kPageTwo = PanelGlyph::kDigit0 + 2;
  // The three conditions exclude one another by menu item or by the content of cell 63. One click
  // therefore toggles at most once; a second toggle would undo the first.
  if (p.m_bHmiEditMode == 0 && p.m_nCursorCell == 0 && p.m_nMenuItem == 2 && pageCell == PanelGlyph::kBlank) toggle();
  if (p.m_nMenuItem == 4 && p.m_nPanelSubState == 0) toggle();
  if (p.m_nMenuItem == 2 && p.m_nPanelSubState == 0 && (pageCell == kPageOne || pageCell == kPageTwo)) toggle();
}

// --- HMI field selection ------------------------------------------------------------

void FbdPanel::HmiSelect(CFBDProgram& p, bool onlyLeft) {
  const bool monitoring = p.m_bMonitoring.load() != 0;
  const int first = FirstHmiField(p);
  // Successive SEL presses select the first field, open it for editing, then step its source. In
  // this branch monitoring permits the selection but neither of the later steps, and the covered
  // glyph comes from the program's HMI cells instead of the LCD buffer.
  if (p.m_nHmiCount > 0) {
    if (p.m_bHmiFieldSelected == 0 && p.m_bHmiFieldEdit == 0) {
      if (first < 0) return;
      p.m_bHmiEditMode = 1;
      p.m_bHmiFieldSelected = 1;
      p.m_nCursorCell = first;
      m_nGlyphUnderCursor = p.m_anHmiCells[static_cast<std::size_t>(first)];
    } else if (p.m_bHmiFieldSelected != 0 && p.m_bHmiFieldEdit == 0 && !monitoring) {
      BeginHmiFieldEdit(p);
    } else if (p.m_bHmiFieldEdit != 0 && !monitoring) {
      EditHmiFieldSource(p);
    }
    return;
  }
  // Nothing is selected yet, so the press only arms the timer; without a timer host it has no
  // effect.
  if (onlyLeft && p.m_bHmiEditMode == 0) {
    // The frame steps to the next HMI page on its timer 7.
    if (m_pFrameTimers == nullptr) return;
    if (monitoring) {
      m_pFrameTimers->StopTimer(FbdPanelTimer::kFrameKeepAlive);
      m_pFrameTimers->StartTimer(FbdPanelTimer::kFrameHmiStep, kMonitorHmiStepMs);
      p.m_nPanelSubState = kFbdPanelMouseHmiSteppingState;
    } else {
      m_pFrameTimers->StartTimer(FbdPanelTimer::kFrameHmiStep, kHmiStepMs);
    }
  } else if (p.m_bHmiEditMode != 0 && p.m_bHmiFieldSelected == 0) {
    if (first < 0) return;
    p.m_nCursorCell = first;
    m_nGlyphUnderCursor = m_lcdCells.Get(first);
    p.m_bHmiFieldSelected = 1;
  } else if (p.m_bHmiFieldSelected != 0 && p.m_bHmiFieldEdit == 0) {
    BeginHmiFieldEdit(p);
  } else if (p.m_bHmiFieldEdit != 0) {
    EditHmiFieldSource(p);
  }
}

// The order matters: the capture reads the cell under the cursor, and ShowHmiFieldSource may move
// the cursor to column 8. SelectRowBlock then sets the panel block that later EditHmiFieldSource
// calls work on.
void FbdPanel::BeginHmiFieldEdit(CFBDProgram& p) {
  // Taken when the edit begins, from the field the cursor stands on: OK then
  // stores what the field showed unless a key changed it.
  CaptureHmiFieldValue(p);
  LoadHmiClockEdit(p, p.m_nHmiPage);
  p.m_bHmiFieldEdit = 1;
  ShowHmiFieldSource(p);
  SelectRowBlock(p);
}

// Finds the page block by its two-digit hex name, so page 26 is "H1A"; the clamp to 255 keeps the
// number at two digits. Returns null without such a block. The result points into the block's own
// text, 16 characters per row with no terminator to rely on.
const char* FbdPanel::HmiRow(const CFBDProgram& p) const {
  std::array<char, 8> name{};
  std::snprintf(name.data(), name.size(), "H%.2X", static_cast<unsigned>(std::clamp(p.m_nHmiPage, 0, 255)));
  const auto* hmi = dynamic_cast<const CHMI*>(FindBlock(p, name.data()));
  if (hmi == nullptr) return nullptr;
  // The page has four rows: a cursor outside them reads the nearest.
  const int row = std::clamp(p.m_nCursorCell / 16, 0, 3);
  // Cursor cell 37 lies in row 2, so the result starts at character 32.
  return hmi->m_szText.data() + 16 * row;
}

// Points the panel block at the block the row's letter and number name. It returns true without a
// change for a missing page, an 'R' row or a 'W' row, and false for an unknown letter. If no block
// matches, the earlier panel block stays.
bool FbdPanel::SelectRowBlock(CFBDProgram& p) {
  const char* row = HmiRow(p);
  if (row == nullptr || row[1] == 'R') return true;
  int type = 0;
  switch (row[1]) {
    case 'T': type = CTimer::kType; break;
    case 'C': type = CCounter::kType; break;
    case 'G': type = CAnalogCompare::kType; break;
    case 'D': type = CDR::kType; break;
    case 'O': type = CAQ::kType; break;
    case 'W': return true;  // no number rule names a temperature block
    default: return false;
  }
  // The row's number is hexadecimal: "1A" gives 16 * 1 + 10 = 26.
  const int n = 16 * Nibble(row[2]) + Nibble(row[3]);
  for (const auto& block : p.m_Blocks.m_aItems) {
    if (block->m_nType != type) continue;
    bool match = false;
    if (const auto* t = dynamic_cast<const CTimer*>(block.get())) match = t->m_nTimerNo == n || t->m_nTimerNo2 == n;
    else if (const auto* c = dynamic_cast<const CCounter*>(block.get())) match = c->m_nCounterNo == n;
    else if (const auto* g = dynamic_cast<const CAnalogCompare*>(block.get())) match = g->m_nCompareNo == n;
    else if (const auto* d = dynamic_cast<const CDR*>(block.get())) match = d->m_nRegister == n;
    else if (type == CAQ::kType) match = block->m_strName.size() >= 2 && std::atoi(block->m_strName.c_str() + block->m_strName.size() - 2) == n;
    if (match) p.m_pPanelBlock = block.get();  // the last match wins
  }
  p.BuildPanelBlockLists();
  return true;
}

// Looks for an M or N name either in columns 1..3 of a value row or right after the embedded field
// under the cursor, and stores that block's state. Without such a name or block, the value held
// before stays.
void FbdPanel::CaptureHmiFieldValue(CFBDProgram& p) {
  const char* row = HmiRow(p);
  if (row == nullptr) return;
  std::string marker;
  if (Byte(row[0]) == kHmiValueRow) {
    if (row[1] == 'M' || row[1] == 'N') marker = std::string{row[1], row[2], row[3]};
  } else {
    const int cell = std::clamp(p.m_nCursorCell, 0, kHmiFields - 1);
    // Steps back from the cursor's row to the start of the page, so that cell can index all 64
    // characters.
    const char* text = row - 16 * std::clamp(p.m_nCursorCell / 16, 0, 3);
    if (Byte(text[cell]) != kHmiEmbeddedField) return;
    // The bound keeps the three characters inside the page: cell 60 is the last that passes,
    // reading 61..63.
    if (cell + 3 < kHmiFields && (text[cell + 1] == 'M' || text[cell + 1] == 'N')) {
      marker = std::string{text[cell + 1], text[cell + 2], text[cell + 3]};
    }
  }
  if (marker.empty()) return;
  for (const auto& block : p.m_Blocks.m_aItems) {
    if (block->m_strName == marker) m_nHmiFieldValue = block->m_nState;
  }
}

void FbdPanel::ShowHmiFieldSource(CFBDProgram& p) {
  // Puts back the glyph the cursor covered before the cursor moves; otherwise a cursor block could
  // stay behind in the old cell.
  m_lcdCells.Set(p.m_nCursorCell, m_nGlyphUnderCursor);
  const char* row = HmiRow(p);
  if (row == nullptr || row[1] == 'R' || Byte(row[0]) != kHmiSettingRow) return;
  const char letter = row[1];
  const int type = letter == 'T' ? CTimer::kType : letter == 'C' ? CCounter::kType : letter == 'G' ? CAnalogCompare::kType : 0;
  if (type == 0) return;
  const int n = 16 * Nibble(row[2]) + Nibble(row[3]);
  // The digit in column 5 tells which of a block's settings the row shows, and so which input pin
  // is looked up.
  const int s = Nibble(row[5]);
  const CItemBase* found = nullptr;
  int input = 0;
  bool analogDefault = false;
  for (const auto& block : p.m_Blocks.m_aItems) {
    if (block->m_nType != type) continue;
    if (const auto* t = dynamic_cast<const CTimer*>(block.get())) {
      if (t->m_nTimerNo == n) input = t->PresetPin();
      else if (t->m_nMode == 6 && t->m_nTimerNo2 == n) input = t->PresetPin(true);
    } else if (const auto* c = dynamic_cast<const CCounter*>(block.get())) {
      // Mode 7 takes its pin from the row's digit, so digit 1 gives pin 3; the other modes use pin
      // 4.
      if (c->m_nCounterNo == n) input = c->m_nMode + 1 == 8 ? s + 2 : 4;
    } else if (const auto* g = dynamic_cast<const CAnalogCompare*>(block.get())) {
      const int m = g->m_nMode + 1;
      if (g->m_nCompareNo == n) {
        // With m_nMode 0, m is 1 and digit 2 gives pin 3, which may default to an analog input.
        // With m_nMode 3, m is 4; digit 1 gives pin 2 with that default, any other digit pin 3
        // without it.
        const bool ranged = m == 1 || m == 2 || m == 3 || m == 6;
        input = ranged ? s + 1 : s == 1 ? 2 : 3;
        analogDefault = ranged ? s == 1 || s == 2 : s == 1;
      }
    }
    // Pin 0 means no match so far. The first match ends the search, whereas SelectRowBlock keeps
    // the last.
    if (input != 0) {
      found = block.get();
      break;
    }
  }
  if (found == nullptr) return;
  std::string text = p.InputSourceText(found, input);
  // An unfed comparator input opens as analog input A01, written as a wired
  // one is, so that the keys step it and OK reads it back.
  if (text == " " && analogDefault) text = " A01";
  if (text == " ") return;
  const int line = 16 * std::clamp(p.m_nCursorCell / 16, 0, 3);
  p.m_nCursorCell = line + 8;
  // Three characters start at column 6 and four at column 5, so both end at column 8, where the
  // cursor was just placed.
  const int column = text.size() == 3 ? 6 : 5;
  for (std::size_t i = 0; i < text.size() && column + static_cast<int>(i) < 16; ++i) {
    m_lcdCells.Set(line + column + static_cast<int>(i), CharToGlyph(text[i]));
  }
  m_nGlyphUnderCursor = m_lcdCells.Get(p.m_nCursorCell);
  m_lcdCells.Set(line + 9, PanelGlyph::kBlank);
  // A 'V' or 'S' here has to survive: EditHmiFieldSource reads the 'S' to choose the width of a
  // counter's field.
  if (!Is(m_lcdCells, line + 10, 'V') && !Is(m_lcdCells, line + 10, 'S')) m_lcdCells.Set(line + 10, PanelGlyph::kBlank);
}

// Gathers what the field editor needs to know of a block; null gives the defaults, and types not
// handled here pass only their type.
RefFieldBlock FbdPanel::RefFieldOf(const CItemBase* shown) {
  RefFieldBlock block;
  if (shown == nullptr) return block;
  block.type = shown->m_nType;
  if (const auto* t = dynamic_cast<const CTimer*>(shown)) {
    block.timeBase = t->m_nTimeBase;
    block.timeBase2 = t->m_nTimeBase2;
    block.timerMode = t->m_nMode;
  } else if (const auto* r = dynamic_cast<const CAR*>(shown)) {
    block.rampMode = r->m_nMode;
  } else if (shown->m_nType == CAQ::kType && shown->m_strName.size() >= 2) {
    // The channel is the decimal number in the last two characters of the name, so a name ending
    // in "02" gives 2. The length check keeps the pointer inside the string.
    block.channel = std::atoi(shown->m_strName.c_str() + shown->m_strName.size() - 2);
  }
  return block;
}

// Steps the source shown on the cursor's row. The letters on the LCD choose the field's column and
// width, and the panel block set by SelectRowBlock supplies the time bases and modes.
void FbdPanel::EditHmiFieldSource(CFBDProgram& p) {
  const int line = 16 * std::clamp(p.m_nCursorCell / 16, 0, 3);
  if (Is(m_lcdCells, line + 1, 'R')) return;
  RefFieldBlock block = RefFieldOf(p.m_pPanelBlock);
  const char* row = HmiRow(p);
  if (const auto* t = dynamic_cast<const CTimer*>(p.m_pPanelBlock); t != nullptr && row != nullptr && row[1] == 'T') {
    // The row's timer (SelectRowBlock): its preset, or the pair's second one, in that preset's base.
    const int n = 16 * Nibble(row[2]) + Nibble(row[3]);
    // The second base applies only in mode 6 when the row names the second number alone; if both
    // numbers are equal, the first base is used.
    block.presetBase = t->m_nMode == 6 && t->m_nTimerNo2 == n && t->m_nTimerNo != n ? t->m_nTimeBase2 : t->m_nTimeBase;
  }
  const auto edit = [&](int column, int width) {
    if (const std::optional<int> cursor = EditBlockRefField(m_lcdCells, block, p.m_aPanelBlockNames, p.m_aPanelTimerNames,
                                                            line + column, width)) {
      p.m_nCursorCell = *cursor;
    }
  };
  if (Is(m_lcdCells, line + 1, 'C')) {
    // Read before the edit, because the unit decides both the field's width and the character
    // restored in column 7 afterwards.
    const bool seconds = Is(m_lcdCells, line + 10, 'S');
    edit(5, seconds ? 5 : 6);
    if (Is(m_lcdCells, line + 5, '0')) m_lcdCells.Set(line + 7, CharToGlyph(seconds ? '.' : '0'));
  } else if (Is(m_lcdCells, line + 1, 'T')) {
    edit(5, 5);
  } else if (Is(m_lcdCells, line + 1, 'D')) {
    edit(7, 5);
  } else if (Is(m_lcdCells, line + 1, 'A') && Is(m_lcdCells, line + 2, 'Q')) {
    edit(6, 5);
  } else if (m_lcdCells.Get(line + 1) != PanelGlyph::kBlank) {
    edit(5, 5);
  }
  // Reloaded even if the cursor did not move, since the edit may have changed the cell beneath it.
  m_nGlyphUnderCursor = m_lcdCells.Get(p.m_nCursorCell);
}

}  // namespace qm

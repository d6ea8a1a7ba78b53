// Up and Down on the FBD panel's main menu list (item 0) and on the block
// programming item's screens (item 1): the menu cursor with its window; on
// the link screen the output block's kind and number and the cursor between
// a block's inputs; on the source-list screen the list an input takes its
// source from; on the source screen the operand, its number or a listed
// block; and on either a function block's kind or mode, made as a new block
// that stays outside the program until OK.

#include "FbdKeySteps.h"
#include "FbdMainMenu.h"
#include "FbdPanel.h"
#include "FbdPanelKeypad.h"
#include "FbdPanelKeys.h"

#include <core/model/CFBDProgram.h>
#include <core/model/CSymbolTable.h>
#include <core/panel/CharToGlyph.h>
#include <core/panel/PanelCellRules.h>
#include <core/panel/PanelGlyphs.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

namespace {

using Row = FbdKeyRow;

constexpr int kFbdKeyProgrammingRowsLineCells = 16;
constexpr int kSixteensCell = 39;
constexpr int kOnesCell = 40;
constexpr int kTypeCell = 9;
constexpr int kNumberColumn = 2;
constexpr int kOlderKinds = 8;    ///< Q Y M N H L P S
constexpr int kCurrentKinds = 10;  ///< and the current generation's two more
/// Kind 8's blocks draw as function blocks (no name in cells 38..40), so the
/// ring passes it by: shown, the keys could never leave it.
constexpr int kPassedKind = 8;
constexpr int kListedCategory = 3;  ///< "Bn": a block of the list
constexpr int kOperandKinds = 6;    ///< I X Q Y M N have numbers; Hi, Lo and Nop none
constexpr int kRowsTimerType = 20;
constexpr int kRowsCounterType = 21;
constexpr int kClockType = 22;
constexpr int kComparatorType = 23;

constexpr std::array<std::string_view, 4> kCategoryNames = {"Co", "Nr", "Fn", "Bn"};
constexpr std::array<std::string_view, 9> kSourceTexts = {"I01", "X01", "Q01", "Y01", "M01",
                                                          "N01", "Hi",  "Lo",  "Nop"};
/// The logic kinds' ring: AND, AND with edge, NAND, NAND with edge, OR, NOR, XOR, RS, NOT, pulse.
constexpr std::array<int, 10> kLogicRing = {24, 25, 26, 27, 28, 29, 30, 17, 31, 16};

int Wrap(int value, int low, int high, bool up) noexcept {
  value = std::clamp(value, low, high);
  if (up) return value >= high ? low : value + 1;
  return value <= low ? high : value - 1;
}

bool TimerToComparatorType(int type) noexcept { return type >= kRowsTimerType && type <= kComparatorType; }
bool HighSpeedMode(int mode) noexcept { return mode == 6 || mode == 7; }

int OutputCount(const CFBDProgram& p, int kind) { return std::max(1, p.ModelOperandCount(1, kind)); }

/// The next kind of the ring 0..kinds-1 in the key's direction that the
/// screen offers; the kind it started from when it offers no other.
template <class Offered>
int StepKindRing(int kind, int kinds, bool up, Offered offered) {
  kind = std::clamp(kind, 0, kinds - 1);
  for (int step = 0, next = kind; step < kinds; ++step) {
    next = Wrap(next, 0, kinds - 1, up);
    if (offered(next)) return next;
  }
  return kind;
}

/// Kind letter's ring: the current generation has two kinds more. A kind the
/// model has none of is passed by, as no number of it lies in 1..n; Q, where
/// the item starts, stays in the ring.
int StepKind(const CFBDProgram& p, int kind, bool up) {
  const int kinds = p.IsQM3Family() ? kCurrentKinds : kOlderKinds;
  return StepKindRing(kind, kinds, up, [&p](int k) {
    return k == 0 || (k != kPassedKind && p.ModelOperandCount(1, k) != 0);
  });
}

/// The kind of the output-level block shown, from its type: the keys step from
/// the block the LCD names, whichever way the screen was reached.
int KindOfShownBlock(const CItemBase* block, int fallback) noexcept {
  for (int kind = 0; block != nullptr && kind < kCurrentKinds; ++kind) {
    if (CFBDProgram::OutputKindToType(kind) == block->m_nType) return kind;
  }
  return fallback;
}

void WriteText(FbdKeyPress& k, int cell, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) k.lcd().Set(cell + static_cast<int>(i), CharToGlyph(text[i]));
}

// --- conditions -----------------------------------------------------------------------------

bool ProgrammingSelHeld(const FbdKeyPress& k) noexcept { return k.p.m_nFbdPanelWord != 0; }
/// Any block shown that is not output-level (the timers, counters, clocks and comparators too).
bool AnyFunctionBlock(const FbdKeyPress& k) noexcept { return k.Block() != nullptr && !FbdShowsOutputLevel(k); }
int Column(const FbdKeyPress& k) noexcept { return k.Cursor() % kFbdKeyProgrammingRowsLineCells; }
int RowStart(const FbdKeyPress& k) noexcept { return k.Cursor() - Column(k); }
/// The cursor's line holds an input of the block shown (the model's one table, as OK reads it).
bool InputLine(const FbdKeyPress& k) {
  const CItemBase* block = k.Block();
  return block != nullptr && !CFBDProgram::PinNumberForField(block, RowStart(k)).empty();
}
bool HighSpeedCounter(const FbdKeyPress& k) noexcept {
  const CItemBase* block = k.Block();
  return block != nullptr && block->m_nType == kRowsCounterType && HighSpeedMode(FbdBlockMode(*block));
}
/// An input field: column 0, or 1 where a short name starts. A fast
/// counter's counting input is fixed to its fast input.
bool SourceListField(const FbdKeyPress& k) {
  if (Column(k) > 1 || !InputLine(k)) return false;
  return !(HighSpeedCounter(k) && RowStart(k) == 0);
}
bool SourceField(const FbdKeyPress& k) { return Column(k) <= 1 && InputLine(k); }
bool SourceNumberCell(const FbdKeyPress& k) {
  const FbdLinkEdit& e = k.keypad.Keys().m_link;
  return Column(k) == kNumberColumn && InputLine(k) && e.nMode < kListedCategory && e.nSourceKind >= 0 &&
         e.nSourceKind < kOperandKinds;
}
bool HighSpeedInputCell(const FbdKeyPress& k) noexcept { return HighSpeedCounter(k) && k.Cursor() == kNumberColumn; }

// --- function blocks' input rows ------------------------------------------------------------

/// The lines of a block's inputs in the order Down visits them; none: no movement.
struct InputRing {
  int type;
  FbdModeSet modes;
  std::array<int, 4> lines;
  int count;
};

constexpr std::array kInputRings{
    InputRing{17, kAnyMode, {1, 2}, 2},
    InputRing{30, kAnyMode, {1, 2}, 2},
    InputRing{24, kAnyMode, {1, 2, 3}, 3},
    InputRing{25, kAnyMode, {1, 2, 3}, 3},
    InputRing{26, kAnyMode, {1, 2, 3}, 3},
    InputRing{27, kAnyMode, {1, 2, 3}, 3},
    InputRing{28, kAnyMode, {1, 2, 3}, 3},
    InputRing{29, kAnyMode, {1, 2, 3}, 3},
    InputRing{39, kAnyMode, {1, 3}, 2},
    InputRing{50, kAnyMode, {1, 3}, 2},
    InputRing{51, kAnyMode, {1, 3}, 2},
    InputRing{52, kAnyMode, {1, 3}, 2},
    InputRing{57, kAnyMode, {1, 3}, 2},
    InputRing{66, kAnyMode, {1, 3}, 2},
    InputRing{53, kAnyMode, {0, 1, 2, 3}, 4},
    InputRing{54, kAnyMode, {0, 1, 2, 3}, 4},
    InputRing{58, kAnyMode, {0, 1, 2, 3}, 4},
    InputRing{kRowsTimerType, Modes({0, 4, 6}), {1, 3}, 2},
    InputRing{kRowsTimerType, Modes({7}), {1}, 1},
    InputRing{kRowsTimerType, kAnyMode, {1, 2, 3}, 3},
    InputRing{kRowsCounterType, Modes({7}), {0, 1, 3}, 3},
    InputRing{kRowsCounterType, Modes({8}), {}, 0},
    InputRing{kRowsCounterType, kAnyMode, {0, 1, 2, 3}, 4},
    InputRing{kClockType, Modes({4}), {}, 0},
    InputRing{kClockType, kAnyMode, {1, 3}, 2},
    InputRing{kComparatorType, Modes({5}), {}, 0},
    InputRing{kComparatorType, kAnyMode, {0, 3}, 2},
};

const InputRing* RingOf(const CItemBase& block) noexcept {
  const int mode = FbdBlockMode(block);
  for (const InputRing& ring : kInputRings) {
    if (ring.type == block.m_nType && mode >= 0 && mode < 32 && ((ring.modes >> mode) & 1U) != 0) return &ring;
  }
  return nullptr;
}

/// The cursor to the next stop (Down) or the previous one (Up) of a ring: the
/// type field at its cell, an input line at its column 0 or 1 (a short name
/// starts in column 1, where the cursor then stands). From a cell outside the
/// ring Down takes the first stop and Up the last; a ring of one stop the
/// cursor stands on does not move.
bool StepAmongStops(FbdKeyPress& k, const std::vector<int>& stops) {
  if (stops.size() <= 1 && (stops.empty() || k.Cursor() == stops.front())) return true;  // no movement, a repaint
  k.PutBack();
  const int cursor = k.Cursor();
  const auto at = std::find_if(stops.begin(), stops.end(), [&](int stop) {
    return stop == FbdKeySteps::kLinkTypeCell ? cursor == stop : Column(k) <= 1 && cursor - Column(k) == stop;
  });
  int next = 0;
  if (at == stops.end()) next = k.forward ? stops.back() : stops.front();
  else if (k.forward) next = at == stops.begin() ? stops.back() : *(at - 1);
  else next = at + 1 == stops.end() ? stops.front() : *(at + 1);
  k.MoveTo(next);
  const bool inputLine = next != FbdKeySteps::kLinkTypeCell;
  if (inputLine && k.Glyph(k.Cursor()) == PanelGlyph::kBlank) k.MoveTo(k.Cursor() + 1);  // the name starts in column 1
  k.Save();
  return true;
}

/// A function block's stops: its type field where the keys change its kind or
/// mode, then its input lines.
bool FunctionInputRow(FbdKeyPress& k) {
  const CItemBase& block = *k.Block();
  std::vector<int> stops;
  if (FbdKeySteps::HasKindOrMode(block)) stops.push_back(FbdKeySteps::kLinkTypeCell);
  if (const InputRing* ring = RingOf(block)) {
    for (int i = 0; i < ring->count; ++i) stops.push_back(ring->lines[static_cast<std::size_t>(i)] * kFbdKeyProgrammingRowsLineCells);
  }
  return StepAmongStops(k, stops);
}

/// An output-level block's input lines from the top: a PWM's four (one in its
/// single-output modes), a shift block's two; the other outputs' one line keeps the cursor.
bool OutputInputRow(FbdKeyPress& k) {
  std::vector<int> stops;
  for (int line = 0; line < 4; ++line) {
    const int field = line * kFbdKeyProgrammingRowsLineCells;
    if (!CFBDProgram::PinNumberForField(k.Block(), field).empty()) stops.push_back(field);
  }
  return StepAmongStops(k, stops);
}

// --- a function block's kind or mode ---------------------------------------------------------

/// The mode the key gives a timer, counter, clock or comparator; -1: none.
int NextMode(const CFBDProgram& p, const CItemBase& block, bool up) {
  const int mode = FbdBlockMode(block);
  switch (block.m_nType) {
    case kRowsTimerType: {
      // Mode 6 pairs two timers: with one free place left it is not offered.
      const int free = p.m_pSymbolTable != nullptr ? p.m_pSymbolTable->FreeCount(CSymbolTable::kTimers) : 2;
      return Wrap(mode, 0, free <= 1 ? 5 : 6, up);
    }
    case kRowsCounterType:
      if (HighSpeedMode(mode)) return mode == 6 ? 7 : 6;
      return mode <= 5 ? Wrap(mode, 0, 5, up) : -1;
    case kClockType: return Wrap(mode, 0, 2, up);
    case kComparatorType: return Wrap(mode, 0, 4, up);
    default: return -1;
  }
}

/// The source kept for the first input of a block being built goes onto its
/// new pins: a fast counter counts on "HS-I01"/"HS-I02" at pin 1.
void PutPendingSource(CFBDProgram& p, const CItemBase& made, const std::string& pending) {
  if (pending.empty()) return;
  std::string pin = "1";
  std::string source = pending;
  if (made.m_nType == kRowsCounterType && HighSpeedMode(FbdBlockMode(made))) {
    if (pending == "I01" || pending == "I02") source = "HS-" + pending;
    else pin = "2";
  }
  for (CPinRecord& record : p.m_NewBlockPins.m_aPins) {
    if (record.m_bOutput != 0 || record.m_strPinNo != pin) continue;
    record.m_strSource = source;
    record.m_bConnected = 1;
    return;
  }
}

/// The block shown is replaced by made, which takes its name, place and pins.
/// A pending block hands its own pins on; only one being built (not yet in the
/// program) hands on the kept source too. A block of the program, or a kind or
/// mode chosen for it and not yet confirmed, does not: its own pins come over,
/// and a kept source may name the block itself.
void ShowReplacement(FbdKeyPress& k, CItemBase* made, const CItemBase& old, const CPinList* pendingPins) {
  if (made == nullptr) return;
  const bool building = pendingPins != nullptr && k.p.BlockNamed(old.m_strName) == nullptr;
  if (building) PutPendingSource(k.p, *made, k.keypad.Keys().m_link.strSource);
  k.p.AdoptBlockPlace(made, &old, pendingPins);
  k.p.m_pPanelBlock = made;
  k.panel.RenderBlockLinkScreen(k.p, *made);
}

/// Cell 9: a timer's, counter's, clock's or comparator's mode, or a logic block's kind.
bool ChangeBlock(FbdKeyPress& k) {
  CFBDProgram& p = k.p;
  CItemBase* shown = k.Block();
  k.PutBack();
  // A block being built lives in the edit slot the new one takes: keep it for the hand-over.
  const bool pending = shown == p.m_pPanelEditBlock.get();
  std::unique_ptr<CItemBase> kept = pending ? std::move(p.m_pPanelEditBlock) : nullptr;
  const CPinList keptPins = pending ? p.m_NewBlockPins : CPinList{};
  const CPinList* pendingPins = pending ? &keptPins : nullptr;
  if (TimerToComparatorType(shown->m_nType)) {
    const int mode = NextMode(p, *shown, k.forward);
    if (mode >= 0) ShowReplacement(k, p.NewBlockWithMode(shown, mode), *shown, pendingPins);
  } else if (const auto at = std::find(kLogicRing.begin(), kLogicRing.end(), shown->m_nType); at != kLogicRing.end()) {
    const auto n = static_cast<int>(kLogicRing.size());
    const int next = Wrap(static_cast<int>(at - kLogicRing.begin()), 0, n - 1, k.forward);
    ShowReplacement(k, p.FindOrCreateBlock(kLogicRing[static_cast<std::size_t>(next)], {}), *shown, pendingPins);
  }
  // Nothing made: the block being built stays.
  if (kept != nullptr && p.m_pPanelEditBlock == nullptr) p.m_pPanelEditBlock = std::move(kept);
  k.Save();
  return true;
}

// --- the source list and the source ----------------------------------------------------------

/// The input's field from the cursor (its column 0): no letter of the name shown before stays.
void BlankField(FbdKeyPress& k) {
  for (int i = 0; i < FbdPanelKeys::kSourceFieldCells; ++i) k.lcd().Set(k.Cursor() + i, PanelGlyph::kBlank);
}

/// The source list of the input: "Co", "Nr", "Fn" and, while blocks may be listed, "Bn".
bool SourceList(FbdKeyPress& k) {
  k.PutBack();
  k.p.BuildPanelBlockLists();
  const int last = k.p.m_aPanelBlockNames.empty() ? kListedCategory - 1 : kListedCategory;
  int& category = k.keypad.Keys().m_link.nMode;
  category = Wrap(category, 0, last, k.forward);
  k.MoveTo(RowStart(k));
  BlankField(k);
  WriteText(k, k.Cursor(), kCategoryNames[static_cast<std::size_t>(category)]);
  k.Save();
  return true;
}

/// The source text into the field of the cursor's line, the cursor on column 0.
void WriteSource(FbdKeyPress& k, std::string_view text) {
  k.MoveTo(RowStart(k));
  BlankField(k);
  WriteText(k, k.Cursor(), FbdPanelKeys::ShownSourceText(text));
}

/// The operand kind (I X Q Y M N Hi Lo Nop, number 01) or, from the block list, the next block.
bool SourceOperand(FbdKeyPress& k) {
  k.PutBack();
  FbdLinkEdit& e = k.keypad.Keys().m_link;
  if (e.nMode == kListedCategory) {
    const auto n = static_cast<int>(e.candidates.size());
    if (n > 0) {
      e.nListIndex = Wrap(e.nListIndex, 0, n - 1, k.forward);
      WriteSource(k, e.candidates[static_cast<std::size_t>(e.nListIndex)]);
    }
  } else {
    // An operand kind the model has none of (X, Y without expansions) is passed by.
    e.nSourceKind = StepKindRing(e.nSourceKind, static_cast<int>(kSourceTexts.size()), k.forward, [&k](int kind) {
      return kind >= kOperandKinds || k.p.ModelOperandCount(0, kind) != 0;
    });
    e.nSourceNumber = 1;
    WriteSource(k, kSourceTexts[static_cast<std::size_t>(e.nSourceKind)]);
  }
  k.Save();
  return true;
}

/// The operand's number within the model's count of its kind: its letter and two hexadecimal digits.
bool SourceNumber(FbdKeyPress& k) {
  FbdLinkEdit& e = k.keypad.Keys().m_link;
  const int n = k.p.ModelOperandCount(0, e.nSourceKind);
  if (n < 1) return true;
  k.PutBack();
  const int cursor = k.Cursor();
  e.nSourceNumber = Wrap(e.nSourceNumber, 1, n, k.forward);
  WriteSource(k, std::string(1, kSourceTexts[static_cast<std::size_t>(e.nSourceKind)][0]) + FormatHex2(e.nSourceNumber));
  k.MoveTo(cursor);
  k.Save();
  return true;
}

/// A fast counter's fast input: 1 and 2 switch while fewer than two fast counters are placed.
bool HighSpeedInput(FbdKeyPress& k) {
  FbdLinkEdit& e = k.keypad.Keys().m_link;
  if (k.p.m_nHighSpeedCounters >= 2) return true;
  k.PutBack();
  e.nSourceKind = 0;
  e.nSourceNumber = e.nSourceNumber == 1 ? 2 : 1;
  WriteSource(k, "I" + FormatHex2(e.nSourceNumber));
  k.MoveTo(kNumberColumn);
  k.Save();
  return true;
}

// --- the table ------------------------------------------------------------------------------

constexpr FbdCellSet kOutputName = Cells({FbdKeySteps::kOutputNameCell, kSixteensCell, kOnesCell});
/// An input line's field: column 0, or 1 where a short name starts.
constexpr FbdCellSet kInputFieldCells = Cells({0, 1, 16, 17, 32, 33, 48, 49});

const std::array kProgrammingRows{
    Row{.when = &ProgrammingSelHeld, .then = &FbdKeySteps::Nothing},
    Row{.item = 0, .then = &FbdKeySteps::MenuList},
    Row{.item = 1, .screen = 0, .from = kOutputName, .when = &FbdShowsOutputLevel, .then = &FbdKeySteps::OutputBlockName},
    Row{.item = 1, .screen = 0, .from = kInputFieldCells, .when = &FbdShowsOutputLevel, .then = &OutputInputRow},
    Row{.item = 1, .screen = 0, .when = &AnyFunctionBlock, .then = &FunctionInputRow},
    Row{.item = 1, .screen = 1, .from = Cells({kTypeCell}), .when = &AnyFunctionBlock, .then = &ChangeBlock},
    Row{.item = 1, .screen = 1, .when = &SourceListField, .then = &SourceList},
    Row{.item = 1, .screen = 2, .from = Cells({kTypeCell}), .when = &AnyFunctionBlock, .then = &ChangeBlock},
    Row{.item = 1, .screen = 2, .when = &HighSpeedInputCell, .then = &HighSpeedInput},
    Row{.item = 1, .screen = 2, .when = &SourceField, .then = &SourceOperand},
    Row{.item = 1, .screen = 2, .when = &SourceNumberCell, .then = &SourceNumber},
};

}  // namespace

namespace FbdKeyRows {
std::span<const FbdKeyRow> Programming() noexcept { return kProgrammingRows; }
}  // namespace FbdKeyRows

namespace FbdKeySteps {

bool ProgrammingKeys(FbdKeyPress& k) { return RunFirstRowOrRepaint(FbdKeyRows::Programming(), k); }

bool MenuList(FbdKeyPress& k) {
  CFBDProgram& p = k.p;
  // Up rebuilds the list before the move, Down after it.
  if (k.forward) k.panel.BuildMainMenuScreen(p);
  const int last = FbdMenuLastLine(p.m_bShowRunValues != 0);
  p.m_nCursorCell = PanelCellRules::StepMenuPointer(p.m_nCursorCell, last, k.forward, k.panel.m_nMenuTopLine);
  if (!k.forward) k.panel.BuildMainMenuScreen(p);
  return true;
}

int StepOutputNumber(int number, int n, bool onesDigit, bool up) noexcept {
  n = std::max(n, 1);
  number = std::clamp(number, 1, std::max(n, 1));
  const int low = n % 16;
  if (onesDigit) {
    if (number > 15) {
      // Above 15 only the low digit turns, inside the sixteens.
      const int digit = number % 16;
      const int top = number / 16 == n / 16 ? low : 15;
      number = number / 16 * 16 + (up ? (digit >= top ? 0 : digit + 1) : (digit <= 0 ? top : digit - 1));
    } else {
      const int last = std::min(n, 15);
      number = up ? (number >= last ? 1 : number + 1) : (number <= 1 ? last : number - 1);
    }
  } else if (up) {
    number += 16;
    if (number > n) number %= 16;
  } else {
    number -= 16;
    if (number < 1) number = n / 16 * 16 + (number + 16) % 16;
  }
  // A block name is never formed from a number outside 1..n.
  return number < 1 || number > n ? 1 : number;
}

bool HasKindOrMode(const CItemBase& block) noexcept {
  return TimerToComparatorType(block.m_nType) ||
         std::find(kLogicRing.begin(), kLogicRing.end(), block.m_nType) != kLogicRing.end();
}

bool OutputBlockName(FbdKeyPress& k) {
  CFBDProgram& p = k.p;
  k.PutBack();
  int& kind = k.keypad.m_nLinkOutputKind;
  kind = KindOfShownBlock(k.Block(), kind);
  const LcdBuffer& lcd = k.lcd();
  int number = 16 * PanelCellRules::GlyphHexValue(lcd.Get(kSixteensCell)) + PanelCellRules::GlyphHexValue(lcd.Get(kOnesCell));
  const int cursor = k.Cursor();
  if (cursor == kOutputNameCell) {
    kind = StepKind(p, kind, k.forward);
    number = 1;
  } else {
    number = StepOutputNumber(number, OutputCount(p, kind), cursor == kOnesCell, k.forward);
  }
  CItemBase* block = p.FindOrCreateBlock(CFBDProgram::OutputKindToType(kind), CFBDProgram::BlockNameFor(kind, number));
  if (block != nullptr) {
    p.m_pPanelBlock = block;
    if (block != p.m_pPanelEditBlock.get()) p.m_pPanelEditBlock = block->Clone();
    k.panel.RenderBlockLinkScreen(p, *block);
  }
  k.Save();
  return true;
}

}  // namespace FbdKeySteps

}  // namespace qm

// An HMI/Text page of a ladder program on the simulated relay's main screen,
// with the values the simulator or the monitor keeps.
#include "LadderHmiScreen.h"

#include <core/hmi/HmiValueGlyphs.h>
#include <core/hmi/LadderHmiCells.h>
#include <core/hmi/LadderHmiPage.h>
#include <core/hmi/RenderHmiPages.h>
#include <core/model/CLADProgram.h>
#include <core/panel/LcdBuffer.h>
#include <core/panel/LcdMainScreen.h>
#include <core/panel/PanelGlyphs.h>
#include <core/panel/PanelProgramInputs.h>
#include <core/sim/LadOperandValues.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace qm {
namespace {

constexpr int kThreeValueMode = 8;
constexpr int kArrowUp = 496;
constexpr int kArrowDown = 497;
/// The phone row's caption while the relay runs.
constexpr std::string_view kPhoneCaption = "PHONE";

using Cells = std::array<int, HmiPage::kCells>;
using Live = std::array<int, 6>;
using Glyphs = std::array<int, kLadderValueGlyphs>;
/// Live glyphs before a formatter fills four or six of them.
constexpr Live kBlankLive = {279, 279, 279, 279, 279, 279};

long long Trunc(double value) noexcept {
  // Converting a NaN, an infinity or a double outside the integer's range is undefined in C++, so
  // the first two become 0 and the rest is clamped before the cast. The cast drops the fraction
  // toward zero: -2.7 becomes -2.
  if (!std::isfinite(value)) return 0;
  return static_cast<long long>(std::clamp(value, -1e12, 1e12));
}

/// The value of a live kind before its digits are taken.
long long LiveValue(int kind, double value) noexcept {
  switch (kind) {
    case 7:
    // The added 0.1 lifts a value that floating point left just under a whole number: 4.9999 gives
    // 5, where plain truncation would give 4.
    case 10: return Trunc(value + 0.1);
    // Scaled to hundredths, to match a pattern with two decimals: 2.5 becomes 250.
    case 28: return Trunc(value * 100 + 0.1);
    // The sign is dropped here; AnalogField looks at the original number and draws the minus
    // itself.
    case 27: return std::llabs(Trunc(value));
    case 8:
    case 29:
    case 30:
    case 31: return Trunc(value);
    default: return 0;
  }
}

/// count digits of v from out[first], bounded to what they hold.
void PutLiveDigits(std::span<int, 6> out, int first, int count, long long v) noexcept {
  // The limit is ten to the power of count. Four digits hold at most 9999, so 12345 shows as 9999
  // rather than losing its leading digit, and a negative value shows as 0. Digits are then taken
  // from the right, which gives leading zeros.
  long long top = 1;
  for (int k = 0; k < count; ++k) top *= 10;
  v = std::clamp(v, 0LL, top - 1);
  for (int k = first + count - 1; k >= first; --k) {
    out[static_cast<std::size_t>(k)] = PanelGlyph::kDigit0 + static_cast<int>(v % 10);
    v /= 10;
  }
}

/// The state array of a bit operand the page names; n from 1.
int OperandOn(CLADProgram& p, char letter, int number) noexcept {
  return LadOperandValues(p).GetOperandState(letter, number - 1);
}

/**
 * @brief One composition of a page into the LCD's first 64 cells: drawn into
 *        a copy whose items each write only their own cells, then put back.
 */
class LcdHmiPage final {
public:
  // The run and edit flags are read once, so one composition works on one consistent state.
  // Members are initialised in the order they are declared, so m_editing must stay declared before
  // m_editRow, which is computed from it. The clock is held by reference and must outlive this
  // object. An edit row of -1 matches no row.
  LcdHmiPage(const LcdHmiTarget& target, CLADProgram& program, const LocalDateTime& clockNow, int page) noexcept
      : m_lcd(target.lcd),
        m_p(program),
        m_grid(target.grid),
        m_editDigits(target.editDigits),
        m_fieldCells(target.fieldCells),
        m_clock(clockNow),
        m_page(page),
        m_bytes(LadderHmiPageOf(program, page)),
        m_online(PanelRunning(program)),
        m_running(program.m_nPanelRunState != 0),
        m_editing(program.m_bHmiFieldEdit != 0),
        m_editRow(m_editing ? program.m_nCursorCell / HmiPage::kLineCells : -1) {}

  void Render() {
    // Starting from the cells already shown matters during an edit: whatever an item declines to
    // draw keeps its present glyphs, including the digits being typed. Outside an edit the page is
    // composed from blank, and the caller's edit digits and field flags are reset with it.
    for (int k = 0; k < HmiPage::kCells; ++k) m_cells[static_cast<std::size_t>(k)] = m_lcd.Get(k);
    if (!m_editing) {
      m_cells.fill(PanelGlyph::kBlank);
      std::fill(m_editDigits.begin(), m_editDigits.end(), 0);
      std::fill(m_fieldCells.begin(), m_fieldCells.end(), 0);
    }
    // The hook must outlive the walker, whose callback refers to it. The extent settled there
    // decides both how far the walk advances and how many cells an item may write.
    const HmiPageWalker::WidthHook ladder = LadderHmiWidthHook(m_p);
    HmiPageWalker walker(m_bytes, kLadderHmiPage, [&](const HmiPageItem& item) { return Extent(item, ladder); });
    while (const auto item = walker.Next()) Draw(*item);
    // All cells go back at once, which also replaces anything a helper drew into the buffer
    // meanwhile. Field flags are only set here, so during an edit the flags of earlier renderings
    // stay.
    for (int k = 0; k < HmiPage::kCells; ++k) {
      const auto at = static_cast<std::size_t>(k);
      m_lcd.Set(k, m_cells[at]);
      if (m_marks[at] != 0) m_fieldCells[at] = 1;
    }
  }

private:
  /// The panel's own exceptions to the ladder extents: a timer field of a
  /// timer in mode 0 and a preset field on the edited row are no fields.
  int Extent(const HmiPageItem& item, const HmiPageWalker::WidthHook& ladder) const {
    if (item.kind == HmiItemKind::ValueField && item.letter == 'T' && m_p.m_timerParams.Mode(item.number) == 0 &&
        LadderHmiNumberValid('T', item.number))
      return 1;
    // Width 1 keeps the walker from claiming the cells after the marker as a field, so no stored
    // preset is drawn over the digits under edit.
    if (item.kind == HmiItemKind::PresetField && item.cell / HmiPage::kLineCells == m_editRow) return 1;
    return ladder(item);
  }

  HmiCellWriter Writer(const HmiPageItem& item) noexcept { return {m_cells, m_marks, item.cell, item.width}; }

  // Dispatches by kind of item. Phone lines, row items and fields depend on the run or edit state
  // and are handled here; the rest goes to the plain item routine.
  void Draw(const HmiPageItem& item) {
    switch (item.kind) {
      case HmiItemKind::PhoneLine: PhoneRow(item); break;
      case HmiItemKind::LineItem: RowItem(item); break;
      case HmiItemKind::ValueField:
      case HmiItemKind::PresetField:
        // A field the panel takes as none (width 1) is not drawn; its bytes
        // after the marker are characters.
        if (item.fullWidth == 1) break;
        item.kind == HmiItemKind::ValueField ? ValueField(item) : PresetField(item);
        break;
      default: DrawHmiPlainItem(m_p, m_cells, item); break;
    }
  }

  void PhoneRow(const HmiPageItem& item) {
    HmiCellWriter w = Writer(item);
    if (m_running) {
      w.Text(0, kPhoneCaption);
      return;
    }
    // While stopped the row shows the page's own characters. The loop starts at 1, so the first
    // cell of the row is not written.
    for (int k = 1; k < item.width; ++k) w.Put(k, GetCharGlyph(m_p, m_bytes.At(item.cell + k)));
  }

  // --- row items ---------------------------------------------------------------------

  void RowItem(const HmiPageItem& item) {
    const char letter = static_cast<char>(item.letter);
    const int row = item.cell / HmiPage::kLineCells;
    HmiCellWriter w = Writer(item);
    const bool valid = LadderHmiNumberValid(letter, item.number);
    // Clock rows leave before the common label is drawn, because they can span several lines and
    // have their own test for being edited.
    if (letter == 'R') return ClockRow(w, item, row, valid);
    if (std::string_view("ACDGIMNOTWXZ").find(letter) == std::string_view::npos) return;
    w.Label(LadderHmiName(letter), item.number);
    if (letter == 'W') {
      w.Put(13, PanelGlyph::kDegree);
      w.Char(14, 'C');
    }
    if (letter == 'G') w.Text(10, LadderHmiText::kVolt);
    if (letter == 'O' && valid) w.Text(11, AqMilliAmpere(item.number) ? LadderHmiText::kMilliAmpere : "V ");
    // The order matters: label and unit are redrawn even on the row under edit, but the value is
    // left as it stands in the copied cells. The number check comes next, since the value routines
    // below index their tables with number - 1.
    if (row == m_editRow) return;
    const bool current = item.code == HmiCode::kCurrentLine;
    if (!valid) return Hidden(w, letter);
    switch (letter) {
      case 'A': AnalogRow(w, item.number); break;
      case 'I': case 'M': case 'N': case 'X': case 'Z': OperandRow(w, letter, item.number, 5, 5); break;
      case 'T': TimerValue(w, 5, item.number, current, true); break;
      case 'C': current ? CounterCurrent(w, item) : CounterPreset(w, 5, item, true); break;
      case 'G': CompareValue(w, 5, item, current, true); break;
      case 'W':
        if (current) TemperatureValue(w, 6, item.number);
        break;
      case 'O': OutputValue(w, 6, item.number, current); break;
      case 'D': RegisterValue(w, 6, item, current, true); break;
      default: break;
    }
  }

  /// An element outside its table: placeholders where its value would be.
  void Hidden(HmiCellWriter& w, char letter) noexcept {
    // These columns match the ones RowItem passes for valid elements, so placeholders and values
    // line up.
    const int at = letter == 'D' || letter == 'O' || letter == 'W' ? 6 : 5;
    w.Text(at, letter == 'I' || letter == 'M' || letter == 'N' || letter == 'X' || letter == 'Z' ? "###" : "####");
  }

  void AnalogRow(HmiCellWriter& w, int n) noexcept {
    Live g = kBlankLive;
    // The value counts as a current one, so it turns into hidden glyphs when the panel is not
    // online. In the pattern a digit names the glyph index to draw and other characters stand for
    // themselves: 2.5 gives glyphs 0250 and the text 02.50V.
    FormatLiveValueGlyphs(m_online, 28, n, 1, g, m_p.m_afSimAnalog[static_cast<std::size_t>(n - 1)]);
    w.Out(5, "01.23V", g);
  }

  /// ON/OFF of a bit operand, or placeholders while stopped; a marker is a
  /// field the value keys may switch.
  void OperandRow(HmiCellWriter& w, char letter, int n, int at, int markAt) {
    const bool settable = letter == 'M' || letter == 'N';
    // During an edit the earlier text and field flag both stay. While stopped no mark is set, so
    // the placeholder is not a field.
    if (m_editing) return;
    if (!m_running) {
      w.Text(at, "###");
      return;
    }
    w.Text(at, OperandOn(m_p, letter, n) != 0 ? "ON " : "OFF");
    if (settable) w.Mark(markAt);
  }

  // The time base is the low four bits of the record's second byte.
  int TimeBase(int n) const noexcept { return m_p.m_timerParams.Record(n)[1] & 15; }

  /// A timer's preset (or its current value) in the cells of its time base;
  /// a row adds its unit.
  void TimerValue(HmiCellWriter& w, int at, int n, bool current, bool row) {
    // A stopped relay shows the preset from the parameters, which may be an operand's name;
    // otherwise the run state supplies element 0 as the current value and element 1 as the preset.
    // The base only moves the decimal point: the digits 1234 read 12.34 in base 1, 123.4 in base 2
    // and 1234 in the others.
    const int base = TimeBase(n);
    const auto& run = m_p.m_runState.aTimers[static_cast<std::size_t>(n - 1)];
    if (!current && !m_running) {
      const Glyphs g = Parameter('T', n, 1);
      PutLadderPattern(w, at, TimerValuePattern(base, IsConstantGlyph(g[0])), g);
    } else {
      Live g = kBlankLive;
      FormatLiveValueGlyphs(m_online, 7, base, current ? 1 : 0, g, current ? run[0] : run[1]);
      w.Out(at, base == 1 ? "01.23" : base == 2 ? "012.3" : "0123", g);
    }
    if (row) w.Text(at + 5, TimerUnit(base));
  }

  /// A counter's set value: its three-value preset by item in mode 8.
  void CounterPreset(HmiCellWriter& w, int at, const HmiPageItem& item, bool row) {
    const int n = item.number;
    const bool three = LadderCounterMode(m_p, n) == kThreeValueMode;
    const auto& run = m_p.m_runState.aCounters[static_cast<std::size_t>(n - 1)];
    // An ordinary counter keeps its set value in element 1. In the three-value mode items 1, 2 and
    // 3 come from elements 2, 4 and 5, and another item number reads as 0.
    const int live = !three ? run[1] : item.item == 1 ? run[2] : item.item == 2 ? run[4] : item.item == 3 ? run[5] : 0;
    const Glyphs g = Parameter('C', n, item.item);
    // A preset that refers to another operand is a name, so while stopped it takes four cells
    // without a decimal point. Once running, the live number is shown instead.
    if (!m_running && !IsConstantGlyph(g[0])) {
      PutLadderPattern(w, at, "0123", g);
    } else if (three && item.item == 1) {
      // The sub-kind 8 asks the formatter for four digits instead of a counter's usual six. With
      // six, the pattern 01.23 would pick up the leading zeros: 250 would read 00.02 instead of
      // 02.50.
      PutValue(w, at, "01.23", g, 8, 8, live);
    } else {
      PutValue(w, at, "012345", g, 8, item.item, live);
    }
    if (!row || !three) return;
    if (item.item == 1) w.Text(at + 5, LadderHmiText::kSeconds);
    if (item.item == 2 || item.item == 3) w.Put(at + 7, item.item == 2 ? kArrowUp : kArrowDown);
  }

  void CounterCurrent(HmiCellWriter& w, const HmiPageItem& item) {
    const int n = item.number;
    // In the three-value mode the row reports the counter's on or off state in place of a count,
    // with placeholders when the panel is neither online nor running.
    if (LadderCounterMode(m_p, n) == kThreeValueMode) {
      if (!m_online && !m_running) w.Text(5, "###");
      else w.Text(5, OperandOn(m_p, 'C', n) != 0 ? LadderHmiText::kOn : LadderHmiText::kOff);
      return;
    }
    Live g = kBlankLive;
    FormatLiveValueGlyphs(m_online, 8, item.item, 1, g, m_p.m_runState.aCounters[static_cast<std::size_t>(n - 1)][0]);
    w.Out(5, "012345", g);
  }

  void CompareValue(HmiCellWriter& w, int at, const HmiPageItem& item, bool current, bool row) {
    const int n = item.number;
    const int mode = m_p.m_compareParams.Mode(n);
    const bool two = mode >= 1 && mode <= 3;
    if (!two && item.item != 1 && item.item != 2) return;
    // Modes 1 to 3 compare two values, and the item number picks one directly. The other modes
    // accept items 1 and 2 only, and item 2 then means the third stored value: in mode 4 it reads
    // index 2 of the comparator's run state.
    const int value = two ? item.item : item.item == 2 ? 3 : 1;
    if (row && two && (item.item == 1 || item.item == 2)) w.Char(at + 7, item.item == 1 ? 'x' : 'y');
    if (value < 1 || value > 3) return;
    const Glyphs g = Parameter('G', n, item.item);
    // While stopped even a current-value row shows the parameter, unlike the timer and counter
    // rows.
    if (!m_running) {
      PutLadderPattern(w, at, IsConstantGlyph(g[0]) ? "01.23" : "0123", g);
      return;
    }
    Live live = kBlankLive;
    FormatLiveValueGlyphs(m_online, 10, 0, current ? 1 : 0, live,
                          m_p.m_runState.aComparators[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(value - 1)]);
    w.Out(at, "01.23", live);
  }

  void TemperatureValue(HmiCellWriter& w, int at, int n) {
    Live g = kBlankLive;
    // Kind 29 yields a sign cell and five digits, and the pattern puts the point before the last
    // one: -125 gives -00125 and reads -0012.5.
    FormatLiveValueGlyphs(m_online, 29, 1, 1, g, m_p.m_runState.aAT[static_cast<std::size_t>(n - 1)][0]);
    w.Out(at, "01234.5", g);
  }

  bool AqMilliAmpere(int n) const noexcept {
    const int mode = LadderAqOutputMode(m_p, n);
    return mode == 2 || mode == 4;
  }

  void OutputValue(HmiCellWriter& w, int at, int n, bool current) {
    if (!current && !m_running) {
      const Glyphs g = Parameter('O', n, 1);
      // Both leading glyphs must lie below the letters for the preset to count as a number with a
      // decimal point; otherwise it is laid out as a name.
      const bool constant = g[0] < PanelGlyph::kLetterA && g[1] < PanelGlyph::kLetterA;
      PutLadderPattern(w, at, constant ? "01.23" : "0123", g);
      return;
    }
    // The stored value is scaled to hundredths of the shown unit: 5 becomes 500 and reads 05.00 in
    // volts, or 2000 and reads 20.00 in milliamperes. Rounding comes first because the formatter
    // merely truncates this kind.
    const double v = std::round(static_cast<double>(m_p.m_runState.afAq[static_cast<std::size_t>(n - 1)]) *
                                (AqMilliAmpere(n) ? 400 : 100));
    Live g = kBlankLive;
    FormatLiveValueGlyphs(m_online, 30, 1, current ? 1 : 0, g, v);
    w.Out(at, "01.23", g);
  }

  void RegisterValue(HmiCellWriter& w, int at, const HmiPageItem& item, bool current, bool row) {
    const auto& values = m_p.m_dataRegisterValues[static_cast<std::size_t>(item.number - 1)];
    // Element 0 of the register holds the current value, element 1 the set value.
    if (current) {
      Live g = kBlankLive;
      FormatLiveValueGlyphs(m_online, 31, item.item, 1, g, values[0]);
      w.Out(at, "012345", g);
      return;
    }
    const Glyphs g = Parameter('D', item.number, item.item);
    // The second glyph is tested here, not the first as for the other elements; in live register
    // values the first cell holds the sign.
    if (!m_running && !IsConstantGlyph(g[1])) {
      // A row shows a register's reference to the right of the value cells.
      PutLadderPattern(w, row ? at + 3 : at, "0123", g);
      return;
    }
    PutValue(w, at, "012345", g, 31, item.item, values[1]);
  }

  /// The parameter glyphs while stopped, else the live set value's.
  void PutValue(HmiCellWriter& w, int at, std::string_view pattern, const Glyphs& g, int kind, int sub, int live) {
    if (!m_running) {
      PutLadderPattern(w, at, pattern, g);
      return;
    }
    Live l = kBlankLive;
    // Passing 0 for current keeps a set value visible even when the panel is not online.
    FormatLiveValueGlyphs(m_online, kind, sub, 0, l, live);
    w.Out(at, pattern, l);
  }

  void ClockRow(HmiCellWriter& w, const HmiPageItem& item, int row, bool valid) {
    const bool first = item.item == 1;
    const int rows = item.width / HmiPage::kLineCells;
    // A first item counts as edited when the cursor is on one of the lines it spans: two lines
    // from row 1 cover rows 1 and 2. Other items are skipped for an edit on any of the first three
    // rows. The whole item is then left alone, its label included.
    const bool edited = m_editRow >= 0 && (first ? m_editRow >= row && m_editRow < row + std::max(rows, 1) : m_editRow <= 2);
    if (edited) return;
    if (first) w.Label("R", item.number);
    if (!valid) return;
    if (item.code == HmiCode::kParameterLine) {
      // Drawn in the grid (from blank: the grid keeps earlier renderings) and copied.
      const std::span<int, HmiPage::kCells> grid = m_grid.Page(m_page - 1);
      const auto first = grid.begin() + item.cell;
      std::fill(first, first + item.width, PanelGlyph::kBlank);
      // The renderer writes to the grid at the same cell offsets as the screen, with pages counted
      // from 0, so the finished stretch can be copied across unchanged.
      RenderHmiPageGlyphs(m_p, m_grid, 'R', item.number, item.item, item.cell, m_page - 1);
      std::copy(first, first + item.width, m_cells.begin() + item.cell);
      return;
    }
    const int mode = m_p.m_rtcParams.Mode(item.number);
    if (!m_running) {
      // The placeholders have the shape of what follows once running: a date in mode 3, otherwise
      // weekday and time.
      w.Text(5, mode == 3 ? "##.##.##" : "## ##:##");
    } else if (mode == 3) {
      w.Two(5, m_clock.year);
      w.Char(7, '.');
      w.Two(8, m_clock.month);
      w.Char(10, '.');
      w.Two(11, m_clock.day);
    } else {
      // The weekday writer draws into the buffer; its cells come into this
      // row's copy before the time overwrites what it reaches.
      WriteWeekdayGlyphs(m_lcd, m_p.m_nLcdLanguage, m_clock.weekday, item.cell + 5, item.cell + 6);
      // Four cells are taken over, then the blank at 7 and the hour at 8 cover the last two, so
      // only cells 5 and 6 keep weekday glyphs.
      for (int k = 5; k <= 8; ++k) w.Put(k, m_lcd.Get(item.cell + k));
      w.Char(7, ' ');
      w.Two(8, m_clock.hour);
      w.Char(10, ':');
      w.Two(11, m_clock.minute);
    }
  }

  // --- fields ------------------------------------------------------------------------

  void ValueField(const HmiPageItem& item) {
    const char letter = static_cast<char>(item.letter);
    HmiCellWriter w = Writer(item);
    const bool valid = LadderHmiNumberValid(letter, item.number);
    const bool operand = letter == 'I' || letter == 'M' || letter == 'N' || letter == 'X' || letter == 'Z';
    // A stopped relay or an invalid number shows the field's name instead of a value. This check
    // must precede the index below, which would wrap around for number 0.
    if (!m_running || !valid) {
      PutFieldName(w, letter, item.number, operand ? 4 : item.width);
      return;
    }
    const auto n = static_cast<std::size_t>(item.number - 1);
    Live g = kBlankLive;
    switch (letter) {
      // Fields pass their values as current ones, so without a connection they appear as hidden
      // glyphs. The counter passes sub-kind 1 and therefore gets six digits in the three-value
      // mode too.
      case 'A': return AnalogField(w, item.number);
      case 'C': FormatLiveValueGlyphs(m_online, 8, 1, 1, g, m_p.m_runState.aCounters[n][0]); w.Out(0, "012345", g); break;
      case 'D': FormatLiveValueGlyphs(m_online, 31, 1, 1, g, m_p.m_dataRegisterValues[n][0]); w.Out(0, "012345", g); break;
      case 'O': OutputValue(w, 0, item.number, true); break;
      case 'T': TimerValue(w, 0, item.number, true, false); break;
      case 'W': TemperatureValue(w, 0, item.number); break;
      default:
        if (!operand) break;
        // A marker being edited keeps its copied text and its earlier field flag.
        if ((letter == 'M' || letter == 'N') && m_editing) break;
        w.Text(0, OperandOn(m_p, letter, item.number) != 0 ? "ON " : "OFF");
        if (letter == 'M' || letter == 'N') w.Mark(0);
        break;
    }
  }

  /// A scaled analog value in the widest form its hundredths fit.
  void AnalogField(HmiCellWriter& w, int n) {
    const int scaled = m_p.m_runState.anV[static_cast<std::size_t>(n - 1)];
    Live g = kBlankLive;
    // All six digits are produced and the pattern picks the useful ones: 1234 reads 12.34, 12345
    // reads 123.4 with the last digit dropped, and 100000 reads 1000 with a trailing blank.
    FormatLiveValueGlyphs(m_online, 27, n, 1, g, scaled);
    if (!m_online) w.Out(0, "01234", g);
    else if (scaled < 0) w.Out(0, "-23.45", g);
    else if (scaled / 100 >= 1000) w.Out(0, "0123 ", g);
    else if (scaled / 100 >= 100) w.Out(0, "123.4", g);
    else w.Out(0, "23.45", g);
  }

  void PresetField(const HmiPageItem& item) {
    const char letter = static_cast<char>(item.letter);
    HmiCellWriter w = Writer(item);
    if (!LadderHmiNumberValid(letter, item.number)) {
      for (int k = 0; k < item.width; ++k) w.Char(k, '#');
      return;
    }
    // The same routines serve the rows; here they start at the field's own cell and leave out the
    // unit, arrow or letter a row adds.
    switch (letter) {
      case 'T': TimerValue(w, 0, item.number, false, false); break;
      case 'C': CounterPreset(w, 0, item, false); break;
      case 'G': CompareValue(w, 0, item, false, false); break;
      case 'D': RegisterValue(w, 0, item, false, false); break;
      // The relay draws an output's preset from the cell after the marker,
      // whose own cell stays blank.
      case 'O': OutputValue(w, 1, item.number, false); break;
      default: break;
    }
  }

  Glyphs Parameter(char letter, int n, int item) const {
    Glyphs g;
    // The formatter's result is ignored, so glyphs it does not write must already be blank.
    g.fill(PanelGlyph::kBlank);
    (void)FormatBlockValueGlyphs(m_p, letter, n, item, g);
    return g;
  }

  LcdBuffer& m_lcd;
  CLADProgram& m_p;
  HmiGlyphGrid& m_grid;
  std::span<int, 64> m_editDigits;
  std::span<int, 64> m_fieldCells;
  const LocalDateTime& m_clock;
  int m_page;
  HmiPage m_bytes;
  // The two flags answer different questions: m_online decides whether current values are visible,
  // m_running whether set values come from the run state or from the parameters.
  bool m_online;
  bool m_running;
  bool m_editing;
  int m_editRow;
  // The working copy of the page, with a parallel array marking the cells where a field begins
  // that the value keys may act on.
  Cells m_cells{};
  Cells m_marks{};
};

}  // namespace

void FormatLiveValueGlyphs(bool online, int kind, int sub, int current, std::span<int, 6> out, double value) noexcept {
  const long long v = LiveValue(kind, value);
  // The kind fixes the layout: six digits for counters and scaled analog values, a sign and five
  // digits for kinds 29 and 31 (-42 gives -00042), four digits for the rest. The four-digit form
  // leaves the last two glyphs untouched, so callers fill the array beforehand.
  if ((kind == 8 && sub != 8) || kind == 27) {
    PutLiveDigits(out, 0, 6, v);
  } else if (kind == 29 || kind == 31) {
    out[0] = v < 0 ? PanelGlyph::kMinus : PanelGlyph::kBlank;
    PutLiveDigits(out, 1, 5, v < 0 ? -v : v);
  } else {
    PutLiveDigits(out, 0, 4, v);
  }
  // This runs last so that it replaces the digits already written. Only a current value is hidden;
  // set values stay readable.
  if (current == 1 && !online) std::fill(out.begin(), out.end(), kHiddenGlyph);
}

void RenderLcdHmiScreen(const LcdHmiTarget& target, CLADProgram& program, const LocalDateTime& clockNow, int page) {
  // Pages count from 1. A number outside the range leaves the screen and the edit state as they
  // were.
  if (page < 1 || page > HmiPage::kPageCount) return;
  LcdHmiPage(target, program, clockNow, page).Render();
}

}  // namespace qm

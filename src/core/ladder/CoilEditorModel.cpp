/*
 * Builds the tab strip for a program, keeps one page model per element type and checks an edit
 * against the ladder grid before it reaches the program. Open copies the program's tables into
 * m_Tables and shows the starting page; a later tab change reloads the chosen page from those
 * copies through ShowPage. Ok takes the number from the shown page, then runs the double-use,
 * held-number and type checks in that order, and WriteBack runs only after they pass. A read-only
 * OK skips all of this and writes just the symbol note.
 */
#include "CoilEditorModel.h"

#include "ElementLetters.h"
#include "HmiPageModel.h"
#include "LadderElementEditor.h"
#include <core/ui/OperandLetters.h>

#include <core/model/CLADProgram.h>
#include <core/model/Digits.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadOperandNotes.h>
#include <core/model/MessageText.h>
#include <core/platform/StringTable.h>

#include <algorithm>
#include <array>
#include <utility>

namespace qm {

namespace {

namespace Text {
constexpr int UsedTwice = 61523;
constexpr int ErrorCaption = 61524;
constexpr int DoubleCoil = 61663;
constexpr int HighSpeedInputUsed = 61690;
constexpr int HighSpeedResetConflict = 61717;
}  // namespace Text

// Bits of the model code, tested separately in TabStrip: a code of 0x24 has both set and shows the
// P tab as well as the L and MU tabs.
constexpr int kModelHasPwm = 0x04;
constexpr int kModelHasLink = 0x20;
// Modes 7 to 9 must stay contiguous, because IsHighSpeedMode tests them as a range.
constexpr int kFirstHighSpeedMode = 7;
constexpr int kCompareHighSpeedMode = 8;
constexpr int kPairedHighSpeedMode = 9;
constexpr std::string_view kEditionWithValueBlocks = "YRE";

/// Types whose coils may be used on several lines.
bool MayRepeat(int type) noexcept {
  // The blank coil is listed so that CheckDoubleUse lets it through without searching the grid.
  switch (type) {
    case ElemType::Q: case ElemType::Y: case ElemType::K: case ElemType::M: case ElemType::N:
    case ElemType::EmptyCoil:
      return true;
    default:
      return false;
  }
}

// Tells whether both leading bytes of a coil cell name the element. In the other cells the first
// byte is the prefix and only the second is the letter.
bool IsTwoLetterCell(std::uint8_t c0, std::uint8_t c1) noexcept {
  static constexpr std::array<std::string_view, 10> kTwoLetters = {"AS", "DR", "MD", "PI", "MX",
                                                                   "AR", "MU", "CV", "MV", "LG"};
  // The pair has no terminating zero, so the string_view below must be given its length of 2.
  const char pair[2] = {static_cast<char>(c0), static_cast<char>(c1)};
  return std::find(kTwoLetters.begin(), kTwoLetters.end(), std::string_view(pair, 2)) != kTwoLetters.end();
}

EditRefusal Refusal(std::string text, bool focusNumber) {
  return {std::move(text), LoadString(Text::ErrorCaption), focusNumber};
}

/// "%s\nused more than once!" for a letter and a number.
EditRefusal UsedTwice(char letter, int number, bool focusNumber) {
  return Refusal(FormatMessageText(LoadString(Text::UsedTwice), {std::string(1, letter) + HexNumberText(number)}),
                 focusNumber);
}

bool IsHighSpeedMode(int mode) noexcept { return mode >= kFirstHighSpeedMode && mode <= kPairedHighSpeedMode; }

}  // namespace

// Only a reference to the program is kept, so the program must outlive the editor.
CoilEditorModel::CoilEditorModel(CLADProgram& program, std::string edition)
    : m_program(program), m_strEdition(std::move(edition)) {}

CoilEditorModel::~CoilEditorModel() = default;

std::vector<int> CoilEditorModel::TabStrip(int generation, int modelCode, std::string_view edition) {
  // Zero and negative generations both count as current, but the N tab asks for exactly 0 or 1. A
  // generation of -1 therefore gets K, F and LG but no N, while generation 1 gets N without those
  // three.
  const bool current = generation <= 0;
  const bool link = (modelCode & kModelHasLink) != 0;
  struct Tab {
    int type;
    bool shown;
  };
  // The row order is the tab order that SelectTab and CurrentTab count in. The blank coil has to
  // remain the last row and be shown in every case, because Open inserts an extra tab at end() -
  // 1.
  const Tab tabs[] = {
      {ElemType::Q, true},
      {ElemType::Y, true},
      {ElemType::K, current},
      {ElemType::M, true},
      {ElemType::N, generation == 0 || generation == 1},
      {ElemType::T, true},
      {ElemType::C, true},
      {ElemType::R, true},
      {ElemType::G, true},
      {ElemType::F, current},
      {ElemType::H, true},
      {ElemType::P, (modelCode & kModelHasPwm) != 0},
      {ElemType::L, link},
      {ElemType::MU, current || link},
      {ElemType::AS, true},
      {ElemType::MD, true},
      {ElemType::PI, true},
      {ElemType::MX, true},
      {ElemType::AR, true},
      {ElemType::DR, true},
      {ElemType::S, true},
      {ElemType::LG, current},
      {ElemType::MV, current && edition == kEditionWithValueBlocks},
      {ElemType::CV, current && edition == kEditionWithValueBlocks},
      {ElemType::EmptyCoil, true},
  };
  std::vector<int> strip;
  for (const Tab& tab : tabs) {
    if (tab.shown) strip.push_back(tab.type);
  }
  return strip;
}

std::string_view CoilEditorModel::TabLabel(int type) noexcept {
  if (type == ElemType::EmptyCoil) return "' '";
  const InstructionPageInfo* page = FindInstructionPage(type);
  return page == nullptr ? std::string_view() : page->tab;
}

void CoilEditorModel::Open(const CoilEditRequest& request) {
  // The starting type and number let CheckDoubleUse recognise an unchanged element, which would
  // otherwise be refused because of its own cell in the grid.
  m_nOrigType = request.startType;
  m_chOrigLetter = request.startLetter;
  m_nOrigNumber = request.startNumber;
  m_nType = request.type;
  m_nPrefix = request.prefix;
  m_nNumber = request.number;
  m_nLine = request.line;
  m_bReadOnly = request.readOnly;
  m_tabs = TabStrip(m_program.m_nGeneration, m_program.m_nModelCode, m_strEdition);
  if (std::find(m_tabs.begin(), m_tabs.end(), m_nType) == m_tabs.end() && FindInstructionPage(m_nType) != nullptr) {
    m_tabs.insert(m_tabs.end() - 1, m_nType);
  }
  // Copies from an earlier Open are dropped here. The pages in m_pages survive, and ShowPage
  // refreshes each one before it is seen again.
  m_Tables.clear();
  for (const InstructionPageInfo& page : InstructionPageTable()) {
    // A type without a table yields an empty span and gets no entry in m_Tables.
    const std::span<const std::uint8_t> table = ProgramTableOf(std::as_const(m_program), page.type);
    if (!table.empty()) m_Tables[page.type].assign(table.begin(), table.end());
  }
  m_nOutputType = OutputTypeOfPrefix(m_nPrefix);
  // Numbers count from 1 and page indexes from 0, so number 5 shows index 4. This call comes last
  // because ShowPage reads both m_nType and m_Tables.
  ShowPage(m_nNumber - 1, m_nOutputType);
}

int CoilEditorModel::CurrentTab() const noexcept {
  const auto it = std::find(m_tabs.begin(), m_tabs.end(), m_nType);
  return it == m_tabs.end() ? -1 : static_cast<int>(it - m_tabs.begin());
}

void CoilEditorModel::SelectTab(int position) {
  if (position < 0 || position >= static_cast<int>(m_tabs.size())) return;
  m_nType = m_tabs[static_cast<std::size_t>(position)];
  const InstructionPageModel* page = Page(m_nType);
  // The coil pages start again as normal coils; the timer keeps its type.
  const bool coil = page != nullptr && page->Info().shape == PageShape::Coil;
  // ShowPage ignores a negative output type, so -1 leaves the page's own setting alone.
  ShowPage(0, coil ? 0 : -1);
}

// Pages are made on first request and owned by m_pages, so later calls return the same object with
// its state. A type without a page is not remembered, and each call for it tries again and returns
// null.
InstructionPageModel* CoilEditorModel::Page(int type) {
  auto it = m_pages.find(type);
  if (it == m_pages.end()) {
    std::unique_ptr<InstructionPageModel> page = MakeInstructionPage(type, m_program);
    if (page == nullptr) return nullptr;
    page->m_strEdition = m_strEdition;
    it = m_pages.emplace(type, std::move(page)).first;
  }
  return it->second.get();
}

// The modes go to two places because they are read at different times: WriteBack writes from the
// page's table, while a later ShowPage reloads the page from the copy in m_Tables.
void CoilEditorModel::TakeHmiEditorModes() {
  const std::span<const std::uint8_t> modes = ProgramTableOf(std::as_const(m_program), ElemType::H);
  const auto found = m_Tables.find(ElemType::H);
  if (found != m_Tables.end()) {
    std::vector<std::uint8_t>& copy = found->second;
    const auto size = static_cast<std::size_t>(FindInstructionPage(ElemType::H)->recordBytes);
    // Only byte 2 of each record is taken over, at 2, 2 + size, 2 + 2 * size and so on, so the
    // copy's other bytes stay as they were. The smaller of the two sizes bounds the loop, which
    // keeps the index inside both tables.
    for (std::size_t at = 2; at < std::min(copy.size(), modes.size()); at += size) copy[at] = modes[at];
  }
  if (auto* page = dynamic_cast<HmiPageModel*>(Page(ElemType::H))) page->TakeEditorModes(modes);
}

InstructionPageModel* CoilEditorModel::CurrentPage() noexcept { return Page(m_nType); }

void CoilEditorModel::ShowPage(int index, int outputType) {
  InstructionPageModel* page = Page(m_nType);
  // The blank coil has no page, so choosing it changes only m_nType.
  if (page == nullptr) return;
  if (outputType >= 0 && page->Info().outputType) page->m_nOutputType = outputType;
  // A page shown again starts from the program, its typed symbol too.
  page->DropTypedSymbol();
  // The table is loaded before ShowElement, so that the element is shown from the fresh records
  // and not from what was last edited on this page.
  if (page->HasTable()) page->LoadTable(m_Tables[m_nType]);
  page->ShowElement(index);
}

int CoilEditorModel::LineCapacity() const noexcept { return m_program.m_lineCount; }

// Reads the last cell of a line, which holds the coil: prefix, letter and two hex digits. The
// digits '1' and 'A' give 1 * 16 + 10 = 26, and a character that is no hex digit makes the number
// -1.
std::optional<CoilEditorModel::LineCoil> CoilEditorModel::CoilOfLine(int line) const noexcept {
  const int base = m_program.LineOffset(line);
  if (base < 0) return std::nullopt;
  const auto at = static_cast<std::size_t>(base + m_program.m_bytesPerLine - kCellBytes);
  const auto& g = m_program.m_grid;
  const int high = HexDigitValue(static_cast<char>(g[at + 2]));
  const int low = HexDigitValue(static_cast<char>(g[at + 3]));
  return LineCoil{g[at], g[at + 1], high < 0 || low < 0 ? -1 : high * 16 + low};
}

std::optional<EditRefusal> CoilEditorModel::CheckDoubleUse() const {
  // The scan below does not skip the edited line, so this test is what lets an element keep its
  // own type and number.
  if (MayRepeat(m_nType) || (m_nType == m_nOrigType && m_nNumber == m_nOrigNumber)) return std::nullopt;
  const std::string digits = HexNumberText(m_nNumber);
  // The lower bound of 1 prevents a division by zero when the program has no line width.
  const int lines = static_cast<int>(kGridBytes) / std::max(m_program.m_bytesPerLine, 1);
  for (int line = 0; line < lines; ++line) {
    const int base = m_program.LineOffset(line);
    if (base < 0) break;
    const auto at = static_cast<std::size_t>(base + m_program.m_bytesPerLine - kCellBytes);
    const auto& g = m_program.m_grid;
    if (ElementTypeFromLetters(static_cast<char>(g[at]), static_cast<char>(g[at + 1])) != m_nType) continue;
    // The digits are compared as characters, so the match relies on the grid holding numbers in
    // the form HexNumberText produces.
    if (g[at + 2] != static_cast<std::uint8_t>(digits[0]) || g[at + 3] != static_cast<std::uint8_t>(digits[1])) {
      continue;
    }
    // A two-letter cell puts both of its bytes in the message. For other coils the first byte is
    // the prefix, so only the second goes in front of the digits, as in "T05".
    if (IsTwoLetterCell(g[at], g[at + 1])) {
      return Refusal(FormatMessageText(LoadString(Text::DoubleCoil),
                                       {CharArg(static_cast<char>(g[at])), CharArg(static_cast<char>(g[at + 1])), digits}),
                     true);
    }
    return Refusal(FormatMessageText(LoadString(Text::UsedTwice), {static_cast<char>(g[at + 1]) + digits}), true);
  }
  return std::nullopt;
}

// Runs two passes over the other lines, because a pulse timer (output type 3) occupies its own
// number and the next. The first pass finds timers using a number this one needs: pulse T05 is
// refused if T06 exists. The second finds pulse timers that already drive this number: T06 is
// refused if T05 is a pulse timer. CheckDoubleUse passes an unchanged number, so a switch to pulse
// is caught only here.
std::optional<EditRefusal> CoilEditorModel::CheckTimer(const InstructionPageModel& page) const {
  const int n = m_nNumber;
  const bool pulse = page.m_nOutputType == 3;
  // A pulse timer also drives the timer after it, so the pair must be free.
  for (int line = 0; line < LineCapacity(); ++line) {
    const auto coil = CoilOfLine(line);
    // The edited line is skipped because its coil is the one being replaced.
    if (line == m_nLine || !coil || coil->letter != 'T') continue;
    const int v = coil->number;
    if (v == n || (pulse && v == n + 1)) return UsedTwice('T', v, !pulse);
  }
  for (int line = 0; line < LineCapacity(); ++line) {
    const auto coil = CoilOfLine(line);
    if (line == m_nLine || !coil || coil->letter != 'T' || coil->prefix != CoilPrefix::Pulse) continue;
    const int v = coil->number;
    if (n == v + 1 || (pulse && n == v)) return UsedTwice('T', v + 1, !pulse);
  }
  return std::nullopt;
}

// Compares this counter's mode and input with the records of the counters on other lines. Only
// modes 7 to 9 are checked; any other mode passes at once.
std::optional<EditRefusal> CoilEditorModel::CheckCounter(const InstructionPageModel& page) const {
  const int mode = page.ShownMode();
  if (!IsHighSpeedMode(mode)) return std::nullopt;
  const int input = page.RecordByte(2) & 0x0F;
  const auto& counters = m_program.m_counterParams;
  for (int line = 0; line < LineCapacity(); ++line) {
    const auto coil = CoilOfLine(line);
    // A damaged cell gives number -1, so HasRecord is asked before the number is used to index the
    // table.
    if (line == m_nLine || !coil || coil->letter != 'C' || !counters.HasRecord(coil->number)) continue;
    const int other = counters.bytes[counters.Offset(coil->number) + 1];
    // The byte packs the mode in the high nibble and the input in the low one: 0x72 is mode 7 on
    // input 2.
    const int otherMode = other >> 4;
    const int otherInput = other & 0x0F;
    // Mode 9 clashes with every other high-speed counter, whatever its input. Modes 7 and 8 clash
    // with a mode 9 counter or with one on the same input: against mode 7 on input 1, a byte of
    // 0x81 clashes and 0x82 does not.
    const bool clash = mode == kPairedHighSpeedMode
                           ? IsHighSpeedMode(otherMode)
                           : (otherMode == kPairedHighSpeedMode ||
                              (IsHighSpeedMode(otherMode) && otherInput == input));
    if (clash) {
      return Refusal(FormatMessageText(LoadString(Text::HighSpeedInputUsed), {static_cast<long long>(otherInput)}),
                     true);
    }
  }
  // Mode 8 has no reset input: its bytes 7 and 8 are preset digits.
  if (mode != kCompareHighSpeedMode && page.RecordByte(7) == 'I' && page.RecordByte(8) == input) {
    return EditRefusal{LoadString(Text::HighSpeedResetConflict), {}, true};
  }
  return std::nullopt;
}

std::optional<EditRefusal> CoilEditorModel::CheckPwm(const InstructionPageModel& page) const {
  constexpr int kFirstTwoOutputMode = 3;
  constexpr int kLastTwoOutputMode = 5;
  if (m_program.IsPwmModeUsedElsewhere(m_nLine)) return EditRefusal{"Q1 Q2 all occupied!", {}, false};
  const int mode = page.ShownMode();
  // Modes 3 to 5 on the first element also need the second output, so they are refused while P02
  // is in use on another line. An element at index 1 skips this test.
  if (mode >= kFirstTwoOutputMode && mode <= kLastTwoOutputMode && page.m_nIndex == 0 &&
      m_program.IsP02UsedElsewhere(m_nLine)) {
    return EditRefusal{"Q2 occupied!", {}, false};
  }
  return std::nullopt;
}

// Timers, counters and PWM need to look at the rest of the program, so they are checked here; the
// other types are judged by their page alone.
std::optional<EditRefusal> CoilEditorModel::CheckOfType(const InstructionPageModel& page) const {
  switch (m_nType) {
    case ElemType::T: return CheckTimer(page);
    case ElemType::C: return CheckCounter(page);
    case ElemType::P: return CheckPwm(page);
    default: return page.ValidateElement();
  }
}

std::optional<EditRefusal> CoilEditorModel::Ok() {
  if (m_bReadOnly) {
    // The running program keeps its coil; the symbol is a note beside it
    // and is taken as in a normal edit.
    const InstructionPageModel* page = CurrentPage();
    // The number comes straight from the page index; m_nNumber, m_nPrefix and the tables stay
    // untouched.
    if (page != nullptr && m_nType != ElemType::EmptyCoil) WriteSymbol(*page, page->m_nIndex + 1);
    return std::nullopt;
  }
  InstructionPageModel* page = CurrentPage();
  // Must come before CheckDoubleUse, which reads m_nNumber. After a refusal m_nNumber therefore
  // already holds the refused number.
  if (m_nType != ElemType::EmptyCoil && page != nullptr) m_nNumber = page->m_nIndex + 1;
  if (auto refusal = CheckDoubleUse()) return refusal;
  if (page == nullptr) return std::nullopt;  // the blank coil writes nothing
  if (auto refusal = page->HeldNumberRefusal()) return refusal;
  if (auto refusal = CheckOfType(*page)) return refusal;
  WriteBack(*page);
  return std::nullopt;
}

// Expects a page that has passed the checks in Ok, as it tests nothing itself. It sets the prefix
// the caller needs for the coil cell, then writes the table and the note.
void CoilEditorModel::WriteBack(const InstructionPageModel& page) {
  const InstructionPageInfo& info = page.Info();
  if (info.shape == PageShape::Coil) {
    m_nPrefix = PrefixOfOutputType(page.m_nOutputType);
  } else if (m_nType == ElemType::T && page.m_nOutputType == 3) {
    m_nPrefix = CoilPrefix::Pulse;
  } else {
    m_nPrefix = CoilPrefix::Normal;
  }
  const std::span<std::uint8_t> table = ProgramTableOf(m_program, m_nType);
  // The whole table is copied, not just the shown record, so changes to other elements on the page
  // go in too. A type without a table copies zero bytes.
  std::copy_n(page.m_Table.begin(), std::min(table.size(), page.m_Table.size()), table.begin());
  WriteSymbol(page, m_nNumber);
}

void CoilEditorModel::WriteSymbol(const InstructionPageModel& page, int number) {
  const InstructionPageInfo& info = page.Info();
  const std::string digits = HexNumberText(number);
  // The note is keyed by four characters, the page's two note letters followed by the two hex
  // digits of the number.
  const std::array<std::uint8_t, 4> record = {
      static_cast<std::uint8_t>(info.noteLetters[0]), static_cast<std::uint8_t>(info.noteLetters[1]),
      static_cast<std::uint8_t>(digits[0]), static_cast<std::uint8_t>(digits[1])};
  LadOperandNotes::SetElementNote(m_program, record, page.m_strSymbol);
}

}  // namespace qm

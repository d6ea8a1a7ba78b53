/*
 * Lists a program's blocks and their parameters for the HMI page editor and writes a clicked
 * parameter into the page as a value field or as whole lines. BuildBlockIndexList must run before
 * FillBlockList, since the index and the rows share row numbers; SelectBlock then makes the
 * parameter rows that ClickParameter acts on. SelectItemAtCursor goes the opposite way, from page
 * bytes to list rows. LoadPages hands the pages to the editor, and edits reach the program's
 * blocks when Apply copies them back. Glyphs come from rendering through the program's own cell
 * buffer, which is restored each time.
 */
#include "FbdHmiItemLists.h"

#include "RenderHmiPage.h"

#include <core/device/CDeviceProtocol.h>
#include <core/model/CAnalogCompare.h>
#include <core/model/CCounter.h>
#include <core/model/CDR.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CHMI.h>
#include <core/model/CModelType.h>
#include <core/model/CRTC.h>
#include <core/model/CTimer.h>
#include <core/platform/StringTable.h>
#include <core/tools/BlockListModel.h>

#include <algorithm>
#include <array>
#include <cstdio>

namespace qm {
namespace {

constexpr int kInput = 2, kX = 6, kMarker = 8, kNMarker = 9, kZ = 32;
constexpr int kTimer = 20, kCounter = 21, kRtc = 22, kComparator = 23, kAt = 37, kAq = 38, kDr = 39;
constexpr int kLastFunctionBlock = 499;
constexpr int kEditionWordText = 61504;
constexpr int kUnitText = 62508;
constexpr int kLine = HmiPage::kLineCells;

// 1-based modes as the lists count them.
constexpr int kTimerFlash3 = 7, kTimerCoil = 8;
constexpr int kCounterFastCompare = 8, kCounterCoil = 9;
constexpr int kRtcCoil = 5;
constexpr int kComparatorCoil = 6;
constexpr int kAnalogChannels = 8;

// Blocks of these types are found by name when a page is read back; the other types are found by
// number.
bool IsBitType(int type) noexcept {
  return type == kInput || type == kX || type == kMarker || type == kNMarker || type == kZ;
}

// Two digits hold 0 to 255: 18 gives "12", and higher bits are dropped.
std::string Hex2(int number) {
  return {CDeviceProtocol::HexDigitChar((number >> 4) & 15), CDeviceProtocol::HexDigitChar(number & 15)};
}

std::string Named(const char* prefix, int number) { return prefix + Hex2(number); }

/// A line item's 16 bytes: code, letter(s) and number, the parameter digit in byte 5 (none: blank).
std::string LineBytes(std::uint8_t code, std::string_view head, char digit = ' ') {
  // With head "T12" and digit '1' the line is the code, T, 1, 2, a blank, 1 and ten blanks. The
  // head must stay within four characters, as the digit overwrites byte 5.
  std::string line(kLine, ' ');
  line[0] = static_cast<char>(code);
  std::copy(head.begin(), head.end(), line.begin() + 1);
  line[5] = digit;
  return line;
}

/// A value field of the letter and number as the walker finds it, before its width hook.
HmiPageItem ListedFieldItem(char letter, int number) noexcept {
  HmiPageItem item;
  item.kind = HmiItemKind::ValueField;
  item.code = HmiCode::kValueField;
  item.letter = static_cast<std::uint8_t>(letter);
  item.number = number;
  item.fullWidth = item.width = kFbdHmiPage.FieldWidth(HmiCode::kValueField, item.letter);
  return item;
}

/// The element number a head's two digits give as the page is read.
int ListedElementNumber(std::string_view head) noexcept {
  return HmiPageWalker::ElementNumber(static_cast<std::uint8_t>(head[1]), static_cast<std::uint8_t>(head[2]));
}

// Stored modes count from 0, so each is raised by one. That frees 0 to mean a block without a
// mode, which the "m >= 1" tests in ParameterTexts turn away.
int ModeOf(const CItemBase& block) noexcept {
  if (const auto* t = dynamic_cast<const CTimer*>(&block)) return t->m_nMode + 1;
  if (const auto* c = dynamic_cast<const CCounter*>(&block)) return c->m_nMode + 1;
  if (const auto* r = dynamic_cast<const CRTC*>(&block)) return r->m_nMode + 1;
  if (const auto* g = dynamic_cast<const CAnalogCompare*>(&block)) return g->m_nMode + 1;
  return 0;
}

/// The number of a numbered block (the digit of an AQ or AT name); 0 for others.
int NumberOf(const CItemBase& block) noexcept {
  if (const auto* t = dynamic_cast<const CTimer*>(&block)) return t->m_nTimerNo;
  if (const auto* c = dynamic_cast<const CCounter*>(&block)) return c->m_nCounterNo;
  if (const auto* r = dynamic_cast<const CRTC*>(&block)) return r->m_nRtcNo;
  if (const auto* g = dynamic_cast<const CAnalogCompare*>(&block)) return g->m_nCompareNo;
  if (const auto* d = dynamic_cast<const CDR*>(&block)) return d->m_nRegister;
  const std::string& name = block.m_strName;
  return !name.empty() && name.back() >= '0' && name.back() <= '9' ? name.back() - '0' : 0;
}

/// The picture of a timer's or counter's row in this editor's block list, by
/// its stored mode: an off-delay timer in mode 2 shows the on-delay picture,
/// a counter in coil mode the comparing counter's. -1: the common list's.
int HmiListPicture(const CItemBase& block) noexcept {
  static constexpr std::array<int, 8> kTimerPictures{0, 1, 1, 0, 0, 1, 0, 0};
  static constexpr std::array<int, 9> kCounterPictures{2, 2, 2, 2, 2, 2, 2, 3, 3};
  const auto pick = [](const auto& pictures, int mode) {
    return mode >= 0 && static_cast<std::size_t>(mode) < pictures.size() ? pictures[static_cast<std::size_t>(mode)] : -1;
  };
  if (const auto* t = dynamic_cast<const CTimer*>(&block)) return pick(kTimerPictures, t->m_nMode);
  if (const auto* c = dynamic_cast<const CCounter*>(&block)) return pick(kCounterPictures, c->m_nMode);
  return -1;
}

// Reverses the letters the Insert methods write. The 'A' of an analog channel has no entry: it
// belongs to no single listed block, so such an item gives 0 and selects nothing.
int TypeOfLetter(std::uint8_t letter) noexcept {
  switch (letter) {
    case 'T': return kTimer;
    case 'C': return kCounter;
    case 'R': return kRtc;
    case 'G': return kComparator;
    case 'D': return kDr;
    case 'O': return kAq;
    case 'W': return kAt;
    case 'I': return kInput;
    case 'X': return kX;
    case 'M': return kMarker;
    case 'N': return kNMarker;
    case 'Z': return kZ;
    default: return 0;
  }
}

/// Saves what a rendering overwrites in the program and shows placeholders meanwhile.
class OfflineRendering final {
public:
  // The initializer list copies the old state before the body clears the two flags; clearing first
  // would save the cleared values.
  explicit OfflineRendering(CFBDProgram& program)
      : m_program(program),
        m_live(program.m_bShowRunValues),
        m_editing(program.m_bHmiFieldEdit),
        m_cells(program.m_anHmiCells),
        m_digits(program.m_anPanelDigits) {
    program.m_bShowRunValues = 0;
    program.m_bHmiFieldEdit = 0;
  }
  OfflineRendering(const OfflineRendering&) = delete;
  OfflineRendering& operator=(const OfflineRendering&) = delete;
  ~OfflineRendering() {
    m_program.m_bShowRunValues = m_live;
    m_program.m_bHmiFieldEdit = m_editing;
    m_program.m_anHmiCells = m_cells;
    m_program.m_anPanelDigits = m_digits;
  }

private:
  CFBDProgram& m_program;
  std::uint8_t m_live;
  int m_editing;
  std::array<int, 64> m_cells;
  std::array<int, 128> m_digits;
};

}  // namespace

FbdHmiItemLists::FbdHmiItemLists(CFBDProgram& program, const CModelType& model, HmiEditorModel& editor,
                                 const Clock& clock)
    : m_program(program), m_index(program), m_model(model), m_editor(editor), m_clock(clock) {
  const auto& blocks = program.m_Blocks.m_aItems;
  // try_emplace keeps the first block when two share a name. The map holds positions in the block
  // list as they are now, so adding, removing or renaming blocks later makes its lookups wrong for
  // this object.
  for (std::size_t i = 0; i < blocks.size(); ++i) m_names.try_emplace(blocks[i]->m_strName, static_cast<int>(i));
  m_editor.SetItems(this);
}

HmiPalettes FbdHmiItemLists::Palettes(CFBDProgram& program) {
  return HmiPalettes::Make(program.m_nLanguageVariant, LoadString(kEditionWordText));
}

const HmiPageVariant& FbdHmiItemLists::Variant() const noexcept { return kFbdHmiPage; }

int FbdHmiItemLists::DigitValue(char c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

const CItemBase* FbdHmiItemLists::FindBlockByName(const std::string& name) const {
  const auto found = m_names.find(name);
  return found != m_names.end() ? m_program.m_Blocks.At(found->second) : nullptr;
}

// --- pages ------------------------------------------------------------------------

std::array<int, HmiPage::kCells> FbdHmiItemLists::Rendered(const HmiPage& page) {
  // The return value is copied from m_anHmiCells before this object's destructor puts the old
  // cells back, so the caller gets the new rendering and the program keeps its former state.
  OfflineRendering offline(m_program);
  RenderHmiPageBytes(m_program, page, m_clock);
  return m_program.m_anHmiCells;
}

void FbdHmiItemLists::LoadPages() {
  BuildLcdGlyphMap(m_program.m_anCharGlyph, m_program.m_nLanguageVariant);
  m_pageBlocks.clear();
  std::vector<HmiEditPage> pages;
  std::vector<int> numbers;
  for (int n = 1; n <= HmiPage::kPageCount; ++n) {
    // Pages are taken by number, not by their place in the block list, and absent numbers leave no
    // gap. With pages 1 and 3 present, editor index 1 is page 3. The vectors pages, numbers and
    // m_pageBlocks grow together, so one index fits all three.
    const auto found = m_names.find(HmiPageName(n));
    if (found == m_names.end()) continue;
    const auto* hmi = dynamic_cast<const CHMI*>(m_program.m_Blocks.At(found->second));
    if (hmi == nullptr) continue;
    HmiEditPage page;
    page.page = HmiPage::FromText(hmi->m_szText);
    page.glyph = Rendered(page.page);
    // Modes other than 1 become 0 here, and Apply stores that 0 in the block.
    page.displayMode = hmi->m_nMode == 1 ? 1 : 0;
    pages.push_back(page);
    numbers.push_back(n);
    m_pageBlocks.push_back(found->second);
  }
  HmiEditorModel::UserGlyphs glyphs{};
  std::copy(m_program.m_aUserGlyphs.begin(), m_program.m_aUserGlyphs.end(), glyphs.begin());
  m_editor.Load(std::move(pages), std::move(numbers), glyphs);
}

void FbdHmiItemLists::Apply() {
  // Editor page i belongs to the block at m_pageBlocks[i], the pairing LoadPages set up. A
  // position that no longer holds an HMI block is passed over. The text, the rendered cells and
  // the mode are stored together so that the block's cells match its text.
  for (std::size_t i = 0; i < m_pageBlocks.size(); ++i) {
    auto* hmi = dynamic_cast<CHMI*>(m_program.m_Blocks.At(m_pageBlocks[i]));
    if (hmi == nullptr) continue;
    const HmiEditPage& page = m_editor.Page(static_cast<int>(i));
    hmi->m_szText = page.page.ToText();
    hmi->m_anItems = page.glyph;
    hmi->m_nMode = page.displayMode;
  }
  std::copy(m_editor.Glyphs().begin(), m_editor.Glyphs().end(), m_program.m_aUserGlyphs.begin());
}

bool FbdHmiItemLists::HasHmiBlock() const noexcept {
  return std::any_of(m_program.m_Blocks.m_aItems.begin(), m_program.m_Blocks.m_aItems.end(),
                     [](const auto& block) { return block->m_nType == CHMI::kType; });
}

// --- block list -------------------------------------------------------------------

void FbdHmiItemLists::AppendIfListed(const std::string& name, bool functionBlock) {
  const auto found = m_names.find(name);
  if (found == m_names.end()) return;
  const CItemBase* block = m_program.m_Blocks.At(found->second);
  const int type = block->m_nType;
  // A "B" name says nothing about the kind of block, so those are limited to five types. Operands
  // and analog names are accepted by name alone, but they too need a row from BlockListModel.
  const bool listed = functionBlock ? type == kTimer || type == kCounter || type == kRtc || type == kComparator || type == kDr
                                    : true;
  if (listed && BlockListModel::RowOf(*block)) m_blockIndex.push_back(found->second);
}

void FbdHmiItemLists::BuildBlockIndexList() {
  m_blockIndex.clear();
  // Operands by their names as the model numbers them, then the function
  // blocks by block number, then the analog outputs and temperature inputs.
  const std::pair<const char*, int> operands[] = {{"I", m_model.m_nInputs}, {"X", m_model.m_nX}, {"Z", m_model.m_nZ},
                                                  {"M", m_model.m_nMarkers}, {"N", m_model.m_nNMarkers}};
  for (const auto& [prefix, count] : operands) {
    // The cap at 255 follows from the two hex digits of a name: 256 would become "00".
    for (int n = 1; n <= std::min(count, 255); ++n) AppendIfListed(Named(prefix, n), false);
  }
  char name[16];
  for (int n = 1; n <= kLastFunctionBlock; ++n) {
    // Function block names count in decimal, unlike the hex operand names: block 18 is "B018",
    // input 18 is "I12".
    std::snprintf(name, sizeof name, "B%03d", n);
    AppendIfListed(name, true);
  }
  for (int n = 1; n <= std::min(m_model.m_nAq, 255); ++n) AppendIfListed(Named("AQ", n), false);
  for (int n = 1; n <= std::min(m_model.m_nAt, 255); ++n) AppendIfListed(Named("AT", n), false);
}

void FbdHmiItemLists::FillBlockList() {
  m_blockRows.clear();
  for (const int index : m_blockIndex) {
    const CItemBase* block = m_program.m_Blocks.At(index);
    const auto row = BlockListModel::RowOf(*block);
    const int own = HmiListPicture(*block);
    // One row is added for every index, even if RowOf gives none; the block's name and picture 0
    // then stand in. Skipping a block here would shift all later rows against m_blockIndex.
    m_blockRows.push_back({block->m_nType, ModeOf(*block), row ? row->text : block->m_strName,
                           own >= 0 ? own : row ? row->picture : 0});
  }
}

const CItemBase* FbdHmiItemLists::Block(int row) const noexcept {
  if (row < 0 || static_cast<std::size_t>(row) >= m_blockIndex.size()) return nullptr;
  return m_program.m_Blocks.At(m_blockIndex[static_cast<std::size_t>(row)]);
}

// The old parameter rows go first, so a row outside the list, such as -1, leaves nothing selected.
// Block checks the row against m_blockIndex while the texts come from m_blockRows, so
// FillBlockList must have run since the index list last changed.
void FbdHmiItemLists::SelectBlock(int row) {
  m_paramSel = -1;
  m_paramRows.clear();
  m_blockSel = Block(row) != nullptr ? row : -1;
  if (m_blockSel >= 0) m_paramRows = ParameterTexts(m_blockRows[static_cast<std::size_t>(m_blockSel)]);
}

void FbdHmiItemLists::ClearSelection() { SelectBlock(-1); }

// The position of each text is a contract: the Insert methods decide by row number what to write,
// and LineParamRow computes the same numbers when reading back. A row added or moved here must be
// changed there too. An empty result, as for the coil modes, leaves nothing to click.
std::vector<std::string> FbdHmiItemLists::ParameterTexts(const BlockRow& row) {
  const std::string unit = LoadString(kUnitText);
  const auto text = [](int id) { return LoadString(id); };
  const std::string current = text(62500), preset = text(62512), currentUnit = text(62502);
  const int m = row.mode;
  switch (row.type) {
    case kTimer:
      // Flash mode 3 works with two timers, so its six rows come in pairs: field, parameter line
      // and current-value line, each for the first timer and then the second.
      if (m == kTimerFlash3)
        return {text(62505), text(62506), text(62507) + unit, text(62509) + unit, text(62510), text(62511)};
      if (m >= 1 && m < kTimerCoil) return {current, text(m <= 2 ? 62501 : m <= 4 ? 62503 : 62504), currentUnit};
      return {};
    case kCounter:
      if (m == kCounterFastCompare) return {current, text(62513), text(62514), text(62515), currentUnit};
      if (m >= 1 && m < kCounterCoil) return {current, preset, currentUnit};
      return {};
    case kRtc:
      if (m >= 1 && m < kRtcCoil) return {text(62516), current};
      return {};
    case kComparator: {
      // Modes 1 to 3 give 19 rows: eight channel fields, Ax, Ay, the 62517 row and eight channel
      // lines. Modes 4, 5, 7 and 8 lack Ay and give 18, so everything after Ax moves up by one.
      if (m < 1 || m == kComparatorCoil || m > 8) return {};
      std::vector<std::string> rows;
      for (int n = 1; n <= kAnalogChannels; ++n) rows.push_back("A" + std::to_string(n));
      rows.push_back("Ax" + unit);
      if (m <= 3) rows.push_back("Ay" + unit);
      rows.push_back(text(62517) + unit);
      for (int n = 1; n <= kAnalogChannels; ++n) rows.push_back("A" + std::to_string(n) + unit);
      return rows;
    }
    case kDr:
    case kAq: return {current, preset, currentUnit};
    case kAt: return {current, currentUnit};
    case kInput: return {text(62521), text(62521) + unit};
    case kX: return {text(62518), text(62518) + unit};
    case kMarker: return {text(62520), text(62520) + unit};
    case kNMarker: return {text(62522), text(62522) + unit};
    case kZ: return {text(62519), text(62519) + unit};
    default: return {};
  }
}

// --- writers ----------------------------------------------------------------------

bool FbdHmiItemLists::ClickParameter(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= m_paramRows.size() || m_blockSel < 0) return false;
  // The phone number's line takes no value items.
  if (!m_editor.HasPages() || (m_editor.PhonePage() && m_editor.Cursor() < kLine)) return false;
  // The row is marked as selected before the insertion is tried, so it stays selected even when
  // the item does not fit and false is returned.
  m_paramSel = row;
  const int type = m_blockRows[static_cast<std::size_t>(m_blockSel)].type;
  switch (type) {
    case kTimer: return InsertTimerItem(row);
    case kCounter: return InsertCounterItem(row);
    case kRtc: return InsertRtcItem(row);
    case kComparator: return InsertComparatorItem(row);
    case kDr: return InsertDrItem(row);
    case kAq: return InsertAqItem(row);
    case kAt: return InsertAtItem(row);
    default: return IsBitType(type) && InsertBitItem(row);
  }
}

bool FbdHmiItemLists::WriteField(std::string_view bytes, int width) {
  const int cell = m_editor.Cursor();
  // A field of width 5 can start no later than column 11 of a 16-cell line. The test comes before
  // any change, so a refused field leaves the page as it was.
  if (cell % kLine > kLine - width) return false;  // the field must fit its line
  m_editor.PrepareValueField(width);
  m_editor.Put(cell, HmiCode::kValueField, kBlankGlyph);
  // The code takes the first cell, the bytes follow, and fillers pad up to the width: "T12" with
  // width 5 becomes code, T, 1, 2, filler.
  for (int k = 1; k < width; ++k) {
    const std::size_t from = static_cast<std::size_t>(k - 1);
    const auto byte = static_cast<std::uint8_t>(from < bytes.size() ? bytes[from] : HmiCode::kFiller);
    m_editor.Put(cell + k, byte, kBlankGlyph);
  }
  // Rendering reads the finished page bytes, so it has to follow the last Put; until then the
  // cells hold blank glyphs.
  RenderCells(cell, width);
  m_editor.SetItemLine(false);
  m_editor.MarkModified();
  return true;
}

bool FbdHmiItemLists::WriteLines(const std::vector<std::string>& lines) {
  // Lines are written from the start of the cursor's line, whatever its column. If too few lines
  // remain below, the page is left unchanged.
  const int line = m_editor.Cursor() / kLine;
  const int count = static_cast<int>(lines.size());
  if (line + count > HmiPage::kLines) return false;
  // Callers pass either one line or the three of an RTC parameter block, and the count tells the
  // editor which of the two is coming.
  m_editor.ClearLineItem(count == 3 ? 3 : 1);
  m_editor.BlankCells(line * kLine, count * kLine);
  for (int l = 0; l < count; ++l) {
    // Each string is read for a full line without a length check; LineBytes meets this by building
    // exactly kLine bytes.
    for (int k = 0; k < kLine; ++k)
      m_editor.Put((line + l) * kLine + k, static_cast<std::uint8_t>(lines[static_cast<std::size_t>(l)][static_cast<std::size_t>(k)]),
                   kBlankGlyph);
  }
  RenderCells(line * kLine, count * kLine);
  m_editor.SetItemLine(true);
  m_editor.MarkModified();
  return true;
}

void FbdHmiItemLists::RenderCells(int first, int count) {
  // The whole page is rendered, but only the given cells are taken over; the glyphs of the other
  // cells stay as the editor has them.
  const auto glyphs = Rendered(m_editor.Current().page);
  for (int k = first; k < first + count && k < HmiPage::kCells; ++k) m_editor.SetGlyph(k, glyphs[static_cast<std::size_t>(k)]);
}

bool FbdHmiItemLists::InsertBitItem(int row) {
  // The item carries the name itself, such as "I01", so the field is four cells wide: the code and
  // three characters. The line form has no parameter digit.
  const std::string name = Block(m_blockSel)->m_strName.substr(0, 3);
  if (row == 0) return WriteField(name, 4);
  return row == 1 && WriteLines({LineBytes(HmiCode::kCurrentLine, name)});
}

bool FbdHmiItemLists::InsertTimerItem(int row) {
  const auto* timer = dynamic_cast<const CTimer*>(Block(m_blockSel));
  const int mode = m_blockRows[static_cast<std::size_t>(m_blockSel)].mode;
  if (timer == nullptr) return false;
  const bool flash3 = mode == kTimerFlash3;
  // Flash mode 3: rows in pairs of the first and the second timer.
  const bool second = flash3 && row % 2 == 1;
  const std::string head = "T" + Hex2(second ? timer->m_nTimerNo2 : timer->m_nTimerNo);
  const int kind = flash3 ? row / 2 : row;  // 0 field, 1 parameter line, 2 current-value line
  if (kind == 0) return WriteField(head, 5);
  if (kind == 1) return WriteLines({LineBytes(HmiCode::kParameterLine, head, '1')});
  return kind == 2 && WriteLines({LineBytes(HmiCode::kCurrentLine, head, '1')});
}

bool FbdHmiItemLists::InsertCounterItem(int row) {
  const auto* counter = dynamic_cast<const CCounter*>(Block(m_blockSel));
  if (counter == nullptr) return false;
  const std::string head = "C" + Hex2(counter->m_nCounterNo);
  // The field takes the cells its page is read with: the counter its number
  // shows decides, which is another block when two share the number.
  if (row == 0) return WriteField(head, FieldWidth(ListedFieldItem('C', ListedElementNumber(head))));
  if (m_blockRows[static_cast<std::size_t>(m_blockSel)].mode == kCounterFastCompare) {
    // Rows 1 to 3 are the three parameters, and the row number serves directly as the line's
    // digit; LineParamRow reads that digit back as the row.
    if (row <= 3) return WriteLines({LineBytes(HmiCode::kParameterLine, head, static_cast<char>('0' + row))});
    return row == 4 && WriteLines({LineBytes(HmiCode::kCurrentLine, head, '1')});
  }
  return row <= 2 && WriteLines({LineBytes(row == 1 ? HmiCode::kParameterLine : HmiCode::kCurrentLine, head, '1')});
}

bool FbdHmiItemLists::InsertRtcItem(int row) {
  const auto* rtc = dynamic_cast<const CRTC*>(Block(m_blockSel));
  if (rtc == nullptr) return false;
  const std::string head = "R" + Hex2(rtc->m_nRtcNo);
  if (row == 1) return WriteLines({LineBytes(HmiCode::kCurrentLine, head, '1')});
  // One click writes three consecutive lines with digits 1 to 3. The insertion fails as a whole
  // when fewer than three lines remain from the cursor's line on.
  return row == 0 && WriteLines({LineBytes(HmiCode::kParameterLine, head, '1'), LineBytes(HmiCode::kParameterLine, head, '2'),
                                 LineBytes(HmiCode::kParameterLine, head, '3')});
}

bool FbdHmiItemLists::InsertComparatorItem(int row) {
  const auto* comparator = dynamic_cast<const CAnalogCompare*>(Block(m_blockSel));
  if (comparator == nullptr) return false;
  const bool withAy = m_blockRows[static_cast<std::size_t>(m_blockSel)].mode <= 3;
  const int lines = withAy ? 3 : 2;
  if (row < kAnalogChannels) return WriteField("A0" + std::to_string(row + 1), 5);
  const int line = row - kAnalogChannels;
  if (line < lines) {
    // The digit names the parameter, not its place in the list. With Ay the lines get 1, 2 and 3;
    // without it they get 1 and 3, so 2 stays reserved for Ay.
    const char digit = static_cast<char>('1' + (withAy || line == 0 ? line : 2));
    return WriteLines({LineBytes(HmiCode::kParameterLine, "G" + Hex2(comparator->m_nCompareNo), digit)});
  }
  const int channel = line - lines + 1;
  return channel <= kAnalogChannels && WriteLines({LineBytes(HmiCode::kCurrentLine, "A0" + std::to_string(channel))});
}

bool FbdHmiItemLists::InsertDrItem(int row) {
  const auto* reg = dynamic_cast<const CDR*>(Block(m_blockSel));
  if (reg == nullptr) return false;
  const std::string head = "D" + Hex2(reg->m_nRegister);
  if (row == 0) return WriteField(head, 6);
  return row <= 2 && WriteLines({LineBytes(row == 1 ? HmiCode::kParameterLine : HmiCode::kCurrentLine, head, '1')});
}

bool FbdHmiItemLists::InsertAqItem(int row) {
  // The page letter for an AQ block is 'O' and for an AT block 'W', since 'A' already marks the
  // analog channels; TypeOfLetter maps both back.
  const std::string head = "O" + Hex2(NumberOf(*Block(m_blockSel)));
  if (row == 0) return WriteField(head, 6);
  return row <= 2 && WriteLines({LineBytes(row == 1 ? HmiCode::kParameterLine : HmiCode::kCurrentLine, head, '1')});
}

bool FbdHmiItemLists::InsertAtItem(int row) {
  const std::string head = "W" + Hex2(NumberOf(*Block(m_blockSel)));
  if (row == 0) return WriteField(head, 7);
  // A temperature input has no preset, so row 1 is already its current-value line.
  return row == 1 && WriteLines({LineBytes(HmiCode::kCurrentLine, head, '1')});
}

// --- reading the page back ------------------------------------------------------------

int FbdHmiItemLists::FieldWidth(const HmiPageItem& item) const { return m_index.FieldWidth(item); }

// The first row in list order wins when blocks share a number. A flash mode 3 timer also answers
// to its second number, and then *second becomes true. It is never set to false here, so callers
// must start it at false.
int FbdHmiItemLists::FindListed(int type, int number, bool* second) const {
  for (std::size_t row = 0; row < m_blockRows.size(); ++row) {
    if (m_blockRows[row].type != type) continue;
    const CItemBase* block = m_program.m_Blocks.At(m_blockIndex[row]);
    if (NumberOf(*block) == number) return static_cast<int>(row);
    const auto* timer = dynamic_cast<const CTimer*>(block);
    if (timer != nullptr && m_blockRows[row].mode == kTimerFlash3 && timer->m_nTimerNo2 == number) {
      if (second != nullptr) *second = true;
      return static_cast<int>(row);
    }
  }
  return -1;
}

int FbdHmiItemLists::FindListedByName(std::string_view name) const {
  for (std::size_t row = 0; row < m_blockIndex.size(); ++row) {
    // The type test comes first so that a block of another kind cannot match. The caller passes
    // three characters, hence a block with a longer name is not found.
    if (IsBitType(m_blockRows[row].type) && m_program.m_Blocks.At(m_blockIndex[row])->m_strName == name)
      return static_cast<int>(row);
  }
  return -1;
}

// Undoes the row choice of the Insert methods. A current-value line of a flash mode 3 timer's
// second number gives 4 + 1 = 5, and digit 3 of a comparator in mode 4 gives 8 + 1 = 9. The digit
// comes straight from the page, so the result may lie outside the list and the caller has to check
// it.
int FbdHmiItemLists::LineParamRow(const BlockRow& row, std::uint8_t code, int digit, bool second) noexcept {
  const bool parameter = code == HmiCode::kParameterLine;
  switch (row.type) {
    case kTimer:
      if (row.mode == kTimerFlash3) return (parameter ? 2 : 4) + (second ? 1 : 0);
      return parameter ? 1 : 2;
    case kCounter:
      if (row.mode == kCounterFastCompare) return parameter ? digit : 4;
      return parameter ? 1 : 2;
    case kRtc: return parameter ? 0 : 1;
    case kComparator:
      if (row.mode <= 3) return kAnalogChannels + digit - 1;
      return kAnalogChannels + (digit == 1 ? 0 : 1);
    case kDr:
    case kAq: return parameter ? 1 : 2;
    default: return 1;  // bit blocks and temperature inputs
  }
}

void FbdHmiItemLists::SelectItemAtCursor() {
  // Clearing first means that every early return below leaves no selection from the previous
  // cursor position.
  SelectBlock(-1);
  const HmiPage& page = m_editor.Current().page;
  const int cursor = m_editor.Cursor();
  const int lineStart = cursor / kLine * kLine;
  int row = -1;
  int paramRow = 0;
  const auto numbered = [&](int at, int type, bool* second) {
    const int high = DigitValue(static_cast<char>(page.At(at))), low = DigitValue(static_cast<char>(page.At(at + 1)));
    // A number that is no hex digit names no block.
    return high < 0 || low < 0 ? -1 : FindListed(type, high * 16 + low, second);
  };
  const auto name = [&](int at) {
    return std::string{static_cast<char>(page.At(at)), static_cast<char>(page.At(at + 1)), static_cast<char>(page.At(at + 2))};
  };
  if (m_editor.LineHasLineItem(cursor / kLine)) {
    m_editor.SetItemLine(true);
    const std::uint8_t letter = page.At(lineStart + 1);
    const int type = TypeOfLetter(letter);
    if (type == 0) return;
    bool second = false;
    row = IsBitType(type) ? FindListedByName(name(lineStart + 1)) : numbered(lineStart + 2, type, &second);
    if (row >= 0)
      paramRow = LineParamRow(m_blockRows[static_cast<std::size_t>(row)], page.At(lineStart), page.At(lineStart + 5) - '0',
                              second);
  } else {
    // A field's extent depends on its width, so the page is walked from its start with the same
    // width rule the counter writer uses, rather than searched backwards from the cursor.
    HmiPageWalker walker(page, kFbdHmiPage, [this](const HmiPageItem& item) { return FieldWidth(item); });
    std::optional<HmiPageItem> field;
    while (const auto item = walker.Next()) {
      // Items come in cell order: the first one beyond the cursor ends the search. A cursor on any
      // cell of a field finds it, not just on its code cell.
      if (item->cell > cursor) break;
      if (item->kind == HmiItemKind::ValueField && cursor < item->cell + item->width) field = item;
    }
    if (!field) return;
    m_editor.SetItemLine(false);
    const int type = TypeOfLetter(field->letter);
    // RTC and comparator lists have no row for a value field of their own letter, so there is
    // nothing to select.
    if (type == 0 || type == kRtc || type == kComparator) return;
    bool second = false;
    row = IsBitType(type) ? FindListedByName(name(field->cell + 1)) : numbered(field->cell + 2, type, &second);
    paramRow = second ? 1 : 0;
  }
  if (row < 0) return;
  SelectBlock(row);
  // This must follow SelectBlock, which resets m_paramSel and makes the rows compared here. The
  // cast turns a negative row, as from a blank digit byte, into a huge number, so it fails the
  // test and only the block is selected.
  if (static_cast<std::size_t>(paramRow) < m_paramRows.size()) m_paramSel = paramRow;
}

}  // namespace qm

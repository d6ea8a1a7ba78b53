/*
 * Drives the operand pages from one constant table: a layout says where each row's three bytes
 * lie, how its constants are limited and which live slots belong to it. Edits pass through a row
 * check, a parse and a range check before WriteRow changes the record, and the display methods
 * decode the record again through ReadRow. The DEC and HEX fields of a page share row 0, so either
 * edit changes what both show. Live values come from the program's run-time arrays instead, and
 * the selector methods hand fixed record bytes to the inherited input helpers.
 */
#include "OperandRowsPage.h"

#include "AnnotationCanvas.h"
#include "LadderText.h"

#include <core/model/CLADProgram.h>
#include <core/model/Digits.h>
#include <core/model/ElementTypes.h>
#include <core/model/MessageText.h>
#include <core/platform/StringTable.h>
#include <core/ui/DataRegisterRole.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace qm {

namespace {

constexpr long kWordMin = -32768;
constexpr long kWordMax = 32767;
constexpr long kUnsignedMax = 65535;
// The three rows of AS and MD fill bytes 2 to 10, so the error coil's kind follows directly at 11.
constexpr int kErrorCoilByte = 11;
constexpr std::size_t kHexDigits = 4;

// clang-format off
//  offset slot  label                               range  live
constexpr std::array<OperandRowInfo, 3> kAsRows = {{
    {2,  1, "V1",   "V1",   false, 1},
    {5,  2, "+ V2", "+ V2", false, 2},
    {8,  3, "- V3", "- V3", false, 3},
}};
constexpr std::array<OperandRowInfo, 3> kMdRows = {{
    {2,  1, "V1",   "V1",   false, 1},
    {5,  2, "* V2", "* V2", false, 2},
    {8,  3, "/ V3", "/ V3", false, 3},
}};
// Four rows of three bytes fill 3 to 14; the selector bytes start right after them at 15, so an
// offset moved here can collide with SelectorByte.
constexpr std::array<OperandRowInfo, 4> kMxRows = {{
    {3,  1, "Value 0:", "预设值0:", false, 4},
    {6,  2, "Value 1:", "预设值1:", false, 5},
    {9,  3, "Value 2:", "预设值2:", false, 6},
    {12, 4, "Value 3:", "预设值3:", false, 7},
}};
constexpr std::array<OperandRowInfo, 2> kMvRows = {{
    {3,  1, "From:", "From:", true, 3},
    {6,  2, "To:",   "To:",   true, 4},
}};
constexpr std::array<OperandRowInfo, 5> kCvRows = {{
    {3,  1, "Source:", "Source:", true, 3},
    {6,  2, "Min.1:",  "Min.1:",  true, 4},
    {9,  3, "Max.1:",  "Max.1:",  true, 5},
    {12, 4, "Min.2:",  "Min.2:",  true, 6},
    {15, 5, "Max.2:",  "Max.2:",  true, 7},
}};
constexpr std::array<OperandRowInfo, 1> kDrRows = {{
    {2,  1, "Preset value:", "预设值:", false, 0},
}};
constexpr std::array<OperandRowInfo, 1> kLgRows = {{
    {3,  1, "Preset Value:", "Preset Value:", false, 0},
}};

using enum OperandValues;
constexpr int kErr = kErrorCoilByte;
constexpr std::string_view kMxLine = "Data multiplexer (output chosen by S1 and S2)";
constexpr std::string_view kMxLineZh = "数据多路复用(输出值由S1及S2决定)";
constexpr std::string_view kCvLine = "Convert Source from Min.1~Max.1 to Min.2~Max.2";
constexpr std::string_view kCvLineZh = "数据转换(Min.1~Max.1 -> Min.2~Max.2)";
// Pages keep a reference to their entry and FindLayout returns pointers into this array, so the
// entries need static storage. An error coil byte of 0 means there is none, whereas a missing
// output slot needs -1 because 0 is a real slot.
constexpr std::array<OperandPageInfo, 7> kLayouts = {{
    // type        rows     function line                            values    N  error selec. all    output in value
    {ElemType::AS, kAsRows, "AS=V1+V2-V3", "AS=V1+V2-V3",             Word,     0, kErr, false, false, 0,  true},
    {ElemType::MD, kMdRows, "MD=V1*V2/V3", "MD=V1*V2/V3",             Word,     1, kErr, false, false, 0,  true},
    {ElemType::MX, kMxRows, kMxLine, kMxLineZh,                       Word,     0, 0,    true,  false, 0,  false},
    {ElemType::MV, kMvRows, "Move From to To", "数据传送(From -> To)", Word,     0, 0,    false, true,  -1, false},
    {ElemType::CV, kCvRows, kCvLine, kCvLineZh,                       Word,     0, 0,    false, true,  -1, false},
    {ElemType::DR, kDrRows, "", "",                                   Register, 0, 0,    false, false, -1, true},
    {ElemType::LG, kLgRows, "", "",                                   Log,      0, 0,    false, false, -1, true},
}};
// clang-format on


/// Up to four hexadecimal digits; empty is 0.
std::optional<long> ReadRowHex(std::string_view text) {
  // Checking the length first bounds the result at FFFF, so the sum below cannot overflow.
  if (text.size() > kHexDigits) return std::nullopt;
  long value = 0;
  for (const char c : text) {
    const int digit = HexDigitValue(c);
    if (digit < 0) return std::nullopt;
    value = value * 16 + digit;
  }
  return value;
}

}  // namespace

OperandRowsPage::OperandRowsPage(const InstructionPageInfo& info, const OperandPageInfo& layout,
                                 const CLADProgram& program)
    : PresetRowsPage(info, program), m_layout(layout) {}

const OperandPageInfo* OperandRowsPage::FindLayout(int type) noexcept {
  const auto it =
      std::find_if(kLayouts.begin(), kLayouts.end(), [type](const OperandPageInfo& l) { return l.type == type; });
  return it == kLayouts.end() ? nullptr : &*it;
}

// A layout that offers all kinds takes the current generation's item count whatever the program
// is; the other layouts leave the count to the base class.
int OperandRowsPage::ItemCount() const noexcept {
  return m_layout.allKinds ? PresetSource::kItemsCurrent : PresetRowsPage::ItemCount();
}

// The same pair serves the field bounds, the DEC check and the HEX check, so a changed limit
// reaches all three. Only a DR page depends on the program: sign mode 1 gives -32768..32767, any
// other mode 0..65535.
std::pair<long, long> OperandRowsPage::Limits() const noexcept {
  switch (m_layout.values) {
    case Register: return m_program.m_nDrSigned == 1 ? std::pair{kWordMin, kWordMax} : std::pair{0L, kUnsignedMax};
    case Log: return {0L, kWordMax};
    default: return {kWordMin, kWordMax};
  }
}

bool OperandRowsPage::InRange(long value) const noexcept {
  const auto [lowest, highest] = Limits();
  return value >= lowest && value <= highest;
}

PresetRowsPage::ValueBounds OperandRowsPage::Bounds(int) const {
  const auto [lowest, highest] = Limits();
  return WholeBounds(lowest, highest);
}

// Builds the answer to a refused constant from the record, not from the text typed before, with
// the caret at the end.
HexNumberField::Edit OperandRowsPage::Stored(int row) const {
  const std::string stored = ValueText(row, ReadRow(row));
  return {false, stored, static_cast<int>(stored.size()), 0};
}

// A row holding a reference refuses typing and gets its previous text back, since writing a
// constant would replace the reference. Text that does not parse or lies out of range brings back
// the stored value.
HexNumberField::Edit OperandRowsPage::EditValue(int row, std::string_view previous, std::string_view text) {
  if (!ValidRow(row) || !Row(row).constant) return Refused(previous);
  const std::optional<long> value = ReadWhole(text);
  if (!value || !InRange(*value)) return Stored(row);
  WriteRow(row, PresetSource::SignedConstant(static_cast<int>(*value)));
  // The field keeps the text as typed; padding it to the page's digits here would disturb the user
  // in the middle of typing.
  return {true, std::string(text), static_cast<int>(text.size()), 0};
}

std::string OperandRowsPage::RangeText(int row) const {
  if (!ValidRow(row) || !m_layout.rows[static_cast<std::size_t>(row)].rangeText) return {};
  return PresetSource::RangeTextOfKind(Row(row).kind, m_program.m_nDrSigned == 1);
}

std::string_view OperandRowsPage::ValueMask(int) const noexcept {
  return m_layout.values == Word ? "#####" : "";
}

// Each type has its own live array, indexed by the element and then by the slot numbers of the
// layout table.
int OperandRowsPage::LiveAt(int slot) const noexcept {
  const LadRunState& run = m_program.m_runState;
  switch (m_info.type) {
    case ElemType::AS: return LiveValue(run.aAS, m_nIndex, slot);
    case ElemType::MD: return LiveValue(run.aMD, m_nIndex, slot);
    case ElemType::MX: return LiveValue(run.aMX, m_nIndex, slot);
    case ElemType::MV: return LiveValue(run.aMV, m_nIndex, slot);
    case ElemType::CV: return LiveValue(run.aCV, m_nIndex, slot);
    case ElemType::AR: return LiveValue(run.aAR, m_nIndex, slot);
    case ElemType::DR: return LiveValue(m_program.m_dataRegisterValues, m_nIndex, slot);
    case ElemType::LG:
      // LG shares the DR value array: its records begin after the first kDrValueRecords, so LG
      // element 0 reads the record at exactly that index.
      return LiveValue(m_program.m_dataRegisterValues, CLADProgram::kDrValueRecords + m_nIndex, slot);
    default: return 0;
  }
}

// A negative slot marks a row without a live value, so it must be caught before it is used as an
// index.
std::string OperandRowsPage::LiveText(int row) const {
  if (!ValidRow(row) || m_layout.rows[static_cast<std::size_t>(row)].liveSlot < 0) return {};
  return LiveNumberText(LiveAt(m_layout.rows[static_cast<std::size_t>(row)].liveSlot));
}

std::string OperandRowsPage::LiveOutputText() const {
  return m_layout.outputLiveSlot < 0 ? std::string() : LiveNumberText(LiveAt(m_layout.outputLiveSlot));
}

std::string OperandRowsPage::LiveNumberText(int value) const {
  // AS, MD, DR and LG show "%.5d"; MX, MV and CV put a blank before a
  // value that is not negative, so it lines up with negative ones.
  if (m_layout.liveInValue) return IsReadOnly() ? DecText(value, 5) : std::string();
  return InstructionPageModel::LiveText(value);
}

std::string OperandRowsPage::HexText() const {
  const PresetSource::Operand op = PresetSource::DecodeOperand(ReadRow(0));
  if (!op.constant) return "0000";
  // An emptied value is held back and not written, so the record still has the old constant;
  // showing that would undo the deletion on screen.
  if (HeldText(ValueKey(0)) != nullptr) return {};
  // Masking to 16 bits turns a negative constant into its two's complement: -2 becomes FFFE.
  const std::string digits = qm::HexText(static_cast<std::uint32_t>(op.value) & 0xFFFFU, 4);
  return digits.substr(digits.size() - kHexDigits);
}

// Works on row 0 only and needs a constant there. Empty text is held instead of being read as 0,
// which is what ReadRowHex would make of it.
HexNumberField::Edit OperandRowsPage::EditHex(std::string_view previous, std::string_view text) {
  if (!HasHex() || !Row(0).constant) return Refused(previous);
  if (text.empty()) {
    HoldEmptiedValue(0, text);
    return {true, std::string(), 0, 0};
  }
  // The hold has to go before the value is checked: with it in place, HexText below would answer a
  // refused value with an empty field.
  ReleaseHeld(ValueKey(0));
  std::optional<long> value = ReadRowHex(text);
  // In sign mode 1 the upper half of the 16-bit range stands for negatives: FFFF is 65535 - 65536
  // = -1 and 8000 is -32768. Without this step the range check would refuse them. LG skips it, so
  // 8000 stays 32768 and is refused.
  if (value && *value > kWordMax && m_layout.values == Register && m_program.m_nDrSigned == 1) *value -= 0x10000;
  if (!value || !InRange(*value)) {
    const std::string stored = HexText();
    return {false, stored, static_cast<int>(stored.size()), 0};
  }
  WriteRow(0, PresetSource::SignedConstant(static_cast<int>(*value)));
  return {true, std::string(text), static_cast<int>(text.size()), 0};
}

std::string OperandRowsPage::RoleText() const {
  if (m_info.type != ElemType::DR) return {};
  // The element index counts from 0, the register number from 1.
  return DataRegisterRole(m_nIndex + 1);
}

HexNumberField::Edit OperandRowsPage::EditErrorNumber(std::string_view previous, std::string_view text, int caret) {
  return HasErrorCoil() ? EditErrorNumberAt(m_layout.errorCoilByte, previous, text, caret) : Refused(previous);
}

std::vector<std::string> OperandRowsPage::SelectorEntries() const {
  return InputLetterEntries(m_program.IsQM3Family());
}

int OperandRowsPage::SelectorSelection(int selector) const noexcept {
  return InputSelectionAt(SelectorByte(selector), m_program.IsQM3Family());
}

std::string OperandRowsPage::SelectorNumberText(int selector) const {
  return InputNumberTextAt(SelectorByte(selector), m_program.IsQM3Family());
}

// A letter the list lacks also reads as entry 0, so choosing entry 0 over it counts as no change
// and leaves its bytes alone.
void OperandRowsPage::ChooseSelector(int selector, int entry) {
  if (!m_layout.selectors || selector < 0 || selector >= kSelectors || entry == SelectorSelection(selector)) return;
  ChooseInputAt(SelectorByte(selector), entry, m_program.IsQM3Family());
}

HexNumberField::Edit OperandRowsPage::EditSelectorNumber(int selector, std::string_view previous,
                                                         std::string_view text, int caret) {
  // Entry 0 has no input number to edit, so typing is refused until a letter is chosen.
  if (!m_layout.selectors || selector < 0 || selector >= kSelectors || SelectorSelection(selector) == 0) {
    return Refused(previous);
  }
  return EditInputAt(SelectorByte(selector), previous, text, caret, HexNumberField::Shown::AsTyped);
}

// An invalid row is clamped to the nearest one, so reading stays inside the table; WriteRow
// ignores such a row instead, because clamping there would overwrite a neighbour.
PresetBytes OperandRowsPage::ReadRow(int row) const {
  const int at = m_layout.rows[static_cast<std::size_t>(std::clamp(row, 0, RowCount() - 1))].offset;
  return {RecordByte(at), RecordByte(at + 1), RecordByte(at + 2)};
}

void OperandRowsPage::WriteRow(int row, const PresetBytes& bytes) {
  if (!ValidRow(row)) return;
  const int at = m_layout.rows[static_cast<std::size_t>(row)].offset;
  for (int k = 0; k < 3; ++k) EntryByte(m_nIndex, at + k) = bytes[static_cast<std::size_t>(k)];
}

std::optional<SourceRef> OperandRowsPage::Reference(int, const PresetBytes& bytes) const {
  const PresetSource::Operand op = PresetSource::DecodeOperand(bytes);
  return op.constant ? std::nullopt : std::optional<SourceRef>(op.ref);
}

// For a reference the three bytes hold no constant, so the layout's default stands in, padded to
// the page's digits: 1 on an MD page gives "00001".
std::string OperandRowsPage::ValueText(int, const PresetBytes& bytes) const {
  const PresetSource::Operand op = PresetSource::DecodeOperand(bytes);
  return DecText(op.constant ? op.value : m_layout.constantDefault, Digits());
}

}  // namespace qm

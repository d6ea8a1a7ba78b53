/*
 * Holds the editing logic of one or two operand rows, with the field texts as the only copy of
 * what the user typed. LoadExtras builds the fields from the block's words and must run first,
 * since the row count is 0 until then. Widget edits pass Accept before they reach a field, and a
 * new kind goes through Changed to ShowRow, which refills the row. Check and StoreExtras both read
 * the rows back through KindOf and ValueOf, so the numbers checked are the numbers stored.
 */
#include "ReferenceDialogModel.h"

#include "OperandReference.h"

#include <core/model/CLG.h>
#include <core/model/CMV.h>
#include <core/platform/StringTable.h>
#include <core/ui/IntegerField.h>

namespace qm {

namespace {

constexpr int kOverRange = 62449;
constexpr int kLgType = 64;
constexpr int kMilliseconds = 64844;

/// The labels of a row: kind, reference and constant (string ids).
struct RowLabels {
  int kind;
  int reference;
  int value;
};
constexpr RowLabels kLgLabels{64911, 64912, 64736};
constexpr std::array<RowLabels, 2> kMvLabels{{{64913, 64914, 64915}, {64916, 64917, 64918}}};

/// The kind and value words of a row of the block.
std::pair<int*, int*> Words(CItemBase& block, int row) {
  // Any type other than 64 is cast to CMV unchecked, so callers must pass one of these two blocks.
  // The pointers lead into the block itself: writing through them changes it.
  if (block.m_nType == kLgType) {
    auto& lg = static_cast<CLG&>(block);
    return {&lg.m_nPresetType, &lg.m_nPreset};
  }
  auto& mv = static_cast<CMV&>(block);
  return row == 0 ? std::pair{&mv.m_nKind1, &mv.m_nValue1} : std::pair{&mv.m_nKind2, &mv.m_nValue2};
}

}  // namespace

// The kind is the position in the list, so the order of OperandReference::Kinds() must match the
// kind numbers kept in the block.
int ReferenceDialogModel::KindOf(int row) const noexcept {
  const int kind = At(FieldsOfRow(row).kind).Selected();
  return kind < 0 ? OperandReference::kConstant : kind;
}

// Only the field that the kind enables counts; the text of the other one is ignored.
int ReferenceDialogModel::ValueOf(int row) const noexcept {
  const int kind = KindOf(row);
  if (kind == OperandReference::kConstant) return IntOf(FieldsOfRow(row).value);
  return OperandReference::TypedValue(kind, At(FieldsOfRow(row).reference).value);
}

int ReferenceDialogModel::RowOfField(int field) const noexcept {
  // Stops at the rows in use: with one row, the second entry still holds -1 in its fields and
  // would match a field of -1.
  for (int row = 0; row < m_nRows; ++row) {
    const RowFields& f = FieldsOfRow(row);
    if (field == f.kind || field == f.reference || field == f.value) return row;
  }
  return -1;
}

void ReferenceDialogModel::LoadExtras(const CItemBase& block, const CFBDProgram& /*program*/) {
  const bool lg = block.m_nType == kLgType;
  m_nRows = lg ? 1 : 2;
  for (int row = 0; row < m_nRows; ++row) {
    const RowLabels& labels = lg ? kLgLabels : kMvLabels[static_cast<std::size_t>(row)];
    // Reading the words through the shared accessor; nothing is written here.
    const auto [kind, value] = Words(const_cast<CItemBase&>(block), row);
    BlockDialogField list;
    list.kind = BlockDialogField::Kind::Choice;
    list.label = labels.kind;
    list.items = OperandReference::Kinds();
    list.uiText = true;
    list.followsEditable = false;
    // A stored kind outside the list, such as -1, is shown as N. StoreExtras then finds 0 against
    // -1 and marks the block changed even if nothing was edited.
    list.value = *kind >= 0 && *kind < OperandReference::kKinds ? list.items[static_cast<std::size_t>(*kind)] : "N";
    RowFields& fields = m_rows[static_cast<std::size_t>(row)];
    fields.kind = AddField(std::move(list));
    fields.reference = AddEdit(labels.reference, 3, {});
    fields.value = AddEdit(labels.value, 5, {});
    At(fields.value).mask = "#####";
    SetRule(fields.value, {5, false, 0, OperandReference::kHighestConstant});
    if (lg) At(fields.value).unit = LoadString(kMilliseconds);  // the log's period
    for (const int f : {fields.kind, fields.reference, fields.value}) At(f).ownControl = true;
    // Comes last because ShowRow takes the kind from the list field and writes to the other two,
    // so all three must exist.
    ShowRow(row, *value);
  }
}

// The list must already hold the new kind; `value` is read as a reference or a constant
// accordingly.
void ReferenceDialogModel::ShowRow(int row, int value) {
  const RowFields& f = FieldsOfRow(row);
  const int kind = KindOf(row);
  const bool constant = kind == OperandReference::kConstant;
  At(f.reference).enabled = !constant;
  At(f.reference).value = OperandReference::ReferenceText(kind, value);
  At(f.value).enabled = constant;
  At(f.value).value = constant ? std::to_string(value) : "0";
}

bool ReferenceDialogModel::Accept(int field, const std::string& text) const {
  const int row = RowOfField(field);
  if (row >= 0 && field == FieldsOfRow(row).reference) return OperandReference::IsTypedShape(KindOf(row), text);
  if (row >= 0 && field == FieldsOfRow(row).value) {
    // Five digits, as the mask holds them; OK rules the range.
    if (text.size() > 5) return false;
    for (const char c : text) {
      if (c < '0' || c > '9') return false;
    }
    return true;
  }
  return OperandDialogModel::Accept(field, text);
}

bool ReferenceDialogModel::Changed(int field) {
  const int row = RowOfField(field);
  if (row < 0) return OperandDialogModel::Changed(field);
  const RowFields& f = FieldsOfRow(row);
  if (field == f.kind) {
    // The old number is dropped: N with 500 switched to a reference starts at 1, and switching
    // back gives 0, not 500.
    ShowRow(row, OperandReference::InitialValue(KindOf(row)));
    return true;
  }
  // A reference stays as typed; OK checks its range.
  return false;
}

std::optional<BlockDialogRefusal> ReferenceDialogModel::Check() const {
  // The first row that fails ends the check, so one refusal is reported at a time.
  for (int row = 0; row < m_nRows; ++row) {
    if (!OperandReference::InRange(KindOf(row), ValueOf(row))) {
      return OperandReference::RangeRefusal(KindOf(row), FieldsOfRow(row).reference);
    }
    if (KindOf(row) == OperandReference::kConstant && ValueOf(row) > OperandReference::kHighestConstant) {
      return BlockDialogRefusal{kOverRange, {}, FieldsOfRow(row).value, {}};
    }
  }
  // An emptied constant is no 0.
  return CheckNumbers();
}

void ReferenceDialogModel::StoreExtras(BlockChange& change) const {
  for (int row = 0; row < m_nRows; ++row) {
    const auto [kind, value] = Words(*change.block, row);
    const int newKind = KindOf(row);
    const int newValue = ValueOf(row);
    // Compared before the words are overwritten. The flag is only ever raised here, so a change
    // noted earlier survives.
    if (*kind != newKind || *value != newValue) change.changed = true;
    *kind = newKind;
    *value = newValue;
  }
}

PresetRowView ReferenceDialogModel::Row(int row) const {
  if (row < 0 || row >= m_nRows) return {};
  const RowFields& f = FieldsOfRow(row);
  return OperandReference::View(KindOf(row), At(f.value).value, At(f.reference).value);
}

int ReferenceDialogModel::ItemCount() const noexcept { return OperandReference::kKinds; }

std::string ReferenceDialogModel::ItemName(int item) const { return OperandReference::KindName(item); }

void ReferenceDialogModel::ChooseItem(int row, int item) {
  // Choosing the kind already shown must do nothing, or Changed would reset the row's value.
  if (row < 0 || row >= m_nRows || item < 0 || item >= ItemCount() || item == KindOf(row)) return;
  const int field = FieldsOfRow(row).kind;
  At(field).value = ItemName(item);
  Changed(field);
}

HexNumberField::Edit ReferenceDialogModel::EditValueAt(int row, std::string_view previous, std::string_view text,
                                                       int caret) {
  if (row < 0 || row >= m_nRows) return {false, std::string(previous), caret, 0};
  const int field = FieldsOfRow(row).value;
  // A refused edit restores the previous text and steps the caret back over the typed character:
  // "12" made "12a" with the caret at 3 returns "12" and 2.
  if (!Accept(field, std::string(text))) return {false, std::string(previous), caret > 0 ? caret - 1 : 0, 0};
  At(field).value = std::string(text);
  return {true, std::string(text), caret, ValueOf(row)};
}

HexNumberField::Edit ReferenceDialogModel::EditSource(int row, std::string_view previous, std::string_view text,
                                                      int caret) {
  if (row < 0 || row >= m_nRows) return {false, std::string(previous), caret, 0};
  const int field = FieldsOfRow(row).reference;
  // The shape allowed depends on the row's current kind, so the same text can pass for one kind
  // and fail for another.
  if (!Accept(field, std::string(text))) return {false, std::string(previous), caret > 0 ? caret - 1 : 0, 0};
  At(field).value = std::string(text);
  Changed(field);
  const std::string& shown = At(field).value;
  // A reformatted reference ("7" shown as "007") puts the caret at its end.
  return {true, shown, shown == text ? caret : static_cast<int>(shown.size()), ValueOf(row)};
}

}  // namespace qm

// The shared part of every block dialog's logic: the symbol field and the
// store of a clone.
#include "BlockDialogModel.h"

#include <core/model/CItemBase.h>
#include <core/platform/StringTable.h>
#include <core/ui/HexNumberField.h>
#include <core/ui/IntegerField.h>

namespace qm {

namespace {
constexpr int kSymbolLabel = 64463;
}  // namespace

// The prefix is joined on after formatting, so nothing in it is taken for a placeholder.
std::string BlockDialogRefusal::Format() const {
  const std::string format = LoadString(text);
  switch (args.size()) {
    case 0: return prefix + FormatMessageText(format, {});
    case 1: return prefix + FormatMessageText(format, {args[0]});
    default: return prefix + FormatMessageText(format, {args[0], args[1]});
  }
}

// Items are matched by their text, so of two equal items the first is found.
int BlockDialogField::Selected() const noexcept {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i] == value) return static_cast<int>(i);
  }
  return -1;
}

// The length is counted in bytes, so a UTF-8 character outside ASCII uses up more than one. An
// index without a field is refused.
bool BlockDialogModel::Accept(int field, const std::string& text) const {
  if (field < 0 || field >= static_cast<int>(m_fields.size())) return false;
  const BlockDialogField& f = m_fields[static_cast<std::size_t>(field)];
  return f.maxLength <= 0 || static_cast<int>(text.size()) <= f.maxLength;
}

BlockChange BlockDialogModel::Store(const CItemBase& block) const {
  BlockChange change;
  change.block = block.Clone();
  // Without a clone the change goes back with a null block, so an overriding Store has to test the
  // block before using it.
  if (change.block == nullptr) return change;
  // The copy takes the block's place as the dialog changed it, the rest as it
  // stands: the view's selection and, while the program runs, its run.
  block.HandOverTo(*change.block);
  const int symbol = SymbolField();
  // A locked field keeps the block's value whatever a host typed into it.
  if (symbol >= 0 && (m_bEditable || !m_fields[static_cast<std::size_t>(symbol)].followsEditable)) {
    const std::string& text = m_fields[static_cast<std::size_t>(symbol)].value;
    // This covers the symbol only; a derived Store sets the flag for its own values afterwards.
    change.changed = text != block.m_strLabel2;
    change.block->SetLabel2(text);
  }
  return change;
}

// The field is searched by kind, so a dialog may add it at any position; the first one counts.
int BlockDialogModel::SymbolField() const noexcept {
  for (std::size_t i = 0; i < m_fields.size(); ++i) {
    if (m_fields[i].kind == BlockDialogField::Kind::Symbol) return static_cast<int>(i);
  }
  return -1;
}

int BlockDialogModel::AddSymbolField(const CItemBase& block) {
  BlockDialogField field;
  field.kind = BlockDialogField::Kind::Symbol;
  field.label = kSymbolLabel;
  field.value = block.m_strLabel2;
  field.followsEditable = true;
  return AddField(std::move(field));
}

int BlockDialogModel::AddNote(int label, std::string text) {
  BlockDialogField note;
  note.kind = BlockDialogField::Kind::ReadOnly;
  note.label = label;
  note.value = std::move(text);
  note.uiText = true;
  note.followsEditable = false;
  return AddField(std::move(note));
}

int BlockDialogModel::AddChoice(int label, std::vector<std::string> items, std::string value) {
  BlockDialogField list;
  list.kind = BlockDialogField::Kind::Choice;
  list.label = label;
  list.uiText = true;
  list.items = std::move(items);
  list.value = std::move(value);
  return AddField(std::move(list));
}

// The empty rule is static so that a reference to it outlives the call. A reference to a real rule
// may dangle once a later SetRule or SetRange makes the list grow.
const std::optional<IntegerField>& BlockDialogModel::RuleOf(int field) const {
  static const std::optional<IntegerField> kNoRule;
  return field >= 0 && field < static_cast<int>(m_numbers.size()) ? m_numbers[static_cast<std::size_t>(field)].rule
                                                                   : kNoRule;
}

// The rules run parallel to the fields by index but grow only on demand: a first rule for field 5
// makes six entries, the first five empty. The index must not be negative, which both callers
// check.
BlockDialogModel::NumberRule& BlockDialogModel::NumberRuleAt(int field) {
  if (static_cast<int>(m_numbers.size()) <= field) m_numbers.resize(static_cast<std::size_t>(field) + 1);
  return m_numbers[static_cast<std::size_t>(field)];
}

void BlockDialogModel::SetRule(int field, IntegerField rule) {
  if (field >= 0) NumberRuleAt(field).rule = rule;
}

void BlockDialogModel::SetRange(int field, std::string lowest, std::string highest) {
  if (field < 0) return;
  NumberRule& number = NumberRuleAt(field);
  number.lowest = std::move(lowest);
  number.highest = std::move(highest);
}

// A field that is hidden or switched off is out in any case; the lock on the block matters only to
// fields that follow it.
bool BlockDialogModel::UserEdits(int field) const noexcept {
  if (field < 0 || field >= static_cast<int>(m_fields.size())) return false;
  const BlockDialogField& f = m_fields[static_cast<std::size_t>(field)];
  return f.visible && f.enabled && (m_bEditable || !f.followsEditable);
}

// The model's own check goes first, so the check of the whole change sees only fields that have
// passed. Without a change check, passing the first is enough.
std::optional<BlockDialogRefusal> BlockDialogModel::Refusal() const {
  if (auto refusal = Check()) return refusal;
  return m_changeCheck ? m_changeCheck(*this) : std::nullopt;
}

// Goes through the fields in order and reports the first that fails. A whole-number rule decides
// alone; a field without one only has to hold a digit, and its range or mask serves to word the
// refusal.
std::optional<BlockDialogRefusal> BlockDialogModel::CheckNumbers() const {
  const auto refuse = [](int field, std::string lowest, std::string highest) {
    return BlockDialogRefusal{HexNumberField::kOutOfRange, {std::move(lowest), std::move(highest)}, field};
  };
  for (int field = 0; field < static_cast<int>(m_fields.size()); ++field) {
    const BlockDialogField& f = At(field);
    // A field the user cannot edit must not block OK, since the user could not correct it.
    if (f.kind != BlockDialogField::Kind::Text || !UserEdits(field)) continue;
    static const NumberRule kNone;
    const auto index = static_cast<std::size_t>(field);
    const NumberRule& number = index < m_numbers.size() ? m_numbers[index] : kNone;
    if (number.rule) {
      if (number.rule->Complete(f.value)) continue;
      return refuse(field, std::to_string(number.rule->low), std::to_string(number.rule->high));
    }
    // Only an emptied field is caught here; the limits of a decimal value are left to Accept while
    // typing.
    if (IntegerField::HoldsDigit(f.value)) continue;
    // A range set by SetRange goes before the mask, whose bounds can be wider than the values
    // taken.
    if (!number.highest.empty()) return refuse(field, number.lowest, number.highest);
    // An emptied field with the mask "#.##" names "0.00" to "9.99". With neither range nor mask it
    // is plain text and may be empty.
    if (f.mask.find('#') != std::string::npos) {
      return refuse(field, IntegerField::MaskBound(f.mask, '0'), IntegerField::MaskBound(f.mask, '9'));
    }
  }
  return std::nullopt;
}

// Returns an index, not a reference, because adding another field can move the earlier ones in
// memory. Fields are only appended here, so an index keeps its meaning.
int BlockDialogModel::AddField(BlockDialogField field) {
  m_fields.push_back(std::move(field));
  return static_cast<int>(m_fields.size()) - 1;
}

}  // namespace qm

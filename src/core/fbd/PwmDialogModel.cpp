// The PWM dialog: the eight-row table of T and t (or PN and PF) on two
// operand-reference rows, the modes and their pins.
#include "PwmDialogModel.h"

#include "OperandReference.h"

#include <core/model/CFBDProgram.h>
#include <core/model/CPWM.h>
#include <core/model/CSymbolTable.h>
#include <core/ui/DigitText.h>
#include <core/ui/IntegerField.h>

#include <algorithm>
#include <tuple>

namespace qm {

namespace {

using Op = PinStep::Op;

constexpr int kPwmModeLabel = 64734;
constexpr int kRowLabel = 64745;
constexpr int kPwmKindLabel = 64911;
constexpr int kReferenceLabel = 64912;
constexpr int kRows = 8;
constexpr int kHighestWord = 32767;
constexpr int kHighestFrequency = 1000;
/// An emptied constant, kept as such in the table until OK refuses it: no 0 stands in for it.
constexpr int kEmptied = -1;

// Modes 1 and 3 select a row by inputs 2 to 4; the pulse modes have En only.
constexpr PinStep kToOnePin[] = {{Op::Unlink, 2, 0}, {Op::Unlink, 3, 0}, {Op::Unlink, 4, 0},
                                 {Op::Drop, 2, 0},   {Op::Drop, 3, 0},   {Op::Drop, 4, 0}};
constexpr PinStep kToFourPins[] = {{Op::Add, 2, 0}, {Op::Add, 3, 0}, {Op::Add, 4, 0}};

std::string PwmDecimal(int value) { return std::to_string(value); }

}  // namespace

std::span<const PinStep> PwmDialogModel::PinChanges(int from, int to) noexcept {
  if (IsPulseMode(from) == IsPulseMode(to)) return {};
  return IsPulseMode(to) ? std::span<const PinStep>(kToOnePin) : kToFourPins;
}

std::optional<std::pair<BlockDialogRefusal, int>> PwmDialogModel::CheckTable(const Table& t, bool pulse) {
  std::optional<std::pair<BlockDialogRefusal, int>> failed;
  const auto fail = [&failed](int text, int operand, int row) {
    failed = std::pair{BlockDialogRefusal{text, {}, operand, {}}, row};
  };
  if (pulse) {
    if (t.periodSource[0] == 0 && (t.period[0] > kHighestWord || t.period[0] < 0)) fail(kPulseError, kPeriod, 0);
    if (t.widthSource[0] == 0 && (t.width[0] > kHighestFrequency || t.width[0] < 1)) fail(kPulseError, kWidth, 0);
    return failed;
  }
  // The last failing check names the row and field shown.
  for (int r = 0; r < kRows; ++r) {
    const auto i = static_cast<std::size_t>(r);
    const bool constantT = t.periodSource[i] == 0;
    const bool constantW = t.widthSource[i] == 0;
    if (constantT && (t.period[i] > kHighestWord || t.period[i] < 1)) fail(kTableError, kPeriod, r);
    if (constantW && (t.width[i] > kHighestWord || t.width[i] < 0)) fail(kTableError, kWidth, r);
    if (constantT && constantW && t.period[i] <= t.width[i]) fail(kTableError, kPeriod, r);
  }
  return failed;
}

int PwmDialogModel::Mode() const noexcept { return std::max(0, At(m_nMode).Selected()) + 1; }

int PwmDialogModel::ShownRow() const noexcept { return IsPulseMode(m_nShownMode) ? 0 : m_nShownRow; }

int PwmDialogModel::KindOf(int operand) const noexcept { return std::max(0, At(FieldsOf(operand).kind).Selected()); }

int PwmDialogModel::OperandOfField(int field) const noexcept {
  for (int op = 0; op < 2; ++op) {
    const RowFields& f = FieldsOf(op);
    if (field == f.kind || field == f.reference || field == f.value) return op;
  }
  return -1;
}

PwmDialogModel::Table PwmDialogModel::Stored() const {
  Table table = m_table;
  const auto r = static_cast<std::size_t>(ShownRow());
  const auto store = [&](int op, int& value, int& source) {
    const int kind = KindOf(op);
    source = SourceOfKind(kind);
    const std::string& constant = At(FieldsOf(op).value).value;
    if (kind != OperandReference::kConstant) {
      value = OperandReference::TypedValue(kind, At(FieldsOf(op).reference).value);
    } else {
      value = constant.empty() ? kEmptied : static_cast<int>(IntegerField::Value(constant));
    }
  };
  store(kPeriod, table.period[r], table.periodSource[r]);
  store(kWidth, table.width[r], table.widthSource[r]);
  return table;
}

void PwmDialogModel::StoreRow() { m_table = Stored(); }

void PwmDialogModel::ShowRow(int row) {
  m_nShownRow = std::clamp(row, 0, kRows - 1);
  At(m_nRow).value = PwmDecimal(m_nShownRow + 1);
  const auto r = static_cast<std::size_t>(ShownRow());
  const auto show = [this](int op, int value, int source, const char* placeholder) {
    const RowFields& f = FieldsOf(op);
    const int kind = KindOfSource(source);
    const bool constant = kind == OperandReference::kConstant;
    At(f.kind).value = OperandReference::KindName(kind);
    At(f.reference).enabled = !constant;
    At(f.reference).value = OperandReference::ReferenceText(kind, value);
    At(f.value).enabled = constant;
    At(f.value).value = !constant ? placeholder : value == kEmptied ? std::string() : PwmDecimal(value);
  };
  show(kPeriod, m_table.period[r], m_table.periodSource[r], "1");
  show(kWidth, m_table.width[r], m_table.widthSource[r], "0");
}

void PwmDialogModel::ShowLabels() {
  const bool pulse = IsPulseMode(m_nShownMode);
  At(m_nRow).visible = !pulse;
  At(FieldsOf(kPeriod).value).labelText = pulse ? "PN" : "T(ms)";
  At(FieldsOf(kWidth).value).labelText = pulse ? "PF" : "t(ms)";
  At(FieldsOf(kWidth).value).mask = pulse ? "####" : "#####";
  At(FieldsOf(kWidth).value).maxLength = pulse ? 4 : 5;
}

void PwmDialogModel::FillModeList() {
  BlockDialogField& mode = At(m_nMode);
  const bool first = FindNameIndex(ChosenName()) == 0;
  const bool paired = m_nStartMode >= 3 && m_nStartMode <= 5;
  // The paired modes drive the second PWM as well: only P01, only while it is free.
  const bool five = m_bQm3 && first && (m_nFree == 1 || (m_nFree <= 0 && paired));
  mode.items = five ? std::vector<std::string>{"1", "2", "3", "4", "5"} : std::vector<std::string>{"1", "2"};
  if (mode.Selected() < 0) mode.value = "1";
}

void PwmDialogModel::ResetTable(int mode) {
  m_table.period.fill(1);
  m_table.width.fill(0);
  m_table.periodSource.fill(0);
  m_table.widthSource.fill(0);
  if (IsPulseMode(mode)) {
    m_table.period[0] = 0;
    m_table.width[0] = 100;
  }
}

void PwmDialogModel::LoadExtras(const CItemBase& block, const CFBDProgram& program) {
  const auto& pwm = static_cast<const CPWM&>(block);
  m_table = {pwm.m_anPeriod, pwm.m_anWidth, pwm.m_anPeriodType, pwm.m_anWidthType};
  m_nStartMode = std::clamp(pwm.m_nMode, 1, 5);
  m_nShownMode = m_nStartMode;
  m_bQm3 = program.IsQM3Family();
  m_strShownName = block.m_strName;
  m_nFree = program.m_pSymbolTable ? program.m_pSymbolTable->FreeCount(CSymbolTable::kPwm) : 0;

  m_nMode = AddChoice(kPwmModeLabel, {}, PwmDecimal(m_nStartMode));
  // Only the number is locked while the simulator runs: the mode and its pins change as at any time.
  At(m_nMode).followsEditable = false;
  FillModeList();
  // The output follows the number the block was placed with.
  m_nOutput = AddChoice(0, {"1", "2"}, pwm.m_nOutput == 2 ? "2" : "1");
  At(m_nOutput).labelText = "Q:";
  At(m_nOutput).enabled = false;
  std::vector<std::string> rows;
  for (int r = 1; r <= kRows; ++r) rows.push_back(PwmDecimal(r));
  m_nRow = AddChoice(kRowLabel, std::move(rows), "1");
  // While the simulator runs only the number stays: the table is edited and
  // stored as at any other time.
  At(m_nRow).followsEditable = false;
  for (std::size_t op = 0; op < 2; ++op) {
    RowFields& f = m_rows[op];
    f.kind = AddChoice(kPwmKindLabel, OperandReference::Kinds(), "N");
    f.reference = AddEdit(kReferenceLabel, 3, {});
    f.value = AddEdit(0, 5, {});
    At(f.value).mask = "#####";
    for (const int field : {f.kind, f.reference, f.value}) {
      At(field).ownControl = true;
      At(field).followsEditable = false;
    }
  }
  ShowLabels();
  // A stored row outside the table shows row 1.
  ShowRow(pwm.m_nEntry >= 0 && pwm.m_nEntry < kRows ? pwm.m_nEntry : 0);
}

bool PwmDialogModel::ChoiceChanged() {
  // Loading asks too, before a number was chosen.
  if (m_nMode < 0 || ChosenName() == m_strShownName) return false;
  m_strShownName = ChosenName();
  StoreRow();
  // Another number starts a pulse or paired mode again in mode 1.
  if (Mode() >= 2) {
    At(m_nMode).value = "1";
    m_table.period[0] = 1;
    m_table.width[0] = 0;
    m_nShownMode = 1;
  }
  FillModeList();
  ShowLabels();
  ShowRow(ShownRow());
  return true;
}

bool PwmDialogModel::Accept(int field, const std::string& text) const {
  const int op = OperandOfField(field);
  if (op >= 0 && field == FieldsOf(op).reference) return OperandReference::IsTypedShape(KindOf(op), text);
  if (op >= 0 && field == FieldsOf(op).value) return DigitText::IsDigits(text, At(field).maxLength);
  return OperandDialogModel::Accept(field, text);
}

bool PwmDialogModel::Changed(int field) {
  if (field == m_nMode) {
    const int mode = Mode();
    if (mode == m_nShownMode) return false;
    ResetTable(mode);
    m_nShownMode = mode;
    ShowLabels();
    ShowRow(0);
    return true;
  }
  if (field == m_nRow) {
    const int row = std::max(0, At(m_nRow).Selected());
    if (row == m_nShownRow) return false;
    StoreRow();
    ShowRow(row);
    return true;
  }
  const int op = OperandOfField(field);
  if (op < 0) return OperandDialogModel::Changed(field);
  const RowFields& f = FieldsOf(op);
  if (field == f.kind) {
    StoreRow();
    const auto r = static_cast<std::size_t>(ShownRow());
    const bool reference = KindOf(op) != OperandReference::kConstant;
    const bool pulse = IsPulseMode(m_nShownMode);
    int& value = op == kPeriod ? m_table.period[r] : m_table.width[r];
    // A new source starts from 1 (a reference, a period) or 0 (a width constant).
    if (reference || !pulse) value = reference || op == kPeriod ? 1 : 0;
    ShowRow(m_nShownRow);
    return true;
  }
  // A reference stays as typed; OK checks its range.
  return false;
}

void PwmDialogModel::ShowRefusedRow(int row) {
  StoreRow();
  ShowRow(row);
}

std::optional<BlockDialogRefusal> PwmDialogModel::Check() const {
  const Table table = Stored();
  // Every row's references first: a row left with one out of range is shown again.
  for (int r = 0; r < (IsPulseMode(m_nShownMode) ? 1 : kRows); ++r) {
    const auto i = static_cast<std::size_t>(r);
    for (const auto& [op, source, value] : {std::tuple{kPeriod, table.periodSource[i], table.period[i]},
                                            std::tuple{kWidth, table.widthSource[i], table.width[i]}}) {
      if (OperandReference::InRange(KindOfSource(source), value)) continue;
      const_cast<PwmDialogModel*>(this)->ShowRefusedRow(r);
      return OperandReference::RangeRefusal(KindOfSource(source), FieldsOf(op).reference);
    }
  }
  auto failed = CheckTable(table, IsPulseMode(m_nShownMode));
  if (!failed) return std::nullopt;
  // The refused row is shown with its field focused: the one change of the
  // fields a refusal makes.
  const_cast<PwmDialogModel*>(this)->ShowRefusedRow(failed->second);
  failed->first.field = FieldsOf(failed->first.field).value;
  return failed->first;
}

void PwmDialogModel::StoreExtras(BlockChange& change) const {
  auto& pwm = static_cast<CPWM&>(*change.block);
  const int from = pwm.m_nMode;
  const Table table = Stored();
  const auto differs = [&change](auto& word, const auto& value) {
    if (word == value) return;
    word = value;
    change.changed = true;
  };
  differs(pwm.m_anPeriod, table.period);
  differs(pwm.m_anWidth, table.width);
  differs(pwm.m_anPeriodType, table.periodSource);
  differs(pwm.m_anWidthType, table.widthSource);
  differs(pwm.m_nEntry, m_nShownRow);
  const int to = Mode();
  differs(pwm.m_nMode, to);
  differs(pwm.m_nPinCount, IsPulseMode(to) ? 1 : 4);
  if (from == to) return;
  // After the renaming: the pins are found by the block's new name.
  change.tables = [name = ChosenName(), steps = PinChanges(from, to)](CFBDProgram& program) {
    PinScript::Run(program, name, steps);
    program.RebuildNumberPools();  // the paired modes take the other PWM's place
  };
}

// The rows as the operand-reference row widget edits them.

PresetRowView PwmDialogModel::Row(int row) const {
  if (row < 0 || row > 1) return {};
  const RowFields& f = FieldsOf(row);
  return OperandReference::View(KindOf(row), At(f.value).value, At(f.reference).value);
}

int PwmDialogModel::ItemCount() const noexcept { return OperandReference::kKinds; }

std::string PwmDialogModel::ItemName(int item) const { return OperandReference::KindName(item); }

void PwmDialogModel::ChooseItem(int row, int item) {
  if (row < 0 || row > 1 || item < 0 || item >= ItemCount() || item == KindOf(row)) return;
  const int field = FieldsOf(row).kind;
  At(field).value = ItemName(item);
  Changed(field);
}

HexNumberField::Edit PwmDialogModel::EditValueAt(int row, std::string_view previous, std::string_view text,
                                                 int caret) {
  const int field = row >= 0 && row <= 1 ? FieldsOf(row).value : -1;
  if (field < 0 || !Accept(field, std::string(text))) {
    return {false, std::string(previous), caret > 0 ? caret - 1 : 0, 0};
  }
  At(field).value = std::string(text);
  return {true, std::string(text), caret, static_cast<int>(IntegerField::Value(text))};
}

HexNumberField::Edit PwmDialogModel::EditSource(int row, std::string_view previous, std::string_view text,
                                                int caret) {
  const int field = row >= 0 && row <= 1 ? FieldsOf(row).reference : -1;
  if (field < 0 || !Accept(field, std::string(text))) {
    return {false, std::string(previous), caret > 0 ? caret - 1 : 0, 0};
  }
  At(field).value = std::string(text);
  Changed(field);
  const std::string& shown = At(field).value;
  return {true, shown, shown == text ? caret : static_cast<int>(shown.size()),
          OperandReference::ReferenceValue(KindOf(row), shown)};
}

}  // namespace qm

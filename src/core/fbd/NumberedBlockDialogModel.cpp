// The dialogs of the blocks numbered in a word of their own, from one table.
#include "NumberedBlockDialogModel.h"

#include "AnalogCompareDialogModel.h"
#include "ArDialogModel.h"
#include "CounterDialogModel.h"
#include "DrDialogModel.h"
#include "FilterDialogModel.h"
#include "PidDialogModel.h"
#include "RtcDialogModel.h"
#include "TimerDialogModel.h"

#include <core/model/CAS.h>
#include <core/model/CCV.h>
#include <core/model/CCounter.h>
#include <core/model/CDR.h>
#include <core/model/CFBDProgram.h>
#include <core/model/CItemBase.h>
#include <core/model/CPinList.h>
#include <core/model/CPinRecord.h>
#include <core/ui/HexNumberField.h>
#include <core/model/CMD.h>
#include <core/model/CMX.h>
#include <core/model/CPID.h>
#include <core/model/CAR.h>
#include <core/model/CSymbolTable.h>
#include <core/ui/BlockNumberField.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <utility>

namespace qm {

namespace {

// Gives the table one function pointer type for all models: each instance builds its own class and
// returns it as the base.
template <class Model>
std::unique_ptr<NumberedBlockDialogModel> Make() {
  return std::make_unique<Model>();
}

using M = CModelType;
using Plain = NumberedBlockDialogModel;
using F = IntegerField;
constexpr F kWord = F::Word();
constexpr F kPositive = F::Positive();

// clang-format off
const std::array<NumberedDialogSpec, 12> kTable{{
  {50, 884, "CASDlg", 64860, 64871, "AS ", &M::m_nAs, "AS=V1+V2-V3", &Word<CAS, &CAS::m_nCurValue>,
   {{{64882, "", 2, kWord, &Word<CAS, &CAS::m_nV1>}, {64883, "", 3, kWord, &Word<CAS, &CAS::m_nV2>},
     {64884, "", 4, kWord, &Word<CAS, &CAS::m_nV3>}}}, 3, &Make<Plain>, false},
  {51, 885, "CMDDlg", 64861, 64872, "MD ", &M::m_nMd, "MD=V1*V2/V3", &Word<CMD, &CMD::m_nCurValue>,
   {{{64882, "", 2, kWord, &Word<CMD, &CMD::m_nV1>}, {64883, "", 3, kWord, &Word<CMD, &CMD::m_nV2>},
     {64884, "", 4, kWord, &Word<CMD, &CMD::m_nV3>}}}, 3, &Make<Plain>, false},
  {53, 888, "CMXDlg", 64862, 64873, "MX ", &M::m_nMx, "", &Word<CMX, &CMX::m_nCurValue>,
   {{{64881, "", 4, kWord, &Word<CMX, &CMX::m_nV0>}, {64882, "", 5, kWord, &Word<CMX, &CMX::m_nV1>},
     {64883, "", 6, kWord, &Word<CMX, &CMX::m_nV2>}, {64884, "", 7, kWord, &Word<CMX, &CMX::m_nV3>}}}, 4,
   &Make<Plain>, false},
  {39, 2035, "CDRDlg", 64863, 64874, "DR ", &M::m_nDr, "", &Word<CDR, &CDR::m_nCurrent>,
   {{{64735, "", 2, kWord, &Word<CDR, &CDR::m_nPreset>, true}}}, 1, &Make<DrDialogModel>, true},
  {52, 886, "CPIDDlg", 64864, 64875, "PID ", &M::m_nPid, "", &Word<CPID, &CPID::m_nCurValue>,
   {{{0, "SV:", 2, kWord, &Word<CPID, &CPID::m_nSV>}, {0, "PV:", 3, kWord, &Word<CPID, &CPID::m_nPV>},
     {0, "Ts:", 4, kPositive, &Word<CPID, &CPID::m_nTs>}, {0, "Kp:", 5, kPositive, &Word<CPID, &CPID::m_nKp>},
     {0, "Ti:", 6, kPositive, &Word<CPID, &CPID::m_nTi>}, {0, "Td:", 7, kPositive, &Word<CPID, &CPID::m_nTd>}}}, 6,
   &Make<PidDialogModel>, false},
  {66, 5799, "CCVDlg", 64870, 64879, "CV ", &M::m_nCv, "", &Word<CCV, &CCV::m_nCurValue>,
   {{{0, "Source:", 2, kWord, &Word<CCV, &CCV::m_nSource>}, {0, "Min1:", 3, kWord, &Word<CCV, &CCV::m_nMin1>},
     {0, "Max1:", 4, kWord, &Word<CCV, &CCV::m_nMax1>}, {0, "Min2:", 5, kWord, &Word<CCV, &CCV::m_nMin2>},
     {0, "Max2:", 6, kWord, &Word<CCV, &CCV::m_nMax2>}}}, 5, &Make<Plain>, false},
  {54, 889, "CARDlg", 64865, 64876, "AR ", &M::m_nAr, "", &Word<CAR, &CAR::m_nCurValue>, {}, 0,
   &Make<ArDialogModel>, false},
  {22, 242, "CRTCDlg", 64866, 64877, "RTC ", &M::m_nRtc, "", nullptr, {}, 0, &Make<RtcDialogModel>, true},
  {23, 246, "CAnalogCompareDlg", 64867, 64878, "G ", &M::m_nComparators, "", nullptr, {}, 0,
   &Make<AnalogCompareDialogModel>, true},
  {20, 232, "CTimerDlg", 64971, 64960, "T ", &M::m_nTimers, "", nullptr, {}, 0, &Make<TimerDialogModel>, true},
  {21, 240, "CCounterDlg", 64972, 64961, "C ", &M::m_nCounters, "", &Word<CCounter, &CCounter::m_nCurValue>, {}, 0,
   &Make<CounterDialogModel>, true},
  {59, 5789, "CFilterDlg", 64973, 64962, "F ", &M::m_nF, "", nullptr, {}, 0, &Make<FilterDialogModel>, false},
}};
// clang-format on

constexpr int kNumberedBlockFunctionLabel = 64464;
constexpr int kNumberedBlockCurrentLabel = 64880;

std::string Decimal(int value) { return std::to_string(value); }

}  // namespace

std::span<const NumberedDialogSpec> NumberedBlockDialogModel::Table() noexcept { return kTable; }

// Returns null for a type without a row; Load and other callers have to handle that.
const NumberedDialogSpec* NumberedBlockDialogModel::SpecOf(int type) noexcept {
  for (const NumberedDialogSpec& spec : kTable) {
    if (spec.type == type) return &spec;
  }
  return nullptr;
}

int NumberedBlockDialogModel::Caption() const { return m_pSpec != nullptr ? m_pSpec->caption : 0; }

// Builds the fields in display order: function note, leading extras, number, current value, the
// row's values, further extras, symbol. The number and the first value remember their index, since
// what stands before them differs by type.
void NumberedBlockDialogModel::Load(const CItemBase& block, const CFBDProgram& program) {
  static const NumberedDialogSpec kNone{};
  m_pSpec = SpecOf(block.m_nType);
  // An unknown type points at an empty row, which is static because m_pSpec is still read after
  // Load returns.
  if (m_pSpec == nullptr) m_pSpec = &kNone;
  // Borrowed for the length of Load, since IsLinked needs it; the last line clears it again.
  m_pProgram = &program;
  // This pointer is kept and read again in Check, so the program's symbol table has to live that
  // long.
  m_pTable = program.m_pSymbolTable.get();
  m_strBlock = block.m_strName;
  m_nFamily = CFBDProgram::PoolFamilyOfType(block.m_nType);
  const CModelType* model = program.m_pCurrentModelType.get();
  // The row names the CModelType member that holds the count for its kind. Without a current model
  // the limit is 0.
  m_nLimit = model != nullptr && m_pSpec->count != nullptr ? model->*(m_pSpec->count) : 0;
  m_nOwn = CFBDProgram::PoolNumberOf(block);
  // Some blocks occupy a second number of the same family; Check must not report it as taken by
  // another block.
  m_nOwn2 = CFBDProgram::SecondPoolNumberOf(block);

  if (*m_pSpec->function != '\0') AddNote(kNumberedBlockFunctionLabel, m_pSpec->function);
  LoadLeading(block, program);
  BlockDialogField number;
  number.label = m_pSpec->numberLabel;
  number.maxLength = 2;
  number.value = BlockNumberField::Text(m_nOwn);
  m_nNumberField = AddField(std::move(number));
  if (m_pSpec->current != nullptr) {
    AddNote(kNumberedBlockCurrentLabel, Decimal(m_pSpec->current(const_cast<CItemBase&>(block))));
  }
  // Value i of the row sits at this index plus i, and Store finds it that way. Nothing may be
  // added between the value fields.
  m_nFirstValue = static_cast<int>(Fields().size());
  for (int i = 0; i < m_pSpec->valueCount; ++i) {
    const ValueFieldSpec& value = m_pSpec->values[static_cast<std::size_t>(i)];
    // Reading a word through the shared accessor; nothing is written here.
    const int word = value.word(const_cast<CItemBase&>(block));
    // A value marked registerRule follows the program's setting: with m_nDrSigned at 0 it takes
    // the unsigned rule in place of its own.
    const IntegerField rule = value.registerRule && program.m_nDrSigned == 0 ? IntegerField::Unsigned() : value.rule;
    const int field = AddRuled(value.label, Decimal(word), rule);
    At(field).labelText = value.labelText;
    // A linked input's constant stays as it is, locked.
    At(field).enabled = !IsLinked(value.pin);
  }
  LoadExtras(block, program);
  const int symbol = AddSymbolField(block);
  At(symbol).followsEditable = false;
  // The links OK may have to drop, as they are now: the program is not kept.
  m_linkedPins.clear();
  for (const int i : program.m_Pins.IndexesOfOwner(m_strBlock)) {
    const CPinRecord& pin = program.m_Pins.m_aPins[static_cast<std::size_t>(i)];
    // An output counts as linked by its number of links, an input by having a source name.
    const bool linked = pin.m_bOutput == 1 ? pin.m_nLinkCount > 0 : !pin.m_strSource.empty();
    if (linked) m_linkedPins.push_back({pin.m_bOutput == 1, std::atoi(pin.m_strPinNo.c_str())});
  }
  m_pProgram = nullptr;
}

// The number field has its own typing rule, a field with a registered rule uses that, and the rest
// go to the derived model.
bool NumberedBlockDialogModel::Accept(int field, const std::string& text) const {
  if (field == m_nNumberField) return BlockNumberField::Accept(text);
  if (const auto& rule = RuleOf(field)) return rule->Accept(text);
  return AcceptExtra(field, text);
}

bool NumberedBlockDialogModel::Changed(int field) {
  if (field != m_nNumberField) return ExtraChanged(field);
  std::string& text = At(field).value;
  const std::string shown = BlockNumberField::Shown(text);
  const bool upper = shown != text;
  text = shown;
  // NumberChanged() has to stand first: after "upper ||" it would be skipped whenever the text was
  // also rewritten. It runs with the normalized text already in the field.
  return NumberChanged() || upper;
}

int NumberedBlockDialogModel::ChosenNumber() const noexcept {
  return BlockNumberField::Number(At(m_nNumberField).value);
}

// The derived model's checks run before the lock test, so they can refuse even when the number and
// values are locked. The number is tested for range first, then for double use.
std::optional<BlockDialogRefusal> NumberedBlockDialogModel::Check() const {
  if (auto refusal = CheckExtras()) return refusal;
  // Also the fields left open while the block is locked (a filter's presets).
  if (auto refusal = CheckNumbers()) return refusal;
  if (!m_bEditable) return std::nullopt;
  const std::string& text = At(m_nNumberField).value;
  // A block keeps a number past the model's count it already has.
  if (text.empty() || (!BlockNumberField::InRange(text, m_nLimit) && BlockNumberField::Number(text) != m_nOwn)) {
    return BlockDialogRefusal{HexNumberField::kOutOfRange,
                              {BlockNumberField::Text(1), BlockNumberField::Text(std::max(m_nLimit, 1))},
                              m_nNumberField};
  }
  const int number = ChosenNumber();
  // A number past the model's count reaches no in-use table.
  const bool outside = number < 1 || number > m_nLimit;
  // The block's own numbers are free to it, even where the table shows them in use.
  const bool own = number == m_nOwn || (m_nOwn2 > 0 && number == m_nOwn2);
  const bool taken = !own && m_pTable != nullptr && m_pTable->IsUsed(m_nFamily, number);
  if ((outside && number != m_nOwn) || taken) {
    return BlockDialogRefusal{BlockNumberField::kDoubleUse, {static_cast<long long>(number)}, m_nNumberField,
                              m_pSpec->prefix};
  }
  return std::nullopt;
}

BlockChange NumberedBlockDialogModel::Store(const CItemBase& block) const {
  BlockChange change = BlockDialogModel::Store(block);
  // With no block in the change there is nothing to write into, so the extras are skipped too.
  if (change.block == nullptr) return change;
  // While locked, the number and values stay as the block has them; StoreExtras below still runs
  // for fields that remain open.
  if (m_bEditable) {
    const int number = ChosenNumber();
    if (number != CFBDProgram::PoolNumberOf(block)) {
      CFBDProgram::SetPoolNumber(*change.block, number);
      change.changed = true;
    }
    for (int i = 0; i < m_pSpec->valueCount; ++i) {
      // A reference into the change's block, so the assignment below writes the word itself. It is
      // compared first, because afterwards the old value is gone.
      int& word = m_pSpec->values[static_cast<std::size_t>(i)].word(*change.block);
      const int value = static_cast<int>(IntegerField::Value(At(m_nFirstValue + i).value));
      if (word != value) change.changed = true;
      word = value;
    }
  }
  StoreExtras(change, block);
  return change;
}

// With locked false the field stays open while the rest of the dialog is locked. The rule is set
// last, because it is filed under the index AddField returns.
int NumberedBlockDialogModel::AddRuled(int label, std::string value, IntegerField rule, bool locked) {
  BlockDialogField edit;
  edit.label = label;
  edit.maxLength = rule.length;
  edit.value = std::move(value);
  edit.followsEditable = locked;
  const int field = AddField(std::move(edit));
  SetRule(field, rule);
  return field;
}

bool NumberedBlockDialogModel::IsLinked(int pin) const {
  // Works during Load alone: afterwards m_pProgram is null and the answer is false for any pin.
  // Code that runs later asks HasLink. A pin of 0 or less means the value has no input.
  if (m_pProgram == nullptr || pin <= 0) return false;
  return m_pProgram->HasInputSource(m_strBlock, pin) != 0;
}

bool NumberedBlockDialogModel::HasLink(const PinStep& step) const {
  // Direction and pin number must both match, so an input and an output with the same number stay
  // apart.
  return std::find(m_linkedPins.begin(), m_linkedPins.end(), std::pair{step.output, step.pin}) != m_linkedPins.end();
}

// Adds the unlinking to the work the change does on the program later. Only a link that existed at
// Load marks the change, but the script is attached either way.
void NumberedBlockDialogModel::DropCoilLinks(BlockChange& change, std::span<const PinStep> unlinks) const {
  if (std::any_of(unlinks.begin(), unlinks.end(), [this](const PinStep& step) { return HasLink(step); })) {
    change.changed = true;
  }
  // The earlier action is moved into the new one and runs first, so calls can be chained. The name
  // is copied, but the span is just a view: the steps it points at must outlive the change, as a
  // static table does.
  change.tables = [then = std::move(change.tables), name = m_strBlock, unlinks](CFBDProgram& program) {
    if (then) then(program);
    PinScript::Run(program, name, unlinks);
  };
}

}  // namespace qm

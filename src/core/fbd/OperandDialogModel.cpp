// The dialogs of blocks numbered by their name, from one table.
#include "OperandDialogModel.h"

#include "AinputDialogModel.h"
#include "AqDialogModel.h"
#include "HmiDialogModel.h"
#include "HsInputDialogModel.h"
#include "LinkDialogModel.h"
#include "MarkerDialogModel.h"
#include "NqDialogModel.h"
#include "PwmDialogModel.h"
#include "ReferenceDialogModel.h"
#include "VDialogModel.h"

#include <core/model/CFBDProgram.h>
#include <core/model/CItemBase.h>
#include <core/model/CSymbolTable.h>
#include <core/platform/StringTable.h>

#include <array>
#include <charconv>

namespace qm {

namespace {

// Gives every table row a plain function pointer that builds its model, handed back as a pointer
// to the base class, so that the constexpr table can hold it without a captured state.
template <class Model>
std::unique_ptr<OperandDialogModel> Make() {
  return std::make_unique<Model>();
}

using M = CModelType;
using OperandPlain = OperandDialogModel;

// clang-format off
constexpr std::array<OperandDialogSpec, 21> kOperandTable{{
  // type form  class           caption number  count              make                      hmi    note
  {2,  186,  "CInputDlg",    64700, 64710, &M::m_nInputs,      &Make<OperandPlain>,             true,  0},
  {4,  516,  "CHSInputDlg",  64701, 64711, &M::m_nFastInputs,  &Make<HsInputDialogModel>, false, 0},
  {5,  208,  "COutputDlg",   64702, 64712, &M::m_nOutputs,     &Make<OperandPlain>,             false, 0},
  {6,  5786, "CXDlg",        64703, 64713, &M::m_nX,           &Make<OperandPlain>,             true,  0},
  {7,  220,  "CYOutDlg",     64704, 64714, &M::m_nY,           &Make<OperandPlain>,             false, 0},
  {8,  5785, "CMarkerDlg",   64705, 64715, &M::m_nMarkers,     &Make<MarkerDialogModel>, true,  0},
  {9,  746,  "CNMarkerDlg",  64706, 64716, &M::m_nNMarkers,    &Make<OperandPlain>,             true,  0},
  {32, 861,  "CZDlg",        64707, 64717, &M::m_nZ,           &Make<OperandPlain>,             true,  0},
  {60, 5790, "CJInputDlg",   64700, 64710, &M::m_nJ,           &Make<OperandPlain>,             true,  0},
  {61, 5791, "CKOutputDlg",  64708, 64718, &M::m_nK,           &Make<OperandPlain>,             false, 0},
  {3,  204,  "CAinputDlg",   64722, 64710, &M::m_nAnalogInputs, &Make<AinputDialogModel>, false, 0},
  {37, 999,  "CATDlg",       64723, 64728, &M::m_nAt,          &Make<OperandPlain>,             false, 64733},
  {38, 2034, "CAQDlg",       64724, 64729, &M::m_nAq,          &Make<AqDialogModel>,     false, 0},
  {33, 858,  "CVDlg",        64725, 64711, &M::m_nAnalogInputs, &Make<VDialogModel>,     false, 0},
  {62, 5792, "CNIDlg",       64726, 64730, &M::m_nNi,          &Make<OperandPlain>,             false, 0},
  {63, 5793, "CNQDlg",       64727, 64731, &M::m_nNq,          &Make<NqDialogModel>,     false, 0},
  {10, 226,  "CHMIDlg",      64741, 64742, &M::m_nH,           &Make<HmiDialogModel>,    false, 0},
  {13, 556,  "CLinkDlg",     64748, 64711, &M::m_nL,           &Make<LinkDialogModel>,   false, 0},
  {64, 5795, "CLGDlg",       64868, 64909, &M::m_nLg,          &Make<ReferenceDialogModel>, false, 0},
  {65, 5798, "CMVDlg",       64869, 64910, &M::m_nMv,          &Make<ReferenceDialogModel>, false, 0},
  {11, 229,  "CPWMDlg",      64978, 64979, &M::m_nPwm,         &Make<PwmDialogModel>,    false, 0},
}};
// clang-format on

}  // namespace

std::span<const OperandDialogSpec> OperandDialogModel::Table() noexcept { return kOperandTable; }

// The result points into the static table, so Load can keep it in m_pSpec without owning it.
const OperandDialogSpec* OperandDialogModel::SpecOf(int type) noexcept {
  for (const OperandDialogSpec& spec : kOperandTable) {
    if (spec.type == type) return &spec;
  }
  return nullptr;
}

// The last two characters must both be read as one number: "Ai05" gives 5, while "Ai5" ends in
// "i5" and gives 0. With a highest of 8, "AQ12" gives 0 as well, so 0 stands for every kind of
// failure.
int OperandDialogModel::ChannelOf(const std::string& name, int highest) noexcept {
  if (name.size() < 2) return 0;
  int value = 0;
  const char* first = name.data() + name.size() - 2;
  const auto [end, error] = std::from_chars(first, first + 2, value);
  if (error != std::errc() || end != first + 2 || value < 1 || value > highest) return 0;
  return value;
}

// The row is unknown until Load has run, so the caption is 0 before that.
int OperandDialogModel::Caption() const { return m_pSpec != nullptr ? m_pSpec->caption : 0; }

// The order of steps counts: row, pool family, count and own name come first because the number
// list is built from them, and the number field is added before the hooks run. The table is kept
// as a plain pointer, so the program has to outlive this model's use of it.
void OperandDialogModel::Load(const CItemBase& block, const CFBDProgram& program) {
  // Static because m_pSpec keeps its address after Load returns; a type without a row thus still
  // leaves Spec() something to dereference.
  static const OperandDialogSpec kNone{};
  m_pSpec = SpecOf(block.m_nType);
  if (m_pSpec == nullptr) m_pSpec = &kNone;
  m_pTable = program.m_pSymbolTable.get();
  m_nFamily = CFBDProgram::PoolFamilyOfType(block.m_nType);
  const CModelType* model = program.m_pCurrentModelType.get();
  // Without a model, or with a row that names no count, the count is 0; the list is then empty and
  // the field becomes read-only.
  m_nModelCount = model != nullptr && m_pSpec->count != nullptr ? model->*(m_pSpec->count) : 0;
  m_strOwn = block.m_strName;

  const OperandNumberList list(m_pTable, m_nFamily, m_nModelCount, m_strOwn);
  BlockDialogField number;
  number.label = m_pSpec->numberLabel;
  if (list.IsEmpty()) {
    // Nothing to choose: the block keeps its name, and the form says why.
    number.kind = BlockDialogField::Kind::ReadOnly;
    number.value = m_strOwn + "  " + LoadString(kNoFreeNumber);
    number.uiText = true;
  } else {
    number.kind = BlockDialogField::Kind::Choice;
    number.items = list.Names();
    // OwnEntry falls back to 0 when the list lacks the own name, for instance one beyond the
    // model's count. The first free name is then preselected, and OK can rename the block although
    // nobody touched the list.
    number.value = list.Names()[static_cast<std::size_t>(list.OwnEntry())];
  }
  m_nNumberField = AddField(std::move(number));
  if (m_pSpec->note != 0) AddNote(0, LoadString(m_pSpec->note));
  LoadExtras(block, program);
  const int symbol = AddSymbolField(block);
  At(symbol).followsEditable = false;
  // Runs last, once the number field and the kind's extra fields exist, so that fields following
  // the choice start in step with it.
  ChoiceChanged();
}

// The hook runs only when the number field itself changed; a kind whose other fields drive each
// other has to override this method.
bool OperandDialogModel::Changed(int field) { return field == m_nNumberField && ChoiceChanged(); }

// In the read-only case the field's value is the name plus a message, so it must not be used as a
// name. That case, a locked dialog and a missing selection all yield the block's own name.
std::string OperandDialogModel::ChosenName() const {
  const BlockDialogField& number = At(m_nNumberField);
  if (number.kind != BlockDialogField::Kind::Choice || !m_bEditable || number.Selected() < 0) return m_strOwn;
  return number.value;
}

// The base builds the change first; if it carries no block, neither the name nor the extras are
// written. The changed flag is only ever raised here, so what the base found stays. StoreExtras
// runs even when the name is the same, and sees the new name already in place.
BlockChange OperandDialogModel::Store(const CItemBase& block) const {
  BlockChange change = BlockDialogModel::Store(block);
  if (change.block == nullptr) return change;
  const std::string name = ChosenName();
  if (name != block.m_strName) {
    change.block->m_strName = name;
    change.changed = true;
  }
  StoreExtras(change);
  return change;
}

// Searches with the table, family and count that Load kept, so it is of use only after Load.
int OperandDialogModel::FindNameIndex(const std::string& name) const noexcept {
  return OperandNumberList::FindNameIndex(m_pTable, m_nFamily, m_nModelCount, name);
}

// Parsing stops at the first character that is no digit, so "12a" gives 12. Empty text and a
// number too large for an int leave the initial 0.
int OperandDialogModel::IntOf(int field) const noexcept {
  const std::string& text = At(field).value;
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Pin numbers are stored as text, so pin 3 is compared as "3". The first matching input record
// decides; an output with the same number is passed over, and a pin without a record counts as not
// connected.
bool OperandDialogModel::IsInputConnected(const CFBDProgram& program, const std::string& block, int pin) {
  const std::string number = std::to_string(pin);
  for (const CPinRecord& p : program.m_Pins.m_aPins) {
    if (p.m_bOutput == 0 && p.m_strOwner == block && p.m_strPinNo == number) return !p.m_strSource.empty();
  }
  return false;
}

// The returned index is what the kind keeps to reach the field later through At or IntOf.
int OperandDialogModel::AddEdit(int label, int maxLength, std::string value) {
  BlockDialogField edit;
  edit.label = label;
  edit.maxLength = maxLength;
  edit.value = std::move(value);
  edit.followsEditable = false;
  return AddField(std::move(edit));
}


}  // namespace qm

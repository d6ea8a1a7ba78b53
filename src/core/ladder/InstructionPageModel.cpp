/*
 * Holds what the editor pages share: a working table and its backup, the index of the element
 * shown, its symbol, and the number texts a field could not accept. A key goes from TypeKey to
 * ChooseNumber, which puts the backup back and calls the virtual ShowElement, so a derived page
 * refreshes too. Held records texts while the user types, ShowElement drops those whose field is
 * hidden, and HeldNumberRefusal reports what is left at OK. MakeInstructionPage picks the class
 * for an element type. The info and the program are kept by reference and must outlive the page.
 */
#include "InstructionPageModel.h"

#include "AnalogComparePageModel.h"
#include "AnnotationCanvas.h"
#include "ArPageModel.h"
#include "CounterPageModel.h"
#include "FilterPageModel.h"
#include "HmiPageModel.h"
#include "LinkPageModel.h"
#include "MuPageModel.h"
#include "OperandRowsPage.h"
#include "PidPageModel.h"
#include "PwmPageModel.h"
#include "RtcPageModel.h"
#include "ShiftPageModel.h"
#include "TimerPageModel.h"

#include <core/model/CLADProgram.h>
#include <core/model/ElementTypes.h>
#include <core/model/LadOperandNotes.h>

#include <algorithm>
#include <utility>

namespace qm {

InstructionPageModel::InstructionPageModel(const InstructionPageInfo& info, const CLADProgram& program)
    : m_info(info), m_program(program) {}

InstructionPageModel::~InstructionPageModel() = default;

int InstructionPageModel::EntryCount() const noexcept { return NumberEntries(m_info, m_program); }

bool InstructionPageModel::IsReadOnly() const noexcept {
  return m_program.m_bSimulating != 0 || m_program.m_bMonitoring.load() != 0;
}

// The bytes are copied, so edits on the page do not reach the caller's table. The index stays as
// it was and nothing is redrawn from here; the next ShowElement reads the stored note because the
// typed symbol is dropped.
void InstructionPageModel::LoadTable(std::span<const std::uint8_t> table) {
  m_Table.assign(table.begin(), table.end());
  m_Backup = m_Table;
  m_heldNumbers.clear();
  DropTypedSymbol();
}

void InstructionPageModel::ShowElement(int index) {
  // The inner max keeps the upper bound at 0 for an empty list, since std::clamp needs low <=
  // high. With 31 entries, index 40 becomes 30 and -1 becomes 0.
  const int shown = std::clamp(index, 0, std::max(EntryCount() - 1, 0));
  // This compares with the index shown before, so it has to run before m_nIndex is assigned below.
  if (!m_bSymbolTyped || shown != m_nIndex) {
    m_strSymbol = LadOperandNotes::GetOperandNote(m_program, m_info.type, shown);
    m_bSymbolTyped = false;
  }
  m_nIndex = shown;
  // OK checks only what the user can see and mend.
  std::erase_if(m_heldNumbers, [this](const auto& held) { return !HeldFieldShown(held.first); });
}

void InstructionPageModel::TypeSymbol(std::string symbol) {
  m_strSymbol = std::move(symbol);
  m_bSymbolTyped = true;
}

void InstructionPageModel::ChooseNumber(int entry) {
  // The whole table returns to the backup, so edits made to other elements since the backup was
  // taken are undone as well.
  if (HasTable()) m_Table = m_Backup;
  m_heldNumbers.clear();
  // Without this, choosing the number already shown would keep the typed symbol, because
  // ShowElement sees the same index.
  DropTypedSymbol();
  ShowElement(entry);
}

std::optional<EditRefusal> InstructionPageModel::HeldNumberRefusal() const {
  if (m_heldNumbers.empty()) return std::nullopt;
  // The map is ordered by field key, so with several held fields the one with the lowest key is
  // reported.
  const HeldNumber& held = m_heldNumbers.begin()->second;
  if (!held.message.empty()) return EditRefusal{held.message, {}, false};
  return EditRefusal{HexNumberField::RangeMessage(held.highest, held.lowest), {}, false};
}

const std::string* InstructionPageModel::HeldText(int field) const {
  const auto it = m_heldNumbers.find(field);
  return it != m_heldNumbers.end() ? &it->second.text : nullptr;
}

HexNumberField::Edit InstructionPageModel::Held(int field, HexNumberField::Edit edit, int highest, int lowest) {
  // An edit that is neither held nor accepted leaves an earlier hold in place.
  if (edit.held) {
    m_heldNumbers[field] = {highest, edit.text, lowest};
  } else if (edit.accepted) {
    m_heldNumbers.erase(field);
  }
  return edit;
}

NumberListTyping::Outcome InstructionPageModel::TypeKey(int key, bool listDropped) {
  if (!m_info.typed) return {};
  // The highest number typing reaches is the highest the list holds.
  const NumberListTyping::Outcome outcome = m_typing.OnKey(key, listDropped, EntryCount(), EntryCount());
  if (outcome.consumed) ChooseNumber(outcome.entry);
  return outcome;
}

std::uint8_t InstructionPageModel::RecordByte(int i) const noexcept {
  if (!HasTable() || m_nIndex < 0) return 0;
  // A negative i wraps around in this sum, which does no harm because i >= 0 is tested before the
  // table is read. With 20-byte records, index 2 and i = 3 give byte 43.
  const std::size_t at = static_cast<std::size_t>(m_info.recordBytes) * static_cast<std::size_t>(m_nIndex) +
                         static_cast<std::size_t>(i);
  return i >= 0 && at < m_Table.size() ? m_Table[at] : 0;
}

std::uint8_t& InstructionPageModel::EntryByte(int index, int i) {
  const std::size_t at = static_cast<std::size_t>(m_info.recordBytes) * static_cast<std::size_t>(std::max(index, 0)) +
                         static_cast<std::size_t>(std::max(i, 0));
  // Growing adds zero bytes and may move the storage, so a reference from an earlier call must not
  // be used after this one.
  if (at >= m_Table.size()) m_Table.resize(at + 1);
  return m_Table[at];
}

std::string InstructionPageModel::LiveText(int value) const { return IsReadOnly() ? B5Dec(value) : std::string(); }

int InstructionPageModel::ShownMode() const noexcept { return RecordByte(2) >> 4; }

std::unique_ptr<InstructionPageModel> MakeInstructionPage(int type, const CLADProgram& program) {
  const InstructionPageInfo* info = FindInstructionPage(type);
  if (info == nullptr) return nullptr;
  switch (type) {
    case ElemType::S: return std::make_unique<ShiftPageModel>(*info, program);
    case ElemType::T: return std::make_unique<TimerPageModel>(*info, program);
    case ElemType::C: return std::make_unique<CounterPageModel>(*info, program);
    case ElemType::G: return std::make_unique<AnalogComparePageModel>(*info, program);
    case ElemType::F: return std::make_unique<FilterPageModel>(*info, program);
    case ElemType::R: return std::make_unique<RtcPageModel>(*info, program);
    case ElemType::P: return std::make_unique<PwmPageModel>(*info, program);
    case ElemType::PI: return std::make_unique<PidPageModel>(*info, program);
    case ElemType::AR: return std::make_unique<ArPageModel>(*info, program);
    case ElemType::MU: return std::make_unique<MuPageModel>(*info, program);
    case ElemType::H: return std::make_unique<HmiPageModel>(*info, program);
    case ElemType::L: return std::make_unique<LinkPageModel>(*info, program);
    default: break;
  }
  // Types without a class of their own are tried as operand rows first; what has no layout there
  // gets the plain model.
  if (const OperandPageInfo* layout = OperandRowsPage::FindLayout(type)) {
    return std::make_unique<OperandRowsPage>(*info, *layout, program);
  }
  return std::make_unique<InstructionPageModel>(*info, program);
}

}  // namespace qm

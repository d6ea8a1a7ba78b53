// The block properties dispatcher: registry, checks, commit and closing steps.
#include "BlockPropertiesDispatcher.h"

#include "BlDialogModel.h"
#include "FbdEditHost.h"
#include "LogicDialogModel.h"
#include "MuDialogModel.h"
#include "NumberedBlockDialogModel.h"
#include "OperandDialogModel.h"
#include "ShiftDialogModel.h"

#include <core/model/CFBDProgram.h>
#include <core/model/CItemBase.h>
#include <core/model/CSymbolTable.h>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace qm {

namespace {

constexpr int kSplitPoint = 36;
constexpr int kLogicForm = 250;
constexpr int kShiftForm = 780;
constexpr int kBlForm = 940;
constexpr int kMuForm = 5784;

template <class Model>
std::unique_ptr<BlockDialogModel> Make() {
  return std::make_unique<Model>();
}

using D = BlockPropertiesDispatcher;

/// The registry: the blocks numbered by their name from their table, the
/// others by hand; every type without a row falls to the logic dialog (symbol
/// only), the last row.
const std::vector<D::Row>& Rows() {
  static const std::vector<D::Row> rows = [] {
    std::vector<D::Row> made;
    for (const OperandDialogSpec& spec : OperandDialogModel::Table()) {
      const D::Policy policy{D::Editable::UnlessSimulating, D::Renumber::ByName, spec.hmiRepair};
      made.push_back({spec.type, spec.form, [make = spec.make] { return std::unique_ptr<BlockDialogModel>(make()); },
                      policy});
    }
    for (const NumberedDialogSpec& spec : NumberedBlockDialogModel::Table()) {
      const D::Policy policy{D::Editable::UnlessSimulatingOrMonitoring, D::Renumber::ByNumberWord, spec.hmiRepair};
      made.push_back({spec.type, spec.form, [make = spec.make] { return std::unique_ptr<BlockDialogModel>(make()); },
                      policy});
    }
    made.push_back({12, kShiftForm, &Make<ShiftDialogModel>, {D::Editable::UnlessSimulatingOrMonitoring}});
    made.push_back({58, kBlForm, &Make<BlDialogModel>, {D::Editable::UnlessSimulatingOrMonitoring}});
    made.push_back({57, kMuForm, &Make<MuDialogModel>,
                    {D::Editable::UnlessSimulatingOrMonitoring, D::Renumber::ByNumberWord}});
    made.push_back({-1, kLogicForm, &Make<LogicDialogModel>, {}});
    return made;
  }();
  return rows;
}

}  // namespace

BlockPropertiesDispatcher::BlockPropertiesDispatcher(FbdEditHost& host, HmiRepair repair)
    : m_host(host), m_repair(std::move(repair)) {}

const BlockPropertiesDispatcher::Row& BlockPropertiesDispatcher::RowOf(int type) noexcept {
  const auto& rows = Rows();
  for (const Row& row : rows) {
    if (row.type == type) return row;
  }
  return rows.back();
}

int BlockPropertiesDispatcher::FindNameIndex(const CSymbolTable& table, int family,
                                             const std::string& name) noexcept {
  return table.PositionOf(family, name);
}

bool BlockPropertiesDispatcher::IsEditable(const CFBDProgram& program, const Policy& policy) noexcept {
  if (program.m_bSimulating != 0) return false;
  return policy.editable != Editable::UnlessSimulatingOrMonitoring || program.m_bMonitoring == 0;
}

bool BlockPropertiesDispatcher::OpensOnPlacing(int type) noexcept {
  static constexpr std::array kPlacedThroughDialog{20, 21, 22, 23, 39, 50, 51, 52, 53, 54, 57, 58, 59, 66};
  const bool listed = std::find(kPlacedThroughDialog.begin(), kPlacedThroughDialog.end(), type) !=
                      kPlacedThroughDialog.end();
  return listed && RowOf(type).type == type;
}

std::unique_ptr<CItemBase> BlockPropertiesDispatcher::EditNewBlock(const CFBDProgram& program,
                                                                   const CItemBase& block) {
  const Row& row = RowOf(block.m_nType);
  std::unique_ptr<BlockDialogModel> model = row.make();
  model->m_bPlacing = true;
  model->Load(block, program);
  // As for a placed block, the form runs the checks at OK and stays open on a
  // refusal: the user mends what is too much and keeps the rest.
  model->m_changeCheck = [&program, &block, policy = row.policy](const BlockDialogModel& m) {
    const BlockChange change = m.Store(block);
    return change.block != nullptr ? NewBlockRefusal(program, block, *change.block, policy) : std::nullopt;
  };
  if (!m_host.RunBlockDialog(*model, row.form)) return nullptr;
  // Unchanged fields still place the block: OK is the user's yes.
  BlockChange change = model->Store(block);
  if (change.block == nullptr) return nullptr;
  // Again for a host whose form closed without asking.
  if (const auto refusal = NewBlockRefusal(program, block, *change.block, row.policy)) {
    m_host.ShowMessage(refusal->Format());
    return nullptr;
  }
  return std::move(change.block);
}

std::optional<BlockDialogRefusal> BlockPropertiesDispatcher::NewBlockRefusal(const CFBDProgram& program,
                                                                             const CItemBase& offered,
                                                                             const CItemBase& placed,
                                                                             const Policy& policy) {
  if (auto refusal = CheckChange(program, offered, placed, policy)) return refusal;
  // The mode chosen decides what the new block takes: held to the limits placing keeps.
  if (!program.FitsLimits(placed, nullptr)) return BlockDialogRefusal{kOverRange, {}, 0, {}};
  return std::nullopt;
}

bool BlockPropertiesDispatcher::EditBlockProperties(CFBDProgram& program, int index, int* edited) {
  if (index < 0 || index >= program.m_Blocks.GetCount()) return false;
  const CItemBase& block = *program.m_Blocks.m_aItems[static_cast<std::size_t>(index)];
  if (block.m_nType == kSplitPoint) return false;
  const Row& row = RowOf(block.m_nType);
  std::unique_ptr<BlockDialogModel> model = row.make();
  model->m_bEditable = IsEditable(program, row.policy);
  model->Load(block, program);
  // The form runs the model's Refusal at OK and stays open on one, the whole
  // change's checks included: the user mends what is too much and keeps the rest.
  model->m_changeCheck = [&program, &block, policy = row.policy](const BlockDialogModel& m) {
    return ChangeRefusal(program, block, m.Store(block), policy);
  };
  // A locked model still takes what its form leaves open (a symbol, a preset).
  if (!m_host.RunBlockDialog(*model, row.form)) return false;
  BlockChange change = model->Store(block);
  if (!change.changed || change.block == nullptr) return false;
  // Again for a host whose form closed without asking.
  if (const auto refusal = ChangeRefusal(program, block, change, row.policy)) {
    m_host.ShowMessage(refusal->Format());
    return false;
  }
  const int after = Commit(program, index, std::move(change), row.policy);
  if (edited != nullptr) *edited = after;
  return true;
}

std::optional<BlockDialogRefusal> BlockPropertiesDispatcher::ChangeRefusal(const CFBDProgram& program,
                                                                           const CItemBase& before,
                                                                           const BlockChange& change,
                                                                           const Policy& policy) {
  if (!change.changed || change.block == nullptr) return std::nullopt;
  if (auto refusal = CheckChange(program, before, *change.block, policy)) return refusal;
  // A mode that takes more memory or counts as a function block is held to
  // the limits placing keeps.
  if (!program.FitsLimits(*change.block, &before)) return BlockDialogRefusal{kOverRange, {}, 0, {}};
  return std::nullopt;
}

std::optional<BlockDialogRefusal> BlockPropertiesDispatcher::CheckChange(const CFBDProgram& program,
                                                                         const CItemBase& before,
                                                                         const CItemBase& after,
                                                                         const Policy& policy) {
  const int family = CFBDProgram::PoolFamilyOfType(before.m_nType);
  const CSymbolTable* table = program.m_pSymbolTable.get();
  if (after.m_nType != before.m_nType) return BlockDialogRefusal{kNumberTaken, {}, 0, {}};
  if (policy.renumber == Renumber::ByName && after.m_strName != before.m_strName) {
    const int position = table != nullptr ? FindNameIndex(*table, family, after.m_strName) : -1;
    if (position < 0 || table->IsUsed(family, position + 1)) {
      return BlockDialogRefusal{kNumberTaken, {static_cast<long long>(position + 1)}, 0, {}};
    }
  }
  if (policy.renumber == Renumber::ByNumberWord) {
    const int number = CFBDProgram::PoolNumberOf(after);
    const bool inRange = table != nullptr && number >= 1 && number <= table->Count(family);
    // The block's own numbers (a timer pair's second one too) are free to it.
    const bool own = number == CFBDProgram::PoolNumberOf(before) || number == CFBDProgram::SecondPoolNumberOf(before);
    if (!inRange || (!own && table->IsUsed(family, number))) {
      return BlockDialogRefusal{kNumberTaken, {static_cast<long long>(number)}, 0, {}};
    }
  }
  return std::nullopt;
}

int BlockPropertiesDispatcher::Commit(CFBDProgram& program, int index, BlockChange change, const Policy& policy) {
  auto& slot = program.m_Blocks.m_aItems[static_cast<std::size_t>(index)];
  const int family = CFBDProgram::PoolFamilyOfType(slot->m_nType);
  CSymbolTable* table = program.m_pSymbolTable.get();
  const std::string oldName = slot->m_strName;
  const int oldNumber = CFBDProgram::PoolNumberOf(*slot);
  const int newNumber = CFBDProgram::PoolNumberOf(*change.block);
  const std::string newName = change.block->m_strName;
  slot = std::move(change.block);
  const CItemBase* committed = slot.get();
  bool renamed = false;
  if (policy.renumber == Renumber::ByName && newName != oldName) {
    program.RenameBlockPins(oldName, newName);
    if (table != nullptr) {
      // Only what the block held goes back: a name outside the list held nothing.
      const int held = FindNameIndex(*table, family, oldName) + 1;
      if (table->IsUsed(family, held)) table->GiveBack(family, held);
      table->Take(family, FindNameIndex(*table, family, newName) + 1);
    }
    renamed = true;
  }
  const bool moved = policy.renumber == Renumber::ByNumberWord && newNumber != oldNumber;
  if (moved && table != nullptr) {
    // Only what the block held goes back.
    if (table->IsUsed(family, oldNumber)) table->GiveBack(family, oldNumber);
    table->Take(family, newNumber);
  }
  // After the renaming, so that pin steps find the block's pins by its new name.
  if (change.tables) change.tables(program);
  // A block numbered in a word keeps its name, but its new number or mode may
  // leave page items showing a value it no longer has (a timer in coil mode,
  // a comparator without Ay): those items go.
  const bool numbered = policy.renumber == Renumber::ByNumberWord;
  if ((renamed || numbered) && policy.hmiRepair && m_repair) m_repair(oldName, newName);
  Close(program);
  const auto& items = program.m_Blocks.m_aItems;
  const auto it = std::find_if(items.begin(), items.end(), [committed](const auto& b) { return b.get() == committed; });
  return it != items.end() ? static_cast<int>(it - items.begin()) : -1;
}

bool BlockPropertiesDispatcher::EditNoteText(CFBDProgram& program, int index) {
  if (index < 0 || index >= static_cast<int>(program.m_Notes.m_aNotes.size())) return false;
  std::string text = program.m_Notes.m_aNotes[static_cast<std::size_t>(index)].m_strText;
  if (!m_host.EditNoteText(text)) return false;
  auto& note = program.m_Notes.m_aNotes[static_cast<std::size_t>(index)];
  if (text == note.m_strText) return false;
  note.m_strText = std::move(text);
  Close(program);
  return true;
}

void BlockPropertiesDispatcher::Close(CFBDProgram& program) {
  // Undo and redo never bring back a simulation or monitor highlight.
  for (CWire& wire : program.m_Wires.m_aWires) wire.m_nSignal = 0;
  program.PushUndo();
  m_host.Invalidate();
  m_host.MarkModified();
}

}  // namespace qm

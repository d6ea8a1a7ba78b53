/*
 * Keeps the participants bound to a program in one shared list and calls their hooks when the
 * program leaves, is shown or changes run mode. Add stores an entry and returns a Registration,
 * which holds the list weakly and removes the entry by id when reset or destroyed. The steps go
 * through Walk, which visits the entries in role order; the entry's row decides which hooks run.
 */
#include "ProgramTransitions.h"

#include <core/model/CProgramBase.h>

#include <algorithm>

namespace qm {

RunModeState RunModeOf(const CProgramBase& program) noexcept {
  return RunModeState{program.m_bLinked != 0, program.m_bSimulating != 0, program.m_bMonitoring != 0,
                      program.m_bReadBusy != 0 || program.m_bWriteBusy != 0};
}

// The role's value is the index, so kTransitionTable must keep the enum's order, and kCount is no
// valid argument.
const TransitionRow& TransitionRowOf(TransitionRole role) noexcept {
  return kTransitionTable[static_cast<std::size_t>(role)];
}

struct ProgramTransitions::Entry {
  int id;
  TransitionRole role;
  Hooks hooks;
};

struct ProgramTransitions::Entries {
  std::vector<Entry> list;

  const Entry* Find(int id) const {
    const auto it = std::find_if(list.begin(), list.end(), [id](const Entry& e) { return e.id == id; });
    return it != list.end() ? &*it : nullptr;
  }
};

ProgramTransitions::Registration& ProgramTransitions::Registration::operator=(Registration&& other) noexcept {
  if (this != &other) {
    // Without this the participant held so far would stay in the list with no Registration to
    // remove it.
    Reset();
    m_table = std::move(other.m_table);
    m_nId = other.m_nId;
    other.m_table.reset();
  }
  return *this;
}

void ProgramTransitions::Registration::Reset() noexcept {
  // When the table is gone, or after an earlier Reset, the lock fails and there is nothing to
  // remove.
  if (const std::shared_ptr<Entries> table = m_table.lock()) {
    std::erase_if(table->list, [id = m_nId](const Entry& e) { return e.id == id; });
  }
  m_table.reset();
}

ProgramTransitions::ProgramTransitions(std::span<const TransitionRow> rows)
    : m_rows(rows.begin(), rows.end()), m_entries(std::make_shared<Entries>()) {}

const TransitionRow& ProgramTransitions::RowOf(TransitionRole role) const noexcept {
  const auto it = std::find_if(m_rows.begin(), m_rows.end(), [role](const TransitionRow& r) { return r.role == role; });
  return it != m_rows.end() ? *it : TransitionRowOf(role);
}

ProgramTransitions::~ProgramTransitions() = default;

ProgramTransitions::Registration ProgramTransitions::Add(TransitionRole role, Hooks hooks) {
  // Ids are not reused, so an id noted by a walk cannot come to mean a later participant.
  const int id = m_nNextId++;
  m_entries->list.push_back(Entry{id, role, std::move(hooks)});
  return Registration(m_entries, id);
}

std::vector<int> ProgramTransitions::WalkOrder() const {
  std::vector<const Entry*> order;
  for (const Entry& e : m_entries->list) order.push_back(&e);
  // Sorts by enum value, not by position in m_rows. Ids 1, 2, 3 with roles kViewState, kClockSet,
  // kViewState give 2, 1, 3.
  std::stable_sort(order.begin(), order.end(),
                   [](const Entry* a, const Entry* b) { return a->role < b->role; });
  std::vector<int> ids;
  for (const Entry* e : order) ids.push_back(e->id);
  return ids;
}

template <typename Call>
void ProgramTransitions::Walk(Call call) {
  // The table is kept alive and looked up again at each turn: a hook may
  // close windows, which takes them out, or even end the table's owner.
  const std::shared_ptr<Entries> entries = m_entries;
  // The ids are fixed before the first hook runs, so a participant added during the walk is not
  // called in it.
  for (const int id : WalkOrder()) {
    const Entry* entry = entries->Find(id);
    if (entry == nullptr) continue;
    const TransitionRow& row = RowOf(entry->role);
    const Hooks hooks = entry->hooks;  // the entry may go while its hook runs
    call(row, hooks);
  }
}

void ProgramTransitions::ApplyTypedEdits(ProgramLeaveReason why) {
  Walk([why](const TransitionRow& row, const Hooks& hooks) {
    if (row.leave == LeaveAction::kAskThenClose && hooks.apply) hooks.apply(why);
  });
}

void ProgramTransitions::ProgramLeaving(ProgramLeaveReason why) {
  Walk([why](const TransitionRow& row, const Hooks& hooks) {
    switch (row.leave) {
      case LeaveAction::kAskThenClose:
        // Applying comes first because close drops what was typed; close is called even if apply
        // took the participant out, as hooks is a copy.
        if (hooks.apply) hooks.apply(why);
        if (hooks.close) hooks.close();
        break;
      case LeaveAction::kClose:
        if (hooks.close) hooks.close();
        break;
      case LeaveAction::kRebind:
        if (hooks.release) hooks.release(why);
        break;
    }
  });
}

void ProgramTransitions::ProgramShown() {
  Walk([](const TransitionRow& row, const Hooks& hooks) {
    if (row.leave == LeaveAction::kRebind && hooks.shown) hooks.shown();
  });
}

void ProgramTransitions::RunModeChanged(const RunModeChange& change) {
  if (change.before == change.after) return;
  Walk([&change](const TransitionRow& row, const Hooks& hooks) {
    if (row.followsRunMode && hooks.runMode) hooks.runMode(change);
  });
}

std::vector<TransitionRole> ProgramTransitions::Roles() const {
  std::vector<TransitionRole> roles;
  // No hook runs between listing and lookup, so Find has an entry for each id; a role registered
  // twice appears twice.
  for (const int id : WalkOrder()) roles.push_back(m_entries->Find(id)->role);
  return roles;
}

bool ProgramTransitions::Has(TransitionRole role) const {
  return std::any_of(m_entries->list.begin(), m_entries->list.end(),
                     [role](const Entry& e) { return e.role == role; });
}

}  // namespace qm

/*
 * Keeps a configured and a last written value for each block member a wire overwrites, and
 * compares the live member with the written one to tell a later edit from a wired value.
 */
#include "FbdConfiguredMembers.h"

#include "CFBDProgram.h"

#include <algorithm>
#include <utility>

namespace qm {

CItemBase* FbdConfiguredMembers::Find(CFBDProgram& program, const Entry& entry) {
  CItemBase* block = program.BlockNamed(entry.block);
  return block != nullptr && block->m_nType == entry.type && entry.member.is(*block) ? block : nullptr;
}

void FbdConfiguredMembers::Write(CItemBase& block, const FbdMemberAccess& member, double value) {
  if (!member.is(block)) return;
  const auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
    return e.member.get == member.get && e.block == block.m_strName && e.type == block.m_nType;
  });
  const double now = member.get(block);
  member.set(block, value);
  if (it == m_entries.end()) {
    m_entries.push_back({block.m_strName, block.m_nType, member, now, member.get(block)});
    return;
  }
  // Changed since the wire wrote it: the panel's value is the configured one now.
  if (now != it->written) it->configured = now;
  // Read back instead of keeping the argument, because an int member truncates: 12.7 is stored as
  // 12, and comparing that with 12.7 would look like a panel edit.
  it->written = member.get(block);
}

void FbdConfiguredMembers::PutBack(CFBDProgram& program) {
  for (const Entry& e : m_entries) {
    CItemBase* block = Find(program, e);
    if (block != nullptr && e.member.get(*block) == e.written) e.member.set(*block, e.configured);
  }
  m_entries.clear();
}

void FbdConfiguredMembers::SwapForSave(CFBDProgram& program) {
  for (Entry& e : m_entries) {
    CItemBase* block = Find(program, e);
    if (block == nullptr || e.member.get(*block) != e.written) continue;
    e.member.set(*block, e.configured);
    // The configured value now counts as the written one, so a second call finds it in the member
    // and puts the run's value back.
    std::swap(e.configured, e.written);
  }
}

}  // namespace qm

/*
 * Carries what the simulation tools changed in the program's simulated arrays into the matching
 * FBD blocks. Both notifications fetch the active program, run TakeToolStates and then repaint; a
 * rule action also passes its earlier snapshot, so operands that did not change are skipped.
 * Without an active program they do nothing, not even a repaint.
 */
#include "FbdSimToolAdapter.h"

#include "FbdOperandStates.h"

#include <core/model/CFBDProgram.h>
#include <core/model/CHSInput.h>
#include <core/model/CInput.h>
#include <core/model/CX.h>
#include <core/model/CZ.h>

#include <span>

namespace qm {

namespace {

// Returns the flag's address so that the caller can set it; a block that is none of these three
// kinds yields null.
int* ToggledFlag(CItemBase& block) noexcept {
  if (auto* i = dynamic_cast<CInput*>(&block)) return &i->m_bForced;
  if (auto* x = dynamic_cast<CX*>(&block)) return &x->m_bForced;
  if (auto* z = dynamic_cast<CZ*>(&block)) return &z->m_bForced;
  return nullptr;
}

}  // namespace

FbdSimToolAdapter::FbdSimToolAdapter(ProgramSource source, Force force)
    : m_source(std::move(source)), m_force(std::move(force)) {}

CFBDProgram* FbdSimToolAdapter::ActiveProgram() { return m_source ? m_source() : nullptr; }

bool FbdSimToolAdapter::ForceOperand(std::string_view operand, bool on) {
  return m_force && m_force(std::string(operand), on);
}

void FbdSimToolAdapter::SetOperandState(CFBDProgram& program, int blockIndex, int state) {
  CItemBase* block = program.m_Blocks.At(blockIndex);
  // Leaving early on an equal state keeps m_nPrevState and the toggled flag as they are, so
  // setting the same state twice does not erase the recorded change.
  if (block == nullptr || block->m_nState == state) return;
  block->m_nPrevState = block->m_nState;
  block->m_nState = state;
  if (int* toggled = ToggledFlag(*block)) *toggled = 1;
}

void FbdSimToolAdapter::TakeToolStates(CFBDProgram& p, const ElementStates* before) {
  ElementStates unchanged = before != nullptr ? *before : ElementStates{};
  for (int i = 0; i < p.m_Blocks.GetCount(); ++i) {
    CItemBase& block = *p.m_Blocks.At(i);
    const std::span<int> states = FbdOperandStates(p.m_elemStates, block.m_nType);
    const int n = block.ChannelNumber();
    // Channel numbers count from 1: channel 3 reads states[2]. A number outside the array is not
    // used as an index.
    if (!states.empty() && n >= 1 && n <= static_cast<int>(states.size())) {
      const auto k = static_cast<std::size_t>(n - 1);
      if (before != nullptr && FbdOperandStates(unchanged, block.m_nType)[k] == states[k]) continue;
      SetOperandState(p, i, states[k] != 0 ? 1 : 0);
    } else if (auto* fast = dynamic_cast<CHSInput*>(&block)) {
      // A name ending in 1 takes HS-I01; every other one HS-I02.
      const bool first = !block.m_strName.empty() && block.m_strName.back() == '1';
      fast->m_nSetValue = p.m_anSimHsInput[first ? 0 : 1];
    }
  }
}

void FbdSimToolAdapter::OnStatesChanged() {
  CFBDProgram* p = ActiveProgram();
  if (p == nullptr) return;
  TakeToolStates(*p);
  if (m_repaint) m_repaint();
}

void FbdSimToolAdapter::OnRuleAction(const ElementStates& before) {
  CFBDProgram* p = ActiveProgram();
  if (p == nullptr) return;
  TakeToolStates(*p, &before);
  if (m_repaint) m_repaint();
}

}  // namespace qm

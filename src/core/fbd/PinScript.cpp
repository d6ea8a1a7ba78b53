/*
 * Carries out a list of pin steps on one block of a program, found by its name. Each step goes to
 * the input or the output side and ends in calls on the program, which owns the pins and wires.
 * Steps run in the given order, each on what the one before it left.
 */
#include "PinScript.h"

#include <core/model/CFBDProgram.h>
#include <core/model/CItemBase.h>

namespace qm {

namespace {

const CItemBase* FindBlock(const CFBDProgram& program, const std::string& name) {
  for (const auto& item : program.m_Blocks.m_aItems) {
    if (item->m_strName == name) return item.get();
  }
  return nullptr;
}

/// The link of the input goes and is made again between the same two pins.
void Relay(CFBDProgram& program, const CItemBase* block, int pin) {
  // Both ends have to be read before the disconnect, since the wire that tells them is gone
  // afterwards.
  int source = -1;
  int target = -1;
  program.FindPinWireEnds(block, pin, 0, &source, &target);
  program.DisconnectPin(block, pin, 0);
  const auto& pins = program.m_Pins.m_aPins;
  const auto count = static_cast<int>(pins.size());
  // Ends that stayed at -1, or that lie outside the pin list as it is after the disconnect, make
  // no new link.
  if (source < 0 || target < 0 || source >= count || target >= count) return;
  program.ConnectPins(pins[static_cast<std::size_t>(source)], pins[static_cast<std::size_t>(target)], 1);
}

/// Every link of the output goes.
void UnlinkOutput(CFBDProgram& program, const CItemBase* block, int pin) {
  // Each pass removes one link; a pass that removes none ends it.
  for (auto links = program.m_Wires.m_aWires.size(); links > 0; links = program.m_Wires.m_aWires.size()) {
    program.DisconnectPin(block, pin, 1);
    if (program.m_Wires.m_aWires.size() == links) return;
  }
}

// Drop and Add share one call whose third argument is 0 or 1; the last argument, 1, names the
// output side. Renumber and FreeFirst do nothing for an output.
void RunOutputStep(CFBDProgram& program, const CItemBase* block, const PinStep& step) {
  switch (step.op) {
    case PinStep::Op::Unlink: UnlinkOutput(program, block, step.pin); break;
    case PinStep::Op::Drop: program.AddBlockPin(block, step.pin, 0, 1); break;
    case PinStep::Op::Add: program.AddBlockPin(block, step.pin, 1, 1); break;
    case PinStep::Op::Renumber: break;
    case PinStep::Op::Relay: program.RewireBlockPin(block, step.pin, 1); break;
    case PinStep::Op::FreeFirst: break;
  }
}

}  // namespace

// A name that no block holds leaves the program untouched. The block is looked up once and its
// pointer serves every step, so no step may remove or replace the block.
void PinScript::Run(CFBDProgram& program, const std::string& name, std::span<const PinStep> steps) {
  const CItemBase* block = FindBlock(program, name);
  if (block == nullptr) return;
  for (const PinStep& step : steps) {
    if (step.output) {
      RunOutputStep(program, block, step);
      continue;
    }
    switch (step.op) {
      case PinStep::Op::Unlink: program.DisconnectPin(block, step.pin, 0); break;
      case PinStep::Op::Drop: program.AddBlockPin(block, step.pin, 0, 0); break;
      case PinStep::Op::Add: program.AddBlockPin(block, step.pin, 1, 0); break;
      case PinStep::Op::Renumber: program.RenumberPin(block, step.pin, step.to); break;
      case PinStep::Op::Relay: Relay(program, block, step.pin); break;
      case PinStep::Op::FreeFirst: program.DisconnectFirstInput(name); break;
    }
  }
}

}  // namespace qm

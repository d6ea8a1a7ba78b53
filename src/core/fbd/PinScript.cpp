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
  int source = -1;
  int target = -1;
  program.FindPinWireEnds(block, pin, 0, &source, &target);
  program.DisconnectPin(block, pin, 0);
  const auto& pins = program.m_Pins.m_aPins;
  const auto count = static_cast<int>(pins.size());
  if (source < 0 || target < 0 || source >= count || target >= count) return;
  program.ConnectPins(pins[static_cast<std::size_t>(source)], pins[static_cast<std::size_t>(target)], 1);
}

}  // namespace

void PinScript::Run(CFBDProgram& program, const std::string& name, std::span<const PinStep> steps) {
  const CItemBase* block = FindBlock(program, name);
  if (block == nullptr) return;
  for (const PinStep& step : steps) {
    switch (step.op) {
      case PinStep::Op::Unlink: program.DisconnectPin(block, step.pin, 0); break;
      case PinStep::Op::Drop: program.AddBlockPin(block, step.pin, 0, 0); break;
      case PinStep::Op::Add: program.AddBlockPin(block, step.pin, 1, 0); break;
      case PinStep::Op::Renumber: program.RenumberPin(block, step.pin, step.to); break;
      case PinStep::Op::Relay: Relay(program, block, step.pin); break;
    }
  }
}

}  // namespace qm

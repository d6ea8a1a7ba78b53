#include "FbdTestDiagram.h"

#include <core/model/FbdBlockTypes.h>

#include <stdexcept>

namespace qm::tests {

CItemBase& AddFbdBlock(CFBDProgram& program, int type, const std::string& name, Point pos) {
  std::unique_ptr<CItemBase> block = FbdBlockTypes::CreateForEditor(type);
  if (!block) throw std::logic_error("no block class for type " + std::to_string(type));
  block->m_strName = name;
  block->m_ptPos = pos;
  program.BuildNewBlockPins(block.get());
  for (const CPinRecord& pin : program.m_NewBlockPins.m_aPins) program.m_Pins.Append(pin);
  CItemBase& added = program.m_Blocks.Add(std::move(block));
  program.UpdatePinPositions(&added);
  return added;
}

CPinRecord& AddFbdPin(CFBDProgram& program, const std::string& owner, const std::string& pinNo,
                      int output) {
  CPinRecord pin;
  pin.m_nId = program.m_Pins.GetMaxPinId() + 1;
  pin.m_strOwner = owner;
  pin.m_strPinNo = pinNo;
  pin.m_bOutput = output;
  program.m_Pins.Append(pin);
  program.UpdatePinPositions(program.BlockNamed(owner));
  return FbdPin(program, owner, pinNo, output);
}

CPinRecord& FbdPin(CFBDProgram& program, const std::string& owner, const std::string& pinNo,
                   int output) {
  const int index = program.m_Pins.FindPin(owner, pinNo, output);
  if (index < 0) throw std::logic_error("no pin " + owner + "/" + pinNo);
  return program.m_Pins.m_aPins[static_cast<std::size_t>(index)];
}

int FbdUndoDepth(CFBDProgram& program) {
  int depth = 0;
  while (program.Undo()) ++depth;
  for (int i = 0; i < depth; ++i) program.Redo();
  return depth;
}

}  // namespace qm::tests

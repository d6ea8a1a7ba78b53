#include "LadderElementEditor.h"

namespace qm {

bool LadderElementEditor::EditContact(CLADProgram& /*program*/, ContactEditRequest& /*request*/) { return false; }

bool LadderElementEditor::EditCoil(CLADProgram& /*program*/, CoilEditRequest& /*request*/) { return false; }

bool LadderElementEditor::EditComment(CommentRow& /*texts*/) { return false; }

bool LadderElementEditor::EditNetworkOutputs(CLADProgram& /*program*/,
                                             std::array<std::uint8_t, kNetworkOutputBytes>& /*settings*/) {
  return false;
}

bool LadderElementEditor::EditPrintTitle(CLADProgram& /*program*/) { return false; }

bool LadderElementEditor::EditDataRegisters(CLADProgram& /*program*/, std::array<std::uint8_t, kDrTableBytes>& /*table*/) {
  return false;
}

bool LadderElementEditor::EditAnalogOutputs(CLADProgram& /*program*/, AqOutputModel& /*model*/) { return false; }

}  // namespace qm

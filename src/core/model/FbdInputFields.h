#ifndef QM_CORE_MODEL_FBDINPUTFIELDS_H
#define QM_CORE_MODEL_FBDINPUTFIELDS_H

namespace qm {

class CItemBase;

/// Where an input's source sits in a transfer frame: the text position and,
/// for a value group, its flag ('1' an operand); pos -1 for no field.
struct InputFieldPlace {
  int pos = -1;
  int flag = -1;
};

/// Input k of a block in a frame of the command index, as
/// CFBDProgram::FillInputFields writes it. The upload reads the fields back
/// from the same table, so one rule serves both ways.
InputFieldPlace InputFieldOf(int index, const CItemBase* block, int k);

}  // namespace qm

#endif

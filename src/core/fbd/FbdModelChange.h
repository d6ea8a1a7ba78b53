#ifndef QM_CORE_FBD_FBDMODELCHANGE_H
#define QM_CORE_FBD_FBDMODELCHANGE_H

namespace qm {

class CFBDProgram;
class CModelType;

/**
 * @brief The number pools of an FBD program after it took another relay
 *        model: sized by the new model's counts, keeping the numbers the
 *        blocks use.
 *
 * The pools are made again from the blocks themselves, so every family (MV
 * and CV included) carries its numbers over. A number at or above the new
 * count keeps no flag but still counts as used; a family the new model lacks
 * has no free number.
 */
class FbdModelChange final {
public:
  FbdModelChange() = delete;

  /// After the new model was made current; `previous` is the model before.
  static void Apply(CFBDProgram& program, const CModelType& previous);
};

}  // namespace qm

#endif

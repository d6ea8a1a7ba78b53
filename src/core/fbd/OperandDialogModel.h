#ifndef QM_CORE_FBD_OPERANDDIALOGMODEL_H
#define QM_CORE_FBD_OPERANDDIALOGMODEL_H

#include "BlockDialogModel.h"
#include "OperandNumberList.h"

#include <core/model/CModelType.h>

#include <memory>
#include <span>
#include <string>

namespace qm {

class OperandDialogModel;

/// One row of the table of dialogs whose block is numbered by its name.
struct OperandDialogSpec {
  int type = 0;
  int form = 0;                      ///< the dialog's resource id
  const char* className = "";        ///< the form's class (and its picture's name)
  int caption = 0;                   ///< string ids of the caption and the number label
  int numberLabel = 0;
  int CModelType::*count = nullptr;  ///< the model's count of the family
  std::unique_ptr<OperandDialogModel> (*make)() = nullptr;
  bool hmiRepair = false;            ///< HMI pages can show the operand (I, J, X, Z, M, N)
  int note = 0;                      ///< a fixed note under the list (string id); 0 none
};

/**
 * @brief The dialog of a block numbered by its name: the number list of the
 *        family's free names plus the block's own, the symbol, and what a
 *        kind adds between them (a preset, a channel, a mode).
 *
 * OK renames the block to the chosen entry (the dispatcher renumbers pins,
 * links, pools and HMI pages); an empty list keeps the block's name and the
 * form says so. While the block may not change, only the list is locked.
 * A kind with fields of its own overrides the three hooks.
 */
class OperandDialogModel : public BlockDialogModel {
public:
  // Static methods
  /// Every row: the ten operands, the six analog operands, HMI, link, LG and MV.
  static std::span<const OperandDialogSpec> Table() noexcept;
  /// The row of a type; null for a type without one.
  static const OperandDialogSpec* SpecOf(int type) noexcept;
  /// The decimal value of a name's last two characters (Ai05 -> 5, AQ02 -> 2);
  /// 0 unless it lies in 1..highest.
  static int ChannelOf(const std::string& name, int highest) noexcept;

  // General methods
  int Caption() const override;
  void Load(const CItemBase& block, const CFBDProgram& program) final;
  bool Changed(int field) override;
  BlockChange Store(const CItemBase& block) const final;

  /// The position of a name in the family within the model's count; 0 when absent.
  int FindNameIndex(const std::string& name) const noexcept;
  /// The name OK gives the block: the chosen entry, or its own when the list is empty.
  std::string ChosenName() const;
  const OperandDialogSpec& Spec() const noexcept { return *m_pSpec; }
  int NumberField() const noexcept { return m_nNumberField; }
  const std::string& OwnName() const noexcept { return m_strOwn; }

  /// "No free number: the block keeps its name."
  static constexpr int kNoFreeNumber = 64721;

protected:
  /// Adds the kind's fields (after the list, before the symbol).
  virtual void LoadExtras(const CItemBase& /*block*/, const CFBDProgram& /*program*/) {}
  /// The chosen entry changed; true when a field follows it.
  virtual bool ChoiceChanged() { return false; }
  /// Writes the kind's fields into the change (block and tables).
  virtual void StoreExtras(BlockChange& /*change*/) const {}
  /// The field's text as an int (0 for none).
  int IntOf(int field) const noexcept;
  /// Whether input pin `pin` of the named block has a source (its constant is
  /// then locked).
  static bool IsInputConnected(const CFBDProgram& program, const std::string& block, int pin);
  /// Adds an edit of the kind's own (open while the list is locked).
  int AddEdit(int label, int maxLength, std::string value);

private:
  const OperandDialogSpec* m_pSpec = nullptr;
  const CSymbolTable* m_pTable = nullptr;
  int m_nFamily = -1;
  int m_nModelCount = 0;
  int m_nNumberField = -1;
  std::string m_strOwn;
};

}  // namespace qm

#endif

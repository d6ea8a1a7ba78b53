#ifndef QM_CORE_FBD_NUMBEREDBLOCKDIALOGMODEL_H
#define QM_CORE_FBD_NUMBEREDBLOCKDIALOGMODEL_H

#include "BlockDialogModel.h"
#include "PinScript.h"

#include <core/model/CModelType.h>
#include <core/ui/IntegerField.h>

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace qm {

class CSymbolTable;
class NumberedBlockDialogModel;

/// A word of a block class, reached through its type (see Word()).
using BlockWord = int& (*)(CItemBase&);

/// One value field of a table row: a constant that stands for an input while
/// the input's pin has no link.
struct ValueFieldSpec {
  int label = 0;                  ///< string id; 0 when labelText is given
  const char* labelText = "";     ///< a label that is no text of the table ("SV:")
  int pin = 0;                    ///< its input pin; the field is locked while linked
  IntegerField rule;
  BlockWord word = nullptr;
  bool registerRule = false;      ///< follows the program's DR sign mode instead of `rule`
};

/// One row of the table of dialogs whose block keeps its number in a word.
struct NumberedDialogSpec {
  int type = 0;
  int form = 0;                      ///< the dialog's resource id
  const char* className = "";        ///< the form's class (and its picture's name)
  int caption = 0;
  int numberLabel = 0;
  const char* prefix = "";           ///< before the double-use text ("MD ")
  int CModelType::*count = nullptr;  ///< the model's count of the kind
  const char* function = "";         ///< the function line ("AS=V1+V2-V3"); empty for none
  BlockWord current = nullptr;       ///< the current value shown; null for none
  std::array<ValueFieldSpec, 7> values{};
  int valueCount = 0;
  std::unique_ptr<NumberedBlockDialogModel> (*make)() = nullptr;
  bool hmiRepair = false;            ///< HMI pages can show the block's values
};

/// The word W of block class B (a member pointer of the class or its base).
template <class B, auto W>
int& Word(CItemBase& block) {
  return static_cast<B&>(block).*W;
}

/**
 * @brief The dialogs of the function blocks numbered in a word of their own:
 *        the number field (BlockNumberField), the current value, the value
 *        fields of the kind's table row (IntegerField, locked while their input
 *        is linked) and the symbol; AS, MD, MX, DR, PID and CV are their row
 *        and nothing more, AR, RTC and the comparator add fields of their own.
 *
 * OK refuses a number another block of the kind holds with the kind's prefix
 * and string 62380; the dispatcher moves the in-use mark. While the block may
 * not change, the number and values are locked and the symbol stays open.
 */
class NumberedBlockDialogModel : public BlockDialogModel {
public:
  // Static methods
  static std::span<const NumberedDialogSpec> Table() noexcept;
  /// The row of a type; null for a type without one.
  static const NumberedDialogSpec* SpecOf(int type) noexcept;

  // General methods
  int Caption() const override;
  void Load(const CItemBase& block, const CFBDProgram& program) final;
  bool Accept(int field, const std::string& text) const final;
  bool Changed(int field) final;
  std::optional<BlockDialogRefusal> Check() const final;
  BlockChange Store(const CItemBase& block) const final;

  const NumberedDialogSpec& Spec() const noexcept { return *m_pSpec; }
  int NumberField() const noexcept { return m_nNumberField; }
  /// The highest number the field takes: the model's count of the kind.
  int Limit() const noexcept { return m_nLimit; }
  /// The number OK stores ("0" and "00" are 1).
  int ChosenNumber() const noexcept;

protected:
  /// Fields of the kind before the number (a mode list).
  virtual void LoadLeading(const CItemBase& /*block*/, const CFBDProgram& /*program*/) {}
  /// Fields of the kind after the values, before the symbol.
  virtual void LoadExtras(const CItemBase& /*block*/, const CFBDProgram& /*program*/) {}
  /// Whether an extra field may hold the text; the default takes any within its length.
  virtual bool AcceptExtra(int field, const std::string& text) const { return BlockDialogModel::Accept(field, text); }
  /// An extra field changed; true when any field follows it.
  virtual bool ExtraChanged(int /*field*/) { return false; }
  /// The number field took a new number.
  virtual bool NumberChanged() { return false; }
  /// The kind's own refusal at OK, before the number's.
  virtual std::optional<BlockDialogRefusal> CheckExtras() const { return std::nullopt; }
  /// Writes the kind's fields into the change (its block, pins, tables).
  virtual void StoreExtras(BlockChange& /*change*/, const CItemBase& /*before*/) const {}

  /// Adds an edit with a rule; `locked` fields follow the editable switch.
  int AddRuled(int label, std::string value, IntegerField rule, bool locked = true);
  /// Whether input `pin` of the block has a source (while loading).
  bool IsLinked(int pin) const;
  /// Coil mode takes no value and drives no value output: the links `unlinks`
  /// name go at every OK in it, after the change's own pin steps, whether the
  /// mode changed or stayed. A block that stays changes only when one is there.
  void DropCoilLinks(BlockChange& change, std::span<const PinStep> unlinks) const;
  /// The program's number pools as loaded; null for none.
  const CSymbolTable* Pools() const noexcept { return m_pTable; }
  /// The block's pool family.
  int PoolFamily() const noexcept { return m_nFamily; }
  /// The number the block held when loaded.
  int OwnNumber() const noexcept { return m_nOwn; }

private:
  /// Whether the pin a step names had a link when the dialog was loaded.
  bool HasLink(const PinStep& step) const;

  const NumberedDialogSpec* m_pSpec = nullptr;
  const CSymbolTable* m_pTable = nullptr;
  const CFBDProgram* m_pProgram = nullptr;
  std::string m_strBlock;
  int m_nFamily = -1;
  int m_nLimit = 0;
  int m_nOwn = 0;
  int m_nOwn2 = 0;  ///< a second number the block holds (a timer pair's)
  int m_nNumberField = -1;
  int m_nFirstValue = -1;
  std::vector<std::pair<bool, int>> m_linkedPins;  ///< {output, pin number} of the block's linked pins
};

}  // namespace qm

#endif

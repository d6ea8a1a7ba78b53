#ifndef QM_CORE_FBD_BLOCKDIALOGMODEL_H
#define QM_CORE_FBD_BLOCKDIALOGMODEL_H

#include <core/model/MessageText.h>
#include <core/ui/IntegerField.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm {

class CFBDProgram;
class CItemBase;

/// One control of a block dialog's form, as the model describes it.
struct BlockDialogField {
  /// A choice is a drop-down list, a radio group a row of options.
  enum class Kind { Symbol, Text, ReadOnly, Choice, Radio };
  Kind kind = Kind::Text;
  int label = 0;                    ///< string id of the label; 0 for none
  std::string value;                ///< the text, or the chosen item's text
  std::vector<std::string> items;   ///< the items of a choice or radio group
  int maxLength = 0;                ///< 0 for no limit
  bool followsEditable = true;      ///< disabled while the block may not change
  bool enabled = true;              ///< the model's own switch (a linked input's constant)
  bool uiText = false;              ///< value and items are texts of ours (UTF-8), not the relay's bytes
  bool visible = true;              ///< hidden with its label while the mode does not use it
  std::string labelText;            ///< a label of ours (UTF-8) in place of `label`, when not empty
  std::string mask;                 ///< a digit mask ("##.##") the edit keeps to; empty for none
  bool ownControl = false;          ///< shown by a control of the dialog's own, not by the plain form
  std::string unit;                 ///< a unit or range shown after the control (UTF-8); empty for none

  /// The position of the value among the items; -1 when absent.
  int Selected() const noexcept;
};

/// Why OK was refused: a string id with its arguments, and the field to focus.
struct BlockDialogRefusal {
  int text = 0;
  std::vector<MessageArg> args;  ///< at most two are used
  int field = -1;
  std::string prefix = {};  ///< put before the text (a kind's "MD ")
  /// The message in the current language.
  std::string Format() const;
};

/// What OK hands the dispatcher: the block as the dialog leaves it (a clone of the
/// block the dialog was loaded from; the program is not touched before commit).
struct BlockChange {
  std::unique_ptr<CItemBase> block;
  bool changed = false;  ///< whether anything differs from the block loaded
  /// The program's own tables the dialog changes (analog channels, output
  /// modes): run by the commit after the block, never on Cancel or a refusal.
  std::function<void(CFBDProgram&)> tables;
};

/**
 * @brief The logic of one block parameter dialog, without a window.
 *
 * Load copies what the dialog shows from the block and the program; the form
 * edits Fields(); Accept rules each keystroke of a field (false: the form keeps
 * the previous text); Check rules the whole at OK; Store returns the changed
 * block. A model never writes the block or the program itself: the dispatcher
 * checks the change and commits it all or nothing.
 *
 * A new kind of dialog is a subclass that fills the fields in Load and reads
 * them back in Store, plus a row in the dispatcher's registry.
 */
class BlockDialogModel {
public:
  BlockDialogModel() = default;
  BlockDialogModel(const BlockDialogModel&) = delete;
  BlockDialogModel& operator=(const BlockDialogModel&) = delete;
  virtual ~BlockDialogModel() = default;

  /// The caption (a string id).
  virtual int Caption() const = 0;
  /// Fills the fields from the block and the program the block belongs to.
  virtual void Load(const CItemBase& block, const CFBDProgram& program) = 0;
  /// Whether the text may stand in the field; the default takes any text within
  /// the field's length.
  virtual bool Accept(int field, const std::string& text) const;
  /// Field `field` took a new value (a choice, an accepted keystroke): the
  /// model updates what follows from it, the field itself included (a capped
  /// number). True when any field's value, items or switch changed, so that the
  /// form shows them again.
  virtual bool Changed(int /*field*/) { return false; }
  /// The refusal of OK, if any; the default refuses what CheckNumbers refuses.
  virtual std::optional<BlockDialogRefusal> Check() const { return CheckNumbers(); }
  /// The block as changed by the fields: a clone of `block`.
  virtual BlockChange Store(const CItemBase& block) const;
  /// What OK asks of the form: the model's own Check, then the check of the
  /// whole change (ChangeCheck), so that a refused change leaves the dialog
  /// open with everything the user typed.
  std::optional<BlockDialogRefusal> Refusal() const;
  /// Rules the whole change OK would hand over (the program's numbers, memory
  /// and block count): set by whoever runs the dialog on a program.
  using ChangeCheck = std::function<std::optional<BlockDialogRefusal>(const BlockDialogModel&)>;
  ChangeCheck m_changeCheck;

  std::vector<BlockDialogField>& Fields() noexcept { return m_fields; }
  const std::vector<BlockDialogField>& Fields() const noexcept { return m_fields; }
  /// The index of the symbol field (the block's second label); -1 when none.
  int SymbolField() const noexcept;
  bool m_bEditable = true;
  /// The block is being placed: it is not in the program yet, its number is
  /// the first free one and not taken before OK.
  bool m_bPlacing = false;

protected:
  /// Appends the symbol field with the block's second label; returns its index.
  int AddSymbolField(const CItemBase& block);
  int AddField(BlockDialogField field);
  /// Adds a read-only text of ours; it stays shown while the block is locked.
  int AddNote(int label, std::string text);
  /// Adds a list of our own items (modes, time bases) showing `value`.
  int AddChoice(int label, std::vector<std::string> items, std::string value);
  BlockDialogField& At(int field) { return m_fields[static_cast<std::size_t>(field)]; }
  const BlockDialogField& At(int field) const { return m_fields[static_cast<std::size_t>(field)]; }

  /// The whole-number rule a field keeps at OK; none for a field without one.
  const std::optional<IntegerField>& RuleOf(int field) const;
  void SetRule(int field, IntegerField rule);
  /// The range a decimal field names when it holds no number; a masked field
  /// without one names its mask's ("00.00" to "99.99").
  void SetRange(int field, std::string lowest, std::string highest);
  /// Whether the user can type into a field: shown, on, and open while the block is locked.
  bool UserEdits(int field) const noexcept;
  /// The one rule of every number field at OK: a field the user can edit that
  /// has a rule, a range or a digit mask and holds no number of its range (an
  /// emptied one above all, which would count 0 unseen) is refused, naming the
  /// range.
  std::optional<BlockDialogRefusal> CheckNumbers() const;

private:
  /// What OK asks of a number field.
  struct NumberRule {
    std::optional<IntegerField> rule;
    std::string lowest;
    std::string highest;
  };
  NumberRule& NumberRuleAt(int field);

  std::vector<BlockDialogField> m_fields;
  std::vector<NumberRule> m_numbers;
};

}  // namespace qm

#endif

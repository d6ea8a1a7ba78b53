#ifndef QM_CORE_UI_PRESETROWMODEL_H
#define QM_CORE_UI_PRESETROWMODEL_H

#include "HexNumberField.h"

#include <string>
#include <string_view>

namespace qm {

/// An analog operand chosen in a hint popup beside a preset-type list.
struct HintChoice {
  bool rangeShown = false;  ///< the analog range hint is up (tested first)
  bool unitShown = false;   ///< the AT/AQ unit hint is up
  int unitKind = 1;         ///< 1 AT, 2 AQ
  int choice = 0;
  int channel = 0;          ///< counted from 0
};

/// What an operand-reference row shows.
struct PresetRowView {
  int item = 0;           ///< preset-type entry; -1 when the list holds none that fits
  int kind = 0;           ///< the kind the row names; -1 for none
  bool constant = true;   ///< the value field is in use, else the source field
  std::string valueText;  ///< digits of the constant
  std::string sourceText; ///< the reference; empty for a constant
};

/**
 * @brief The rows of a parameter that is a constant or a reference to another
 *        operand, as the operand-reference row widget edits them: a kind list,
 *        a value field and a reference field. The ladder's timer, PWM, PID and
 *        operand pages and the FBD LG, MV and PWM dialogs implement it.
 */
class PresetRowModel {
public:
  PresetRowModel() = default;
  PresetRowModel(const PresetRowModel&) = delete;
  PresetRowModel& operator=(const PresetRowModel&) = delete;
  virtual ~PresetRowModel() = default;

  virtual PresetRowView Row(int row) const = 0;
  /// Entries of the kind lists.
  virtual int ItemCount() const noexcept = 0;
  /// The text of a kind list's entry.
  virtual std::string ItemName(int item) const = 0;
  /// A kind chosen; the entry the row already holds changes nothing.
  virtual void ChooseItem(int row, int item) = 0;
  /// A hint popup of a row's list reported a choice.
  virtual void ChooseHint(int /*row*/, const HintChoice& /*hint*/) {}
  /// Whether the kind lists show the analog hint popups.
  virtual bool HintsShown() const noexcept { return true; }
  /// The value field of a row changed (caret after the typed key); a refused
  /// text comes back as the previous one.
  virtual HexNumberField::Edit EditValueAt(int row, std::string_view previous, std::string_view text, int caret) = 0;
  /// The reference field of a row changed (caret after the typed key).
  virtual HexNumberField::Edit EditSource(int row, std::string_view previous, std::string_view text, int caret) = 0;
};

}  // namespace qm

#endif

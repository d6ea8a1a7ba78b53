#ifndef QM_CORE_LADDER_PRESETROWSPAGE_H
#define QM_CORE_LADDER_PRESETROWSPAGE_H

#include <core/ui/HexNumberField.h>
#include "InstructionPageModel.h"
#include "PresetSource.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

/**
 * @brief What the timer, PWM and PID pages share: rows of a parameter that is
 *        a constant or another element's value, each with its preset-type list,
 *        its value field and its source-number field.
 *
 * A page says where a row's three bytes lie, how it encodes a reference and
 * what its constants look like; choosing a type, typing a source number and
 * a hint popup's choice then work alike on every page. Every change goes to
 * m_Table at once; a refused keystroke writes nothing.
 */
class PresetRowsPage : public InstructionPageModel, public PresetRowModel {
public:
  using RowView = PresetRowView;

  using InstructionPageModel::InstructionPageModel;

  /// An emptied value still shown is refused with the range its row has now
  /// (a time base or a mode may have changed it).
  void ShowElement(int index) override;

  /// Rows of the shown element (the timer's partner row only in a pair).
  virtual int RowCount() const noexcept = 0;
  RowView Row(int row) const override;
  /// Entries of the preset-type lists (by default those of the program's
  /// generation).
  int ItemCount() const noexcept override;
  std::string ItemName(int item) const override;

  /// A preset type chosen: the row takes the type's first value; the entry the
  /// row already holds changes nothing.
  void ChooseItem(int row, int item) override;
  /// The source-number field of a row changed (caret after the typed key).
  HexNumberField::Edit EditSource(int row, std::string_view previous, std::string_view text, int caret) override;
  /// The value field of a row changed; a refused text comes back as previous.
  virtual HexNumberField::Edit EditValue(int row, std::string_view previous, std::string_view text) = 0;
  /// The same with the caret after the typed key, as the value field types:
  /// an emptied field (no digit left) is no 0, it is held as typed, writes
  /// nothing and OK refuses it with the row's range; any other text goes to
  /// the page's own check, which may hold a text of its own the same way.
  HexNumberField::Edit EditValueAt(int row, std::string_view previous, std::string_view text, int caret) final;
  /// A hint popup of a row's list reported a choice.
  void ChooseHint(int row, const HintChoice& hint) override;

  /// The check of a typed error-coil number: two hex digits from 01 to 7F in
  /// the current generation, to 3F in the previous one; the accepted text
  /// keeps its own spelling.
  static HexNumberField::Edit ReformatErrorNumberText(std::string_view previous, std::string_view text, int caret,
                                                      bool currentGeneration, bool hold = false);

protected:
  /// The lowest and the highest constant of a row as its field shows them.
  struct ValueBounds {
    std::string lowest;
    std::string highest;
  };
  /// The range an emptied value field is refused with.
  virtual ValueBounds Bounds(int row) const = 0;
  static ValueBounds WholeBounds(long lowest, long highest);
  /// "00.00" to "99.99" for "##.##".
  static ValueBounds MaskBounds(std::string_view mask);
  /// Whether a row's value field takes typing beside holding a constant (a
  /// page may disable it in some modes).
  virtual bool ValueEditable(int /*row*/) const noexcept { return true; }
  /// The page's own check of a typed value (caret after the typed key).
  virtual HexNumberField::Edit TypeValueAt(int row, std::string_view previous, std::string_view text, int /*caret*/) {
    return EditValue(row, previous, text);
  }
  /// An emptied value field of a row, held for OK to refuse.
  void HoldEmptiedValue(int row, std::string_view text);
  /// The held values take the ranges their rows have now.
  void RefreshHeldValues();
  /// The held-text key of a row's value, apart from its source (-1 - row)
  /// and the input fields (their record bytes).
  static constexpr int ValueKey(int row) noexcept { return -100 - row; }
  /// A whole number as the integer fields hold it (at most ten characters):
  /// empty and a lone "-" are 0; none for anything else.
  static std::optional<long> ReadWhole(std::string_view text);
  virtual PresetBytes ReadRow(int row) const = 0;
  virtual void WriteRow(int row, const PresetBytes& bytes) = 0;
  /// The reference a row holds; none for a constant.
  virtual std::optional<SourceRef> Reference(int row, const PresetBytes& bytes) const = 0;
  virtual PresetBytes Encode(SourceRef ref) const = 0;
  /// How a row writes a reference; a page whose rows differ in encoding
  /// says so here.
  virtual PresetBytes EncodeRow(int, SourceRef ref) const { return Encode(ref); }
  /// The constant a row takes when N is chosen.
  virtual PresetBytes ConstantDefault(int row) const = 0;
  /// The value field's digits for a row's bytes.
  virtual std::string ValueText(int row, const PresetBytes& bytes) const = 0;
  /// How an accepted source number is shown; the field keeps its text unless
  /// a page says otherwise.
  virtual HexNumberField::Shown SourceShown() const noexcept { return HexNumberField::Shown::AsTyped; }
  /// A row's source number shows while the row is there and holds a
  /// reference; an input field as its page says.
  bool HeldFieldShown(int field) const noexcept override;
  /// Whether the number field of the input whose letter lies at a record byte shows.
  virtual bool InputFieldShown(int /*letterByte*/) const noexcept { return true; }

  // Input fields (an operand letter and its number, 'L' 'o' for Low) of the
  // shown element, by the record byte of the letter.
  /// "Low" and the letters of the current or the previous list.
  static std::vector<std::string> InputLetterEntries(bool currentList);
  int InputSelectionAt(int letterByte, bool currentList) const noexcept;
  std::string InputNumberTextAt(int letterByte, bool currentList) const;
  /// "Low" (entry 0) stores 'L' 'o'; a letter stores the letter and 1.
  void ChooseInputAt(int letterByte, int entry, bool currentList);
  /// The number of a letter typed, within the letter's range, shown as two
  /// digits; Low takes none.
  HexNumberField::Edit EditInputAt(int letterByte, std::string_view previous, std::string_view text, int caret,
                                   HexNumberField::Shown shown = HexNumberField::Shown::TwoDigits);

  // The error coil (kind 0 none, 1 M, 2 N, then the marker number) of the
  // shown element, by the record byte of its kind.
  /// The entry of the error-coil list; -1 for a kind byte the list lacks.
  int ErrorKindAt(int kindByte) const noexcept;
  /// The marker number as two digits; empty without an error coil.
  std::string ErrorNumberTextAt(int kindByte) const;
  /// M or N starts at marker 01, none clears the number; the kind the record
  /// holds changes nothing.
  void ChooseErrorKindAt(int kindByte, int kind);
  HexNumberField::Edit EditErrorNumberAt(int kindByte, std::string_view previous, std::string_view text, int caret);

  bool ValidRow(int row) const noexcept { return row >= 0 && row < RowCount(); }
  /// A refused keystroke: the previous text stays.
  static HexNumberField::Edit Refused(std::string_view previous);
};

/// The two BCD bytes of a value with two decimals typed as "d", "dd.d",
/// ".5" and so on (1.5 is 01 50, 12 is 12 00); none for a text that is not
/// such a value or has more than two digits on either side.
std::optional<std::array<std::uint8_t, 2>> HundredthsBcd(std::string_view text);

/// Digits of a text that may hold one point: the text without it; none when
/// anything else than digits and one point is in it.
std::optional<std::string> DigitsWithoutPoint(std::string_view text);

}  // namespace qm

#endif

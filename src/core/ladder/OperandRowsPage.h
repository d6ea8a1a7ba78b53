#ifndef QM_CORE_LADDER_OPERANDROWSPAGE_H
#define QM_CORE_LADDER_OPERANDROWSPAGE_H

#include "PresetRowsPage.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

/// How the constants of a page's operands are checked and shown.
enum class OperandValues {
  Word,      ///< -32768..32767, five digits ("%.5d")
  Register,  ///< by the program's DR sign mode, five digits, with a HEX field
  Log,       ///< 0..32767 written (stored negatives shown), four digits, with a HEX field
};

/// One operand row of a page: where its three bytes lie and what stands beside it.
struct OperandRowInfo {
  int offset;                 ///< record byte of the operand's first byte
  int slot;                   ///< number of the row's kind list on the page (1..)
  std::string_view english;   ///< label
  std::string_view chinese;
  bool rangeText;             ///< the values the row's kind reads show beside it
  int liveSlot;               ///< the row's value in the live record; -1 none
};

/// A page of five-digit operands, declared once per element type.
struct OperandPageInfo {
  int type;
  std::span<const OperandRowInfo> rows;
  std::string_view english;   ///< the function line ("AS=V1+V2-V3"); may be empty
  std::string_view chinese;
  OperandValues values;
  int constantDefault;        ///< what choosing "N" writes
  int errorCoilByte;          ///< record byte of the error coil's kind; 0 none
  bool selectors;             ///< the multiplexer's S1 (bytes 15, 16) and S2 (17, 18)
  bool allKinds;              ///< NI, NQ and F are offered in either generation
  int outputLiveSlot;         ///< the element's result in the live record; -1 none
  bool liveInValue;           ///< live values show in the value fields, else beside them
};

/**
 * @brief The pages of the elements whose parameters are five-digit operands:
 *        AS, MD, MX, MV, CV, DR and LG, each a row of the declarative table
 *        (its operands, their labels and live values, what "N" writes, the
 *        error coil, the selectors, the DEC/HEX pair of DR and LG).
 *
 * A reference's value field shows the constant "N" would write, in the page's
 * digits ("00000"; MD "00001"; LG "0000"). A kind byte or a selector letter
 * the lists cannot show is never used as an entry: it shows as no selection
 * (or "Low") and its bytes stay until the user changes that field. Where a
 * handler of the editor would run on a pushed text (the value field reset
 * when a kind is chosen), the model makes that effect itself; showing a
 * record changes nothing.
 */
class OperandRowsPage : public PresetRowsPage {
public:
  static constexpr int kSelectors = 2;

  OperandRowsPage(const InstructionPageInfo& info, const OperandPageInfo& layout, const CLADProgram& program);

  const OperandPageInfo& Layout() const noexcept { return m_layout; }
  /// The layout of a type; nullptr for a type that is no operand page.
  static const OperandPageInfo* FindLayout(int type) noexcept;

  // Rows
  int RowCount() const noexcept override { return static_cast<int>(m_layout.rows.size()); }
  int ItemCount() const noexcept override;
  /// A constant typed into a row's value field (DEC on DR and LG); a value out
  /// of range shows the stored value again and writes nothing.
  HexNumberField::Edit EditValue(int row, std::string_view previous, std::string_view text) override;
  /// The values the row's kind reads; empty for a row without a range text.
  virtual std::string RangeText(int row) const;
  /// The mask of a row's value field: "#####" for words, none for DR and
  /// LG; a mask with a point is a decimal field's.
  virtual std::string_view ValueMask(int row) const noexcept;
  /// A row's live value; empty unless the program runs. Shown in the value
  /// field as "%.5d", beside it with a blank before values that are not
  /// negative.
  virtual std::string LiveText(int row) const;
  /// The element's live result, shown as the row values are.
  std::string LiveOutputText() const;

  // DR and LG: the constant in hexadecimal
  bool HasHex() const noexcept { return m_layout.values != OperandValues::Word; }
  /// Four digits ("%.4X" of the 16-bit value: -1 is FFFF); "0000" for a
  /// reference; empty while the emptied value waits for OK to refuse it.
  std::string HexText() const;
  /// A hexadecimal value typed. DR in sign mode 1 reads 8000..FFFF as negative;
  /// LG refuses them. A refused value leaves the record as it was; the page
  /// then shows both fields from the record again. Emptied, it empties the
  /// value as the DEC field would.
  HexNumberField::Edit EditHex(std::string_view previous, std::string_view text);
  /// DR C9..F0: the role the relay gives the register; empty for the others.
  std::string RoleText() const;

  // Error coil (AS, MD)
  bool HasErrorCoil() const noexcept { return m_layout.errorCoilByte > 0; }
  int ErrorKind() const noexcept { return ErrorKindAt(m_layout.errorCoilByte); }
  std::string ErrorNumberText() const { return ErrorNumberTextAt(m_layout.errorCoilByte); }
  void ChooseErrorKind(int kind) { ChooseErrorKindAt(m_layout.errorCoilByte, kind); }
  virtual HexNumberField::Edit EditErrorNumber(std::string_view previous, std::string_view text, int caret);

  // Selectors (MX): 0 is S1, 1 is S2
  std::vector<std::string> SelectorEntries() const;
  /// The entry of the selector's letter; 0 ("Low") for a letter the list lacks.
  int SelectorSelection(int selector) const noexcept;
  std::string SelectorNumberText(int selector) const;
  /// The entry the selector shows changes nothing.
  void ChooseSelector(int selector, int entry);
  HexNumberField::Edit EditSelectorNumber(int selector, std::string_view previous, std::string_view text, int caret);

protected:
  PresetBytes ReadRow(int row) const override;
  void WriteRow(int row, const PresetBytes& bytes) override;
  std::optional<SourceRef> Reference(int row, const PresetBytes& bytes) const override;
  PresetBytes Encode(SourceRef ref) const override { return PresetSource::EncodeNewer(ref); }
  PresetBytes ConstantDefault(int) const override { return PresetSource::SignedConstant(m_layout.constantDefault); }
  std::string ValueText(int row, const PresetBytes& bytes) const override;
  /// The constants of the layout's values.
  ValueBounds Bounds(int row) const override;
  /// The row's stored value shown again after a refused constant.
  HexNumberField::Edit Stored(int row) const;
  /// Int slot of the element's live record; 0 outside it.
  int LiveAt(int slot) const noexcept;

private:
  int Digits() const noexcept { return m_layout.values == OperandValues::Log ? 4 : 5; }
  /// A live value as the page's layout shows it; empty unless the program runs.
  std::string LiveNumberText(int value) const;
  /// The lowest and the highest constant of the layout's values.
  std::pair<long, long> Limits() const noexcept;
  /// Whether a constant may be written.
  bool InRange(long value) const noexcept;
  static int SelectorByte(int selector) noexcept { return 15 + 2 * selector; }

  const OperandPageInfo& m_layout;
};

}  // namespace qm

#endif

#ifndef QM_CORE_LADDER_INSTRUCTIONPAGEMODEL_H
#define QM_CORE_LADDER_INSTRUCTIONPAGEMODEL_H

#include "InstructionPages.h"
#include <core/ui/HexNumberField.h>
#include <core/ui/NumberListTyping.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qm {

class CLADProgram;

/// Why the editor refuses OK: the message and how to show it.
struct EditRefusal {
  std::string text;
  std::string caption;  ///< empty: the plain message box without a caption
  bool focusNumber = false;  ///< the number list of the page takes the focus
};

/**
 * @brief What every page of the coil and function editor does alike: the
 *        element shown (its index), the output type of the coil pages, the
 *        working and backup copies of the page's parameter table, the symbol,
 *        and the number list with its two-key typing.
 *
 * The host writes m_nIndex, m_nOutputType, m_Table and m_Backup before
 * ShowElement and reads them and m_strSymbol (the program's GB2312 bytes) at
 * OK. A page never writes the program. Choosing a number in the list, even the
 * one already shown, restores the table from the backup and shows that
 * element again, so what the page shows is always what OK stores.
 */
class InstructionPageModel {
public:
  // Constructors / Destructor
  InstructionPageModel(const InstructionPageInfo& info, const CLADProgram& program);
  InstructionPageModel(const InstructionPageModel&) = delete;
  InstructionPageModel& operator=(const InstructionPageModel&) = delete;
  virtual ~InstructionPageModel();

  // Getters
  const InstructionPageInfo& Info() const noexcept { return m_info; }
  int Type() const noexcept { return m_info.type; }
  bool HasTable() const noexcept { return m_info.shape == PageShape::Table; }
  /// Numbers the list holds; its entries are "01", "02", ...
  int EntryCount() const noexcept;
  /// While the program is simulated or monitored the page only shows.
  bool IsReadOnly() const noexcept;
  const CLADProgram& Program() const noexcept { return m_program; }

  // Host contract
  /// The host's copy of the program table into m_Table and m_Backup.
  void LoadTable(std::span<const std::uint8_t> table);
  /// Loads the element of an index (kept within the list) and its symbol.
  virtual void ShowElement(int index);
  /// A number chosen in the list: the table returns to its backup and the
  /// element is shown.
  void ChooseNumber(int entry);
  /// The symbol the user typed for the shown element: showing that element
  /// again (a mode, a base or a type chosen) keeps it; another element, a
  /// number chosen or fresh tables from the host read the stored note again.
  void TypeSymbol(std::string symbol);
  /// The next ShowElement reads the element's stored note.
  void DropTypedSymbol() noexcept { m_bSymbolTyped = false; }
  /// A key typed into the number list; runs ChooseNumber for a consumed key.
  NumberListTyping::Outcome TypeKey(int key, bool listDropped);
  /// The page's own check at OK; none refuses by default.
  virtual std::optional<EditRefusal> ValidateElement() const { return std::nullopt; }
  /// OK's refusal of a number field that holds a text outside its range
  /// (empty and "0" too), naming the range; none when every field stands.
  std::optional<EditRefusal> HeldNumberRefusal() const;
  /// String number of the number group's caption in the host's edition; 0
  /// keeps the common caption.
  virtual int NumberGroupTextId() const noexcept { return 0; }
  /// The mode the record of the shown element holds (high nibble of its byte
  /// 2); 0 for a coil page.
  int ShownMode() const noexcept;
  /// Byte i of the shown element's record (table byte size x index + i); 0
  /// outside the table.
  std::uint8_t RecordByte(int i) const noexcept;
  /// A live value as the pages show it while the program is simulated or
  /// monitored: "%.5d", a value that is not negative with one blank in front
  /// (" 00250", "-00010"); empty otherwise.
  std::string LiveText(int value) const;

  // Data
  int m_nIndex = -1;
  int m_nOutputType = 0;
  std::vector<std::uint8_t> m_Table;
  std::vector<std::uint8_t> m_Backup;
  std::string m_strSymbol;
  /// The edition word; the host sets it when it makes the page.
  std::string m_strEdition;
  NumberListTyping m_typing;

protected:
  /// Byte i of the record of element index in m_Table, for writing; the table
  /// grows to hold it, so a short table never takes a write out of bounds.
  std::uint8_t& EntryByte(int index, int i);
  /// A number field's keystroke (the field keyed by its letter byte): a held
  /// text is kept for OK to refuse, any other one ends the hold.
  HexNumberField::Edit Held(int field, HexNumberField::Edit edit, int highest, int lowest = 1);
  /// A decimal text the field's rule does not take as finished (an emptied
  /// field), kept as typed for OK to refuse with the message.
  void HoldText(int field, std::string text, std::string message) {
    m_heldNumbers[field] = {0, std::move(text), 0, std::move(message)};
  }
  /// The field's number was set another way (its letter chosen anew).
  void ReleaseHeld(int field) { m_heldNumbers.erase(field); }
  /// The text a field holds; none when it stands for its stored number.
  const std::string* HeldText(int field) const;
  /// Whether a held field still shows for the shown element; a field the
  /// mode or the row's type hid lets its held text go at the next showing.
  virtual bool HeldFieldShown(int /*field*/) const noexcept { return true; }

  const InstructionPageInfo& m_info;
  const CLADProgram& m_program;

private:
  struct HeldNumber {
    int highest = 0;
    std::string text;
    int lowest = 1;
    std::string message = {};  ///< the refusal of a decimal field; empty: the hex range
  };
  std::map<int, HeldNumber> m_heldNumbers;
  bool m_bSymbolTyped = false;
};

/// The page object of an element type: the model of its parameter page, or
/// this plain model for the coils Q, Y, K, M and N; none for the blank coil.
std::unique_ptr<InstructionPageModel> MakeInstructionPage(int type, const CLADProgram& program);

}  // namespace qm

#endif

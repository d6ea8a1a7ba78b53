#ifndef QM_CORE_UI_EDITABLELISTDATA_H
#define QM_CORE_UI_EDITABLELISTDATA_H

#include <core/model/CNetIoEntry.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qm {

/// What the editable list is editing.
enum class ListMode : int { NetIo = 0, DataRegister = 1, IpList = 2 };

/// What the in-place text edit does with a typed character.
enum class ListCharAction {
  Insert,  ///< the edit takes it (replacing the selection)
  Refuse,  ///< dropped with the exclamation beep
  Drop,    ///< dropped silently (Tab)
  Commit,  ///< Enter: the cell takes the text, the edit stays open
  Cancel   ///< Esc: the edit closes and nothing is stored
};

/// One cell of the IP list.
struct IpCell {
  int id = 0;  ///< 0..128
  std::string text = "0.0.0.0";
  std::array<std::uint8_t, 4> bytes{};
};

/// A cell text an edit asks the list to show.
struct CellText {
  int column;
  std::string text;
  friend bool operator==(const CellText&, const CellText&) = default;
};

/// How a text edit's commit ended.
struct ListEditCommit {
  bool stored = false;    ///< the data tables took the text
  bool keepOpen = false;  ///< the text is refused and the edit stays open
  std::vector<CellText> cells;  ///< cells of the edit's row to show anew
};

/**
 * @brief The data behind `CEditableListCtrl`: a data-register table, a network I/O
 * table and an IP list, and the rules by which its in-place editors filter typed
 * characters and write their results into these tables.
 *
 * Row r of a data-register list is record r + 1 of the table; the record's value
 * or reference lies in its bytes V1, V2, V3 (table bytes 10r + 2 .. 10r + 4).
 * A value keeps its sign in the high nibble of V1, its ten-thousands digit in
 * the low nibble and the other four digits as BCD in V2, V3; a reference keeps
 * the operand type (2..13) in the high nibble of V1 and the number in V2.
 */
class EditableListData final {
public:
  static constexpr int kRegisterTableSize = 2500;
  static constexpr int kNetIoRows = 63;
  static constexpr int kIpCells = 8;
  static constexpr int kMaxIpId = 128;

  // Data (the owning dialog copies it in before and out after editing)
  ListMode mode = ListMode::NetIo;
  std::array<std::uint8_t, kRegisterTableSize> registers{};
  std::array<CNetIoEntry, kNetIoRows> netIo{};
  std::array<IpCell, kIpCells> ipCells{};
  int signedFlag = -1;  ///< data registers are signed when non-zero

  /// The number of data-register rows whose record lies inside the table.
  static constexpr int registerRows() noexcept { return (kRegisterTableSize - 5) / 10 + 1; }
  /// V1, V2, V3 of a row's record; zeros for a row outside the table.
  std::array<std::uint8_t, 3> registerBytes(int row) const noexcept;
  void setRegisterBytes(int row, std::array<std::uint8_t, 3> bytes) noexcept;
  /// The type nibble of a row's record (high nibble of V1).
  int registerType(int row) const noexcept { return registerBytes(row)[0] >> 4; }

  /// The filter of the in-place text edit on row: what it does with ch typed
  /// into text with the selection [selStart, selEnd).
  ListCharAction editChar(int row, std::string_view text, int selStart, int selEnd,
                          char ch) const;
  /// Whether the in-place text edit on row may hold text (typed or pasted): the
  /// rule the character filter applies to the text a key would make.
  bool acceptsText(int row, std::string_view text) const;
  /// The commit of the in-place text edit when it loses the focus.
  ListEditCommit commitEdit(int row, std::string_view text);
  /// A choice in the drop-down list of (row, column) at position p with its text;
  /// returns the cells of the row to show anew.
  std::vector<CellText> chooseInCombo(int row, int column, int p, std::string_view text);
  /// The commit of the in-place IP control.
  void commitIpEdit(int row, const std::array<std::uint8_t, 4>& bytes, std::string_view text);

  /// The range text of an operand-type list position ("0~65535", "01~08" ...);
  /// empty above 12.
  static std::string rangeText(int p, bool signedValues);
  /// The four octets of an address typed as dotted text, as an IP address control
  /// reads its fields: a missing or empty field is 0, a field above 255 is 255.
  static std::array<std::uint8_t, 4> ipBytes(std::string_view text) noexcept;
  /// Whether dotted text is a whole address: four numbers of 0..255.
  static bool isIpText(std::string_view text) noexcept;
  /// The dotted text of four octets.
  static std::string ipText(const std::array<std::uint8_t, 4>& bytes);
  /// Operand kind of a network I/O row by its letters; 0 for unknown letters.
  static int netIoKind(std::string_view letters) noexcept;

private:
  bool isSigned() const noexcept { return signedFlag != 0; }
  bool isValidText(int row, std::string_view text) const;
  bool storeRegisterText(int row, std::string_view text, ListEditCommit& commit);
};

}  // namespace qm

#endif

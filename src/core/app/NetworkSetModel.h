#ifndef QM_CORE_APP_NETWORKSETMODEL_H
#define QM_CORE_APP_NETWORKSETMODEL_H

#include <core/app/NetworkSetCommand.h>
#include <core/ui/EditableListData.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qm {

/**
 * @brief The network dialog's work on its form: the four network I/O tables
 *        (J, K, NAI, NAQ) as data, the eight remote addresses ("slots") the
 *        entries refer to, the rows a list shows, the items of its drop-down
 *        lists, and the copies into and out of the editable lists.
 */
class NetworkSetModel final {
public:
  enum Table : int { kJ = 0, kK = 1, kNai = 2, kNaq = 3 };
  static constexpr int kTables = 4;
  static constexpr int kIpColumn = 2, kTypeColumn = 3, kNumColumn = 4;
  static constexpr int kModbusIdColumn = 2, kModbusIpColumn = 3;

  /// One row of a network I/O list: label, "slot:address", kind letters, number.
  struct Row {
    std::string label, ip, kind, number;
  };
  /// The items of a drop-down list and the one selected.
  struct Choice {
    std::vector<std::string> items;
    int selected = 0;
  };

  explicit NetworkSetModel(NetworkSettingsForm& form) : m_form(form) {}

  static int RowCount(int table) noexcept;
  static const char* Prefix(int table) noexcept;
  std::span<CNetIoEntry> Entries(int table) noexcept;

  // Slots (the form's modbusServers2)
  int FindIpSlot(const std::array<std::uint8_t, 4>& address) const noexcept;
  int AddIpSlot(const std::array<std::uint8_t, 4>& address);
  bool AllIpSlotsEmpty() const noexcept;
  /// Every entry referring to a slot takes that slot's address.
  void ApplyIpSlots();
  /// Every entry's slot is made to hold the entry's address: an entry with an
  /// address whose slot holds another gets the slot of its address or a new
  /// one, in the order J01, K01, J02, K02 ... J3F, K3F, NAI01 ... NAI1F,
  /// NAQ01 ... NAQ0F; one without an address whose slot holds one gets none.
  /// With all slots empty this gives the slots out from the entries.
  void AssignSlotsFromEntries();
  /// An entry with an address and no slot gets the slot of its address or a new one.
  void EnsureSlot(CNetIoEntry& entry);

  /// The rows of a table (slots assigned on the way), without the empty last row.
  std::vector<Row> Rows(int table);
  /// The drop-down list of a cell of a table's row; none for other columns.
  Choice ComboChoice(int table, int column, const CNetIoEntry& entry) const;

  // Copies between the form and the editable lists
  void FillList(int table, EditableListData& list);
  void SaveList(int table, const EditableListData& list);
  void FillModbusList(EditableListData& list) const;
  void SaveModbusList(const EditableListData& list);
  std::array<IpCell, 8> SlotCells() const;
  void SetSlotCells(const std::array<IpCell, 8>& cells);
  /// The network I/O list's copy of the slots, which a choice in its IP column takes.
  void FillListSlots(EditableListData& list) const;

  NetworkSettingsForm& Form() noexcept { return m_form; }

private:
  /// Whether slot (1 to 8) holds the address.
  bool SlotHolds(int slot, const std::array<std::uint8_t, 4>& address) const noexcept;

  NetworkSettingsForm& m_form;
};

}  // namespace qm

#endif

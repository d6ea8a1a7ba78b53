/*
 * Works on the network dialog's form by reference: fills its lists and drop-downs and takes the
 * edits back. An entry refers to a slot in modbusServers2 by number, 1 to 8 or 0 for none, and
 * also carries its own copy of the address. FillList gives out missing slots, then copies entries
 * and slots to the list; SaveList returns just the entries, SetSlotCells the slots. Where an entry
 * and its slot disagree, AssignSlotsFromEntries follows the entry and ApplyIpSlots the slot.
 */
#include "NetworkSetModel.h"

#include <algorithm>
#include <cstdio>

namespace qm {

namespace {

struct TableInfo {
  const char* prefix;
  int rows;
  std::vector<const char*> kinds;  ///< the Type column's items
};

// Built once, on the first call, so the returned reference stays valid; a number outside the four
// tables is clamped to the nearest.
const TableInfo& Info(int table) {
  static const std::array<TableInfo, NetworkSetModel::kTables> kInfo{{
      {"J", 63, {"I", "Q", "M", "N", "X", "Y"}},
      {"K", 63, {"Q", "M", "N", "Y"}},
      {"NAI", 31, {"T", "C", "DR", "AT", "AQ", "A", "V"}},
      {"NAQ", 15, {"T", "C", "DR", "AT", "AQ", "A", "V"}},
  }};
  return kInfo[static_cast<std::size_t>(std::clamp(table, 0, NetworkSetModel::kTables - 1))];
}

/// The operand numbers a kind offers: how many and how they are written.
struct NumberRange {
  int kind;
  int last;
  const char* format;
};
// Numbers run from 1 to last: kind 6 gives 01 to 7F, kind 2 gives 1 to C.
constexpr NumberRange kNumberRanges[] = {
    {1, 8, "%d"},     {4, 8, "%d"},      {6, 0x7F, "%.2X"}, {26, 0x7F, "%.2X"}, {2, 12, "%X"},
    {5, 12, "%X"},    {7, 0x1F, "%.2X"}, {8, 0x1F, "%.2X"}, {31, 0xF0, "%.2X"}, {29, 4, "%d"},
    {30, 4, "%d"},    {28, 8, "%d"},     {27, 8, "%d"},
};

std::string Format(const char* format, int value) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

bool IsEmpty(const std::array<std::uint8_t, 4>& a) noexcept {
  return std::all_of(a.begin(), a.end(), [](std::uint8_t b) { return b == 0; });
}

}  // namespace

int NetworkSetModel::RowCount(int table) noexcept { return Info(table).rows; }
const char* NetworkSetModel::Prefix(int table) noexcept { return Info(table).prefix; }

std::span<CNetIoEntry> NetworkSetModel::Entries(int table) noexcept {
  switch (table) {
    case kJ: return m_form.netIoNI;
    case kK: return m_form.netIoNQ;
    case kNai: return m_form.netIoAI;
    default: return m_form.netIoAQ;
  }
}

// Returns the slot number counted from 1, or 0 for no match. An all-zero address would match the
// first empty slot, so the callers here rule it out first.
int NetworkSetModel::FindIpSlot(const std::array<std::uint8_t, 4>& address) const noexcept {
  for (std::size_t i = 0; i < m_form.modbusServers2.size(); ++i) {
    if (m_form.modbusServers2[i].m_abIp == address) return static_cast<int>(i) + 1;
  }
  return 0;
}

// Takes the first empty slot; 0 means the eight are in use, and the entry stays without one.
int NetworkSetModel::AddIpSlot(const std::array<std::uint8_t, 4>& address) {
  for (std::size_t i = 0; i < m_form.modbusServers2.size(); ++i) {
    ModbusServerEntry& slot = m_form.modbusServers2[i];
    if (!IsEmpty(slot.m_abIp)) continue;
    slot.m_abIp = address;
    slot.m_strIp = EditableListData::ipText(address);
    return static_cast<int>(i) + 1;
  }
  return 0;
}

bool NetworkSetModel::AllIpSlotsEmpty() const noexcept {
  return std::all_of(m_form.modbusServers2.begin(), m_form.modbusServers2.end(),
                     [](const ModbusServerEntry& s) { return IsEmpty(s.m_abIp); });
}

void NetworkSetModel::ApplyIpSlots() {
  for (int t = 0; t < kTables; ++t) {
    for (CNetIoEntry& e : Entries(t)) {
      // Entries without a slot keep their own address; one that refers to an empty slot loses its
      // address here.
      if (e.m_nRemoteNo < 1 || e.m_nRemoteNo > 8) continue;
      const ModbusServerEntry& slot = m_form.modbusServers2[static_cast<std::size_t>(e.m_nRemoteNo - 1)];
      e.m_abIp = slot.m_abIp;
      e.m_strIp = slot.m_strIp;
    }
  }
}

void NetworkSetModel::EnsureSlot(CNetIoEntry& e) {
  // A slot already chosen is kept even if it holds another address; AssignSlotsFromEntries settles
  // that case.
  if (e.m_nRemoteNo != 0 || e.IsAddressEmpty()) return;
  e.m_nRemoteNo = FindIpSlot(e.m_abIp);
  if (e.m_nRemoteNo == 0) e.m_nRemoteNo = AddIpSlot(e.m_abIp);
}

bool NetworkSetModel::SlotHolds(int slot, const std::array<std::uint8_t, 4>& address) const noexcept {
  if (slot < 1 || slot > static_cast<int>(m_form.modbusServers2.size())) return false;
  return m_form.modbusServers2[static_cast<std::size_t>(slot - 1)].m_abIp == address;
}

void NetworkSetModel::AssignSlotsFromEntries() {
  // A Read or the panel may have changed an entry's address since its slot
  // was chosen; taking that slot's address later would undo the change.
  const auto take = [this](CNetIoEntry& e) {
    if (e.IsAddressEmpty()) {
      // An empty slot matches an empty address, so its number survives; otherwise the number
      // becomes 0.
      if (!SlotHolds(e.m_nRemoteNo, e.m_abIp)) e.m_nRemoteNo = 0;
      return;
    }
    if (SlotHolds(e.m_nRemoteNo, e.m_abIp)) return;
    // The old slot keeps its address, as other entries may still refer to it.
    e.m_nRemoteNo = FindIpSlot(e.m_abIp);
    if (e.m_nRemoteNo == 0) e.m_nRemoteNo = AddIpSlot(e.m_abIp);
  };
  // Both arrays have 63 entries, so one index serves both. The order decides who gets 0 once the
  // slots run out.
  for (std::size_t i = 0; i < m_form.netIoNI.size(); ++i) {
    take(m_form.netIoNI[i]);
    take(m_form.netIoNQ[i]);
  }
  for (CNetIoEntry& e : m_form.netIoAI) take(e);
  for (CNetIoEntry& e : m_form.netIoAQ) take(e);
}

std::vector<NetworkSetModel::Row> NetworkSetModel::Rows(int table) {
  std::vector<Row> rows;
  const std::span<CNetIoEntry> entries = Entries(table);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    CNetIoEntry& e = entries[i];
    EnsureSlot(e);
    // The tenth row of table J is labelled J0A.
    rows.push_back({Prefix(table) + Format("%.2X", static_cast<int>(i) + 1),
                    std::to_string(e.m_nRemoteNo) + ":" + e.m_strIp, e.KindLetters(), e.IndexText()});
  }
  return rows;
}

NetworkSetModel::Choice NetworkSetModel::ComboChoice(int table, int column, const CNetIoEntry& e) const {
  Choice c;
  if (column == kIpColumn) {
    // This extra item makes the item index equal the slot number, so m_nRemoteNo serves as the
    // selection.
    c.items.emplace_back("0:NULL");
    for (std::size_t i = 0; i < m_form.modbusServers2.size(); ++i) {
      c.items.push_back(std::to_string(i + 1) + ":" + m_form.modbusServers2[i].m_strIp);
    }
    c.selected = std::clamp(e.m_nRemoteNo, 0, 8);
  } else if (column == kTypeColumn) {
    const auto& kinds = Info(table).kinds;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
      c.items.emplace_back(kinds[i]);
      if (EditableListData::netIoKind(kinds[i]) == e.m_nKind) c.selected = static_cast<int>(i);
    }
  } else if (column == kNumColumn) {
    const bool ioTable = table == kJ || table == kK;
    for (const NumberRange& r : kNumberRanges) {
      // Kinds 7, 8 and 27 upwards get numbers just in NAI and NAQ, the others just in J and K; a
      // mismatch leaves the list empty.
      const bool registerKind = r.kind == 7 || r.kind == 8 || r.kind >= 27;
      if (r.kind != e.m_nKind || registerKind == ioTable) continue;
      for (int v = 1; v <= r.last; ++v) c.items.push_back(Format(r.format, v));
    }
    // Number 5 selects item 4; numbers out of range go to the nearest end, and an empty list gives
    // -1.
    c.selected = c.items.empty() ? -1 : std::clamp(e.m_nIndex - 1, 0, static_cast<int>(c.items.size()) - 1);
  }
  return c;
}

void NetworkSetModel::FillList(int table, EditableListData& list) {
  // Must come before both copies, since it can change slot numbers and fill slots.
  Rows(table);  // assigns the slots
  const std::span<CNetIoEntry> entries = Entries(table);
  std::copy(entries.begin(), entries.end(), list.netIo.begin());
  FillListSlots(list);
}

void NetworkSetModel::FillListSlots(EditableListData& list) const { list.ipCells = SlotCells(); }

void NetworkSetModel::SaveList(int table, const EditableListData& list) {
  const std::span<CNetIoEntry> entries = Entries(table);
  // The form's array sets the count: for NAQ the first 15 list entries are taken.
  std::copy_n(list.netIo.begin(), entries.size(), entries.begin());
}

std::array<IpCell, 8> NetworkSetModel::SlotCells() const {
  std::array<IpCell, 8> cells{};
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const ModbusServerEntry& s = m_form.modbusServers2[i];
    cells[i] = {s.m_nValue, s.m_strIp, s.m_abIp};
  }
  return cells;
}

// Leaves the entries alone; their addresses follow when ApplyIpSlots runs.
void NetworkSetModel::SetSlotCells(const std::array<IpCell, 8>& cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    m_form.modbusServers2[i] = {cells[i].id, cells[i].text, cells[i].bytes};
  }
}

// Puts modbusServers in the same ipCells that FillListSlots fills from modbusServers2, so one list
// holds one or the other.
void NetworkSetModel::FillModbusList(EditableListData& list) const {
  for (std::size_t i = 0; i < list.ipCells.size(); ++i) {
    const ModbusServerEntry& s = m_form.modbusServers[i];
    list.ipCells[i] = {s.m_nValue, s.m_strIp, s.m_abIp};
  }
}

void NetworkSetModel::SaveModbusList(const EditableListData& list) {
  for (std::size_t i = 0; i < list.ipCells.size(); ++i) {
    const IpCell& c = list.ipCells[i];
    m_form.modbusServers[i] = {c.id, c.text, c.bytes};
  }
}

}  // namespace qm

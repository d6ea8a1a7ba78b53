#ifndef QM_CORE_PANEL_NETWORKPANELPAGES_H
#define QM_CORE_PANEL_NETWORKPANELPAGES_H

#include <array>
#include <cstdint>
#include <string>

namespace qm {

class CNetIoEntry;
class CProgramBase;
class LcdBuffer;

/// The four network items of both panels' menus, in menu order (the ladder
/// panel counts them from item 17, the FBD panel from item 16).
enum class NetworkItem { NetConfig, NetIo, Modbus, Smtp, None };
inline constexpr int kLadderFirstNetworkItem = 17;
inline constexpr int kFbdFirstNetworkItem = 16;

/// The network item a menu item number names, given the panel's first one.
constexpr NetworkItem NetworkItemOf(int menuItem, int firstNetworkItem) noexcept {
  const int k = menuItem - firstNetworkItem;
  return k >= 0 && k < 4 ? static_cast<NetworkItem>(k) : NetworkItem::None;
}

/// Writes an IPv4 address (first octet first) as "ddd.ddd.ddd.ddd" into the
/// 15 cells from a cell.
void WriteIpAddressGlyphs(LcdBuffer& lcd, int cell, const std::array<std::uint8_t, 4>& octets);
/// The same for an address as it lies in memory (first octet first).
void WriteIpAddressGlyphs(LcdBuffer& lcd, int cell, std::uint32_t address);

/// Four blanks from a cell, then a 3-character operand right-aligned in them
/// or a 4-character one filling them; any other text leaves the blanks.
void WriteOperandField(LcdBuffer& lcd, int cell, const std::string& text);

/**
 * @brief The network pages of the simulated relay's menu items 17 to 20:
 *        the NETCONFIG list and its address and role pages, the network I/O
 *        page and the slave pages of its four tables, the Modbus TCP and
 *        server pages, the e-mail page (the authorization code masked);
 *        and the OK key of the network I/O and Modbus items.
 *
 * The values are the program's; the sub-state, the cursor cell and the edit
 * digits are the program's panel state, the cursor glyph the view's. A slave
 * page of an entry outside its table reads and writes no record.
 */
class NetworkPanelPages final {
public:
  /// View sub-states of the four address pages are 3..6, edit sub-states 13..16.
  static constexpr int kFirstAddressPage = 3;
  static constexpr int kEditOffset = 10;

  NetworkPanelPages(LcdBuffer& lcd, CProgramBase& program, int& cursorGlyph) noexcept
      : m_lcd(lcd), m_program(program), m_cursorGlyph(cursorGlyph) {}

  void RenderNetConfigMenu();
  /// Address page 0..3: IP address, subnet mask, gateway, master IP.
  void RenderAddressPage(int page);
  void RenderMasterSlavePage();
  void RenderNetIoSetScreen();
  /// The slave page of an entry of table '$' (J), '%' (K), '&' (NAI) or '\'' (NAQ).
  void RenderSlaveIpSetScreen(char table, int entry);
  void RenderModbusTcpScreen();
  void RenderModbusServerPage();
  void RenderSmtpDataScreen();

  /// OK on item 18 (NET IO SET) and on item 19 (MODBUS SET).
  void OnNetIoSetOk();
  void OnModbusSetOk();
  /// SEL on the network configuration, network I/O or Modbus item: the value
  /// the page shows at the cursor into the edit digits and the page's edit
  /// sub-state (view + kEditOffset); false, nothing changed, on a page or
  /// cell without an edit (a slave page of an entry outside its table).
  bool OnSel(NetworkItem item);

  /// The address block member of address page 0..3.
  std::uint32_t& Address(int page) noexcept;

private:
  /// One of the four network I/O tables with its page's sub-states.
  struct Table {
    char selector;
    int viewSubState;
    CNetIoEntry* entries;
    int size;
    int* entryNumber;
  };
  Table TableOf(int index) noexcept;
  /// The record of the table's current entry; none outside the table.
  CNetIoEntry* CurrentEntry(const Table& table) noexcept;
  int EditDigit(int cell) const noexcept;
  void TakeCursorGlyph() noexcept;
  int Language() const noexcept;
  void WriteText(int cell, const std::string& text);

  LcdBuffer& m_lcd;
  CProgramBase& m_program;
  int& m_cursorGlyph;
};

}  // namespace qm

#endif

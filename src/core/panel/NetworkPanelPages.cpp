/*
 * Draws the relay's network pages on an LCD addressed by one cell number, line times 16 plus
 * column, and moves their values in and out of an edit. The program's sub-state picks what a page
 * shows: stored values in a view state, the edit digits in the state ten higher. OnSel copies the
 * stored value into the digit slots numbered like the cells that show it, raises the sub-state and
 * redraws. The network I/O and Modbus OK handlers turn those slots back into values and return to
 * the view. A redraw replaces the glyph under the cursor, so it is read again afterwards.
 */
#include "NetworkPanelPages.h"

#include "CharToGlyph.h"
#include "LcdBuffer.h"
#include "LcdLabels.h"
#include "LcdSettingScreens.h"
#include "PanelGlyphs.h"

#include <core/model/CNetIoEntry.h>
#include <core/model/CProgramBase.h>
#include <core/model/NetAddresses.h>
#include <core/model/PanelValues.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace qm {

namespace {

using namespace PanelGlyph;

constexpr int kPageLines = 12;
// The e-mail page is longer than the others; this also sets where the receiver text must end, 25 *
// 16 = cell 400.
constexpr int kSmtpLines = 25;
constexpr int kSlaveAddressCell = 32;
constexpr int kSlaveOperandCell = 53;
// Channels count from 1 to 8, so a server's index in the list is the channel less one.
constexpr int kModbusChannels = 8;
constexpr int kMaskedGlyph = 289;  ///< '*', which CharToGlyph leaves blank

/// The three digits of each octet and the dots between them on one line.
constexpr bool IsDotColumn(int column) noexcept { return column == 3 || column == 7 || column == 11; }

std::string DottedText(const std::array<std::uint8_t, 4>& octets) {
  char text[16];
  std::snprintf(text, sizeof text, "%d.%d.%d.%d", octets[0], octets[1], octets[2], octets[3]);
  return text;
}

// Digit 0 is the high half of the byte, any other digit the low half. 63 gives 3 and F; values
// outside 0 to 255 are clamped first, so HexDigit gets 0 to 15.
int HexGlyphOfByte(int value, int digit) noexcept {
  const int byte = std::clamp(value, 0, 255);
  return HexDigit(digit == 0 ? byte / 16 : byte % 16);
}

}  // namespace

// Each octet takes three cells and the dot a fourth, so octet k starts at cell + 4k. From cell 32
// the octets start at 32, 36, 40 and 44 and the dots stand at 35, 39 and 43; no dot follows the
// last octet.
void WriteIpAddressGlyphs(LcdBuffer& lcd, int cell, const std::array<std::uint8_t, 4>& octets) {
  for (int k = 0; k < 4; ++k) {
    WriteDecimalDigits(lcd, cell + 4 * k, octets[static_cast<std::size_t>(k)], 3);
    if (k < 3) lcd.Set(cell + 4 * k + 3, kDot);
  }
}

void WriteIpAddressGlyphs(LcdBuffer& lcd, int cell, std::uint32_t address) {
  std::array<std::uint8_t, 4> octets{};
  // Copying the bytes keeps the order they have in memory; shifting the number instead would make
  // the octet order depend on the machine's endianness.
  std::memcpy(octets.data(), &address, octets.size());
  WriteIpAddressGlyphs(lcd, cell, octets);
}

// The blanks come first so that a shorter operand leaves nothing of the previous one. At cell 53 a
// 3-character text starts at 53 + 4 - 3 = 54 and cell 53 stays blank.
void WriteOperandField(LcdBuffer& lcd, int cell, const std::string& text) {
  for (int i = 0; i < 4; ++i) lcd.Set(cell + i, CharToGlyph(' '));
  if (text.size() != 3 && text.size() != 4) return;
  const int first = cell + 4 - static_cast<int>(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) lcd.Set(first + static_cast<int>(i), CharToGlyph(text[i]));
}

// --- helpers -------------------------------------------------------------------------

int NetworkPanelPages::EditDigit(int cell) const noexcept {
  // A slot is found by the cell's own number, and a cell outside the slots reads as 0, so
  // renderers can ask without checking.
  return cell >= 0 && cell < kPanelDigitSlots ? m_program.m_anPanelDigits[static_cast<std::size_t>(cell)] : 0;
}

// Call this after both the redraw and any cursor move; earlier it would keep a glyph of the old
// page or of the old cell.
void NetworkPanelPages::TakeCursorGlyph() noexcept { m_cursorGlyph = m_lcd.Get(m_program.m_nCursorCell); }

int NetworkPanelPages::Language() const noexcept { return m_program.m_nLcdLanguage; }

void NetworkPanelPages::WriteText(int cell, const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) m_lcd.Set(cell + static_cast<int>(i), CharToGlyph(text[i]));
}

// Returns a reference into the program's own address, so writing through it changes the setting. A
// page number out of range falls back to page 0, the IP address.
std::uint32_t& NetworkPanelPages::Address(int page) noexcept {
  const auto pages = NetAddresses::RelayOrder(m_program);
  return *pages[page >= 1 && page < static_cast<int>(pages.size()) ? static_cast<std::size_t>(page) : 0];
}

// The index is also the line on the NET IO SET screen, and the view sub-state is 4 plus the index.
// The sizes 63, 63, 31 and 15 are the highest valid entry numbers; any index other than 1 to 3
// gives the '$' table.
NetworkPanelPages::Table NetworkPanelPages::TableOf(int index) noexcept {
  auto& entries = m_program.m_anNetIoScreenValues;
  switch (index) {
    case 1: return {'%', 5, m_program.m_aNetIoNQ.data(), 63, &entries[1]};
    case 2: return {'&', 6, m_program.m_aNetIoAI.data(), 31, &entries[2]};
    case 3: return {'\'', 7, m_program.m_aNetIoAQ.data(), 15, &entries[3]};
    default: return {'$', 4, m_program.m_aNetIoNI.data(), 63, &entries[0]};
  }
}

// Entry numbers count from 1: entry 63 of the '$' table is element 62. Number 0, which the screen
// can hold, and numbers past the size have no record, so callers must check for null.
CNetIoEntry* NetworkPanelPages::CurrentEntry(const Table& table) noexcept {
  const int entry = *table.entryNumber;
  return entry >= 1 && entry <= table.size ? &table.entries[entry - 1] : nullptr;
}

// --- NETCONFIG -------------------------------------------------------------------------

void NetworkPanelPages::RenderNetConfigMenu() {
  m_lcd.ClearLines(0, kPageLines);
  const LcdLabel labels[] = {LcdLabel::NetIpAddress, LcdLabel::NetSubnetMask, LcdLabel::NetGateway,
                             LcdLabel::NetMasterIp,  LcdLabel::NetIapSet,     LcdLabel::NetSet};
  // Labels start in column 1, at cells 1, 17 and so on to 81, which leaves column 0 of each line
  // free.
  for (int line = 0; line < 6; ++line) WriteLcdLabel(m_lcd, labels[line], Language(), line * 16 + 1);
}

void NetworkPanelPages::RenderAddressPage(int page) {
  const LcdLabel captions[] = {LcdLabel::NetIpAddress, LcdLabel::NetSubnetMask, LcdLabel::NetGateway,
                               LcdLabel::NetMasterIp};
  // Keeps the caption index inside the array and matches the sub-state tests below to the page
  // really drawn.
  page = std::clamp(page, 0, 3);
  m_lcd.ClearLines(0, kPageLines);
  WriteLcdLabel(m_lcd, captions[page], Language(), 0);
  for (int column = 0; column < 15; ++column) m_lcd.Put(1, column, IsDotColumn(column) ? kDot : kDigit0);
  const int sub = m_program.m_nPanelSubState;
  if (sub == kFirstAddressPage + page) {
    WriteIpAddressGlyphs(m_lcd, 16, Address(page));
  } else if (sub == kFirstAddressPage + kEditOffset + page) {
    // Digits are drawn as typed, column by column from slot 16 on, so an octet above 255 appears
    // unchanged here. The clamp keeps a slot value from selecting a glyph outside 0 to 9.
    for (int column = 0; column < 15; ++column) {
      if (!IsDotColumn(column)) m_lcd.Put(1, column, kDigit0 + std::clamp(EditDigit(16 + column), 0, 9));
    }
  }
}

void NetworkPanelPages::RenderMasterSlavePage() {
  constexpr int kViewSubState = 8;
  m_lcd.ClearLines(0, kPageLines);
  WriteLcdLabel(m_lcd, LcdLabel::NetMasterSlave, Language(), 0);
  const int sub = m_program.m_nPanelSubState;
  // In other sub-states the caption stands alone, without a role letter.
  if (sub != kViewSubState && sub != kViewSubState + kEditOffset) return;
  // Slot 15 has the number of the cell that shows the role; any nonzero value counts as master.
  const int master = sub == kViewSubState ? m_program.m_nNetRole : EditDigit(15);
  m_lcd.Set(15, CharToGlyph(master != 0 ? 'M' : 'S'));
}

// --- NET IO SET ----------------------------------------------------------------------------

void NetworkPanelPages::RenderNetIoSetScreen() {
  constexpr int kViewSubState = 3;
  const char* names[] = {"J", "K", "NAI", "NAQ"};
  m_lcd.ClearLines(0, kPageLines);
  const int cursorLine = m_program.m_nCursorCell / 16;
  // This is sub-state 13, which the address and Modbus pages use too; the menu item decides which
  // page it belongs to.
  const bool editing = m_program.m_nPanelSubState == kViewSubState + kEditOffset;
  for (int line = 0; line < 4; ++line) {
    WriteLcdLabel(m_lcd, LcdLabel::NetSetColon, Language(), line * 16);
    const std::string name = names[line];
    // Names are right-aligned to end in column 13, directly before the number: "J" starts in
    // column 13, "NAI" in column 11.
    WriteText(line * 16 + 14 - static_cast<int>(name.size()), name);
    const int digitCell = line * 16 + 14;
    // Just the cursor's line takes its two digits from the edit slots. The other lines keep
    // showing stored numbers, because OnSel fills the slots of one line.
    const bool edited = editing && line == cursorLine && m_program.m_nCursorCell % 16 >= 14;
    const int entry = m_program.m_anNetIoScreenValues[static_cast<std::size_t>(line)];
    m_lcd.Set(digitCell, edited ? HexDigit(EditDigit(digitCell)) : HexGlyphOfByte(entry, 0));
    m_lcd.Set(digitCell + 1, edited ? HexDigit(EditDigit(digitCell + 1)) : HexGlyphOfByte(entry, 1));
  }
}

void NetworkPanelPages::RenderSlaveIpSetScreen(char table, int entry) {
  // The search stops at index 3 whether or not it matched, so an unknown selector is drawn as the
  // '\'' table.
  int index = 0;
  while (index < 3 && TableOf(index).selector != table) ++index;
  const Table t = TableOf(index);
  const char* names[] = {"J", "K", "NAI", "NAQ"};
  m_lcd.ClearLines(0, kPageLines);
  WriteLcdLabel(m_lcd, LcdLabel::NetSetColon, Language(), 0);
  const std::string name = names[index];
  WriteText(9 - static_cast<int>(name.size()), name);
  m_lcd.Set(9, HexGlyphOfByte(entry, 0));
  m_lcd.Set(10, HexGlyphOfByte(entry, 1));
  WriteLcdLabel(m_lcd, LcdLabel::NetSlaveIp, Language(), 16);
  WriteLcdLabel(m_lcd, LcdLabel::NetSetColon, Language(), 48);
  const int sub = m_program.m_nPanelSubState;
  // A number without a record, such as 0, leaves the captions and the number on the page but no
  // address or operand.
  if (entry < 1 || entry > t.size) return;
  if (sub == t.viewSubState) {
    const CNetIoEntry& record = t.entries[entry - 1];
    std::uint32_t address = 0;
    std::memcpy(&address, record.m_abIp.data(), sizeof address);
    // Viewing a record also loads its address into the edit slots from 32 on; the operand slots
    // are filled later, by OnSel.
    IpToDigits(m_program.m_anPanelDigits, kSlaveAddressCell, address);
    WriteIpAddressGlyphs(m_lcd, kSlaveAddressCell, record.m_abIp);
    WriteOperandField(m_lcd, kSlaveOperandCell, record.OperandText());
  } else if (sub == t.viewSubState + kEditOffset) {
    // An octet typed above 255 shows 255, the value OK stores.
    std::array<std::uint8_t, 4> octets{};
    DigitsToIp(m_program.m_anPanelDigits, kSlaveAddressCell, octets);
    WriteIpAddressGlyphs(m_lcd, kSlaveAddressCell, octets);
    // The index is two hexadecimal digits: 1 in slot 55 and 10 in slot 56 give 1 * 16 + 10 = 26.
    WriteOperandField(m_lcd, kSlaveOperandCell, FormatPanelOperand(EditDigit(54), EditDigit(55) * 16 + EditDigit(56)));
  }
}

// One key, three steps chosen by the sub-state: 13 stores the entry number and returns to the
// list, 3 opens the slave page of the line under the cursor, and 14 to 17 store one field of the
// slave record. Other states are left alone.
void NetworkPanelPages::OnNetIoSetOk() {
  constexpr int kViewSubState = 3;
  int& sub = m_program.m_nPanelSubState;
  int& cursor = m_program.m_nCursorCell;
  const int line = cursor / 16;
  const bool onNumber = cursor % 16 >= 14 && line < 4;
  if (sub == kViewSubState + kEditOffset) {
    // The sub-state changes before the redraw, since the renderer picks stored or edited values by
    // it. With the cursor off the number, the edit ends without storing.
    sub = kViewSubState;
    if (onNumber) {
      const int high = line == 3 ? 0 : EditDigit(line * 16 + 14);
      m_program.m_anNetIoScreenValues[static_cast<std::size_t>(line)] = high * 16 + EditDigit(line * 16 + 15);
    }
    RenderNetIoSetScreen();
    TakeCursorGlyph();
    return;
  }
  if (sub == kViewSubState) {
    if (!onNumber) return;
    const Table t = TableOf(line);
    sub = t.viewSubState;
    RenderSlaveIpSetScreen(t.selector, *t.entryNumber);
    // Cell 46 is the last digit of the address. The cursor moves after the page is drawn and
    // before its glyph is taken.
    cursor = 46;
    TakeCursorGlyph();
    return;
  }
  if (sub < 14 || sub > 17) return;
  // Edit sub-states 14 to 17 map to table indexes 0 to 3.
  const Table t = TableOf(sub - 14);
  CNetIoEntry* record = CurrentEntry(t);
  if (record == nullptr) return;  // no record behind the page
  // OK stores just the field under the cursor; digits changed in the other field are dropped when
  // the view is redrawn from the record.
  const bool onAddress = cursor >= kSlaveAddressCell && cursor <= 46;
  const bool onOperand = cursor >= kSlaveOperandCell && cursor <= 56;
  if (onAddress) {
    DigitsToIp(m_program.m_anPanelDigits, kSlaveAddressCell, record->m_abIp);
    // The record holds the address as bytes and as text, so both are written together to stay
    // equal.
    record->m_strIp = DottedText(record->m_abIp);
  } else if (onOperand) {
    record->m_nKind = EditDigit(54);
    record->m_nIndex = EditDigit(55) * 16 + EditDigit(56);
  } else {
    // Between the fields nothing is stored and the edit stays open.
    return;
  }
  sub = t.viewSubState;
  RenderSlaveIpSetScreen(t.selector, *t.entryNumber);
  TakeCursorGlyph();
}

// --- MODBUS SET ------------------------------------------------------------------------------

void NetworkPanelPages::RenderModbusTcpScreen() {
  constexpr int kViewSubState = 3;
  m_lcd.ClearLines(0, kPageLines);
  WriteLcdLabel(m_lcd, LcdLabel::ModbusTcp, Language(), 0);
  WriteLcdLabel(m_lcd, LcdLabel::ModbusMode, Language(), 16);
  WriteLcdLabel(m_lcd, LcdLabel::ModbusChannel, Language(), 32);
  const int sub = m_program.m_nPanelSubState;
  if (sub != kViewSubState && sub != kViewSubState + kEditOffset) return;
  const bool editing = sub != kViewSubState;
  // Slots 31 and 47 each hold a whole value rather than one decimal digit, so the channel is read
  // from its last cell alone.
  const int mode = editing ? EditDigit(31) : m_program.m_nModbusTcpMode;
  const int channel = editing ? EditDigit(47) : m_program.m_nModbusServerSelector;
  WriteText(29, mode == 0 ? "TCP" : "RTU");
  WriteDecimalDigits(m_lcd, 46, channel, 2);
}

void NetworkPanelPages::RenderModbusServerPage() {
  constexpr int kViewSubState = 4;
  int& channel = m_program.m_nModbusServerSelector;
  // The channel is a reference to the program's value, so drawing this page resets an invalid
  // stored channel to 1. The list index below depends on it.
  if (channel < 1 || channel > kModbusChannels) channel = 1;
  const ModbusServerEntry& server = m_program.m_modbusServers[static_cast<std::size_t>(channel - 1)];
  m_lcd.ClearLines(0, kPageLines);
  WriteLcdLabel(m_lcd, LcdLabel::ModbusChanel, Language(), 0);
  WriteDecimalDigits(m_lcd, 8, channel, 2);
  WriteLcdLabel(m_lcd, LcdLabel::ModbusServerIp, Language(), 16);
  WriteLcdLabel(m_lcd, LcdLabel::ModbusId, Language(), 48);
  const int sub = m_program.m_nPanelSubState;
  if (sub == kViewSubState) {
    WriteIpAddressGlyphs(m_lcd, kSlaveAddressCell, server.m_abIp);
    WriteDecimalDigits(m_lcd, 53, server.m_nValue, 2);
  } else if (sub == kViewSubState + kEditOffset) {
    for (int column = 0; column < 15; ++column) {
      const int cell = kSlaveAddressCell + column;
      m_lcd.Set(cell, IsDotColumn(column) ? kDot : kDigit0 + std::clamp(EditDigit(cell), 0, 9));
    }
    m_lcd.Set(53, kDigit0 + std::clamp(EditDigit(53), 0, 9));
    m_lcd.Set(54, kDigit0 + std::clamp(EditDigit(54), 0, 9));
  }
}

// Each branch loads the slots before raising the sub-state, and draws last, so the edit page
// starts out showing the stored value. Any new page must keep that order.
bool NetworkPanelPages::OnSel(NetworkItem item) {
  int& sub = m_program.m_nPanelSubState;
  const int cursor = m_program.m_nCursorCell;
  auto& digits = m_program.m_anPanelDigits;
  const auto ipDigits = [&](int first, const std::array<std::uint8_t, 4>& ip) {
    std::uint32_t address = 0;
    std::memcpy(&address, ip.data(), sizeof address);
    IpToDigits(digits, first, address);
  };
  // The cell must be a valid slot number, as this write has no bounds check of its own, unlike
  // reads through EditDigit.
  const auto set = [&](int cell, int value) { digits[static_cast<std::size_t>(cell)] = value; };
  if (item == NetworkItem::NetConfig && sub >= kFirstAddressPage && sub < kFirstAddressPage + 4) {
    const int page = sub - kFirstAddressPage;
    IpToDigits(digits, 16, Address(page));
    sub += kEditOffset;
    RenderAddressPage(page);
  } else if (item == NetworkItem::NetConfig && sub == 8) {
    set(15, m_program.m_nNetRole);
    sub += kEditOffset;
    RenderMasterSlavePage();
  } else if (item == NetworkItem::NetIo && sub == 3 && cursor % 16 >= 14 && cursor / 16 < 4) {
    const int line = cursor / 16;
    // The number is split into hexadecimal halves, the reverse of what OK does: 42 becomes 2 and
    // 10.
    const int entry = m_program.m_anNetIoScreenValues[static_cast<std::size_t>(line)];
    set(16 * line + 14, entry >> 4 & 0x0F);
    set(16 * line + 15, entry & 0x0F);
    sub += kEditOffset;
    RenderNetIoSetScreen();
  } else if (item == NetworkItem::NetIo && sub >= 4 && sub <= 7) {
    const Table t = TableOf(sub - 4);
    const CNetIoEntry* entry = CurrentEntry(t);
    // Leaves before any slot or the sub-state is touched, so an entry without a record never
    // reaches an edit state.
    if (entry == nullptr) return false;
    ipDigits(kSlaveAddressCell, entry->m_abIp);
    set(54, entry->m_nKind);
    set(55, entry->m_nIndex >> 4 & 0x0F);
    set(56, entry->m_nIndex & 0x0F);
    sub += kEditOffset;
    RenderSlaveIpSetScreen(t.selector, *t.entryNumber);
  } else if (item == NetworkItem::Modbus && sub == 3 && (cursor == 31 || cursor == 47)) {
    set(31, m_program.m_nModbusTcpMode);
    set(47, m_program.m_nModbusServerSelector);
    sub += kEditOffset;
    RenderModbusTcpScreen();
  } else if (item == NetworkItem::Modbus && sub == 4 && ((cursor >= kSlaveAddressCell && cursor <= 46) || cursor == 53 || cursor == 54)) {
    int& channel = m_program.m_nModbusServerSelector;
    if (channel < 1 || channel > kModbusChannels) channel = 1;
    const ModbusServerEntry& server = m_program.m_modbusServers[static_cast<std::size_t>(channel - 1)];
    // The value in cells 53 and 54 is decimal, unlike the network I/O numbers: 47 becomes 4 and 7.
    ipDigits(kSlaveAddressCell, server.m_abIp);
    set(53, server.m_nValue / 10 % 10);
    set(54, server.m_nValue % 10);
    sub += kEditOffset;
    RenderModbusServerPage();
  } else {
    return false;
  }
  TakeCursorGlyph();
  return true;
}

// In sub-state 3 OK on the channel opens its server page, in 13 it stores the mode or the channel,
// and in 14 it stores the server's address or its two-digit value. A cursor outside these fields
// changes neither field nor sub-state.
void NetworkPanelPages::OnModbusSetOk() {
  int& sub = m_program.m_nPanelSubState;
  int& cursor = m_program.m_nCursorCell;
  if (sub == 3) {
    if (cursor != 47) return;
    sub = 4;
    RenderModbusServerPage();
    cursor = 46;
    TakeCursorGlyph();
  } else if (sub == 13) {
    if (cursor == 31) m_program.m_nModbusTcpMode = EditDigit(31);
    // The channel is stored as typed. A 0 or 9 is turned into 1 when the server page is next
    // drawn.
    if (cursor == 47) m_program.m_nModbusServerSelector = EditDigit(47);
    if (cursor == 31 || cursor == 47) sub = 3;
  } else if (sub == 14) {
    int& channel = m_program.m_nModbusServerSelector;
    // Repeated here because the channel is about to index the server list, independently of what
    // was drawn before.
    if (channel < 1 || channel > kModbusChannels) channel = 1;
    ModbusServerEntry& server = m_program.m_modbusServers[static_cast<std::size_t>(channel - 1)];
    if (cursor >= kSlaveAddressCell && cursor <= 46) {
      DigitsToIp(m_program.m_anPanelDigits, kSlaveAddressCell, server.m_abIp);
      // Keeps the text form equal to the bytes just stored.
      server.m_strIp = DottedText(server.m_abIp);
    } else if (cursor == 53 || cursor == 54) {
      // Joins the two decimal slots again: 4 and 7 give 47.
      server.m_nValue = EditDigit(53) * 10 + EditDigit(54);
    } else {
      return;
    }
    sub = 4;
    RenderModbusServerPage();
    TakeCursorGlyph();
  }
}

// --- SMTP DATA ----------------------------------------------------------------------------------

void NetworkPanelPages::RenderSmtpDataScreen() {
  m_lcd.ClearLines(0, kSmtpLines);
  const SmtpAccount& account = m_program.m_smtpUser;
  WriteLcdLabel(m_lcd, LcdLabel::SmtpServerIp, Language(), 0);
  WriteIpAddressGlyphs(m_lcd, 32, account.m_abServerIp);
  WriteLcdLabel(m_lcd, LcdLabel::SmtpPort, Language(), 64);
  // Five digits, cells 80 to 84, are enough for the highest port number, 65535.
  WriteDecimalDigits(m_lcd, 80, account.m_nPort, 5);
  // Each text runs on over the following lines, never into the next caption;
  // the authorization code is a secret and shows one '*' per character.
  struct Field {
    LcdLabel caption;
    int captionCell;
    int textCell;
    // The first cell the text may not use, which is the next caption's cell or the end of the
    // page.
    int endCell;
    const std::string* text;
    bool masked;
  };
  const Field fields[] = {{LcdLabel::SmtpSendMail, 128, 136, 192, &account.m_strSender, false},
                          {LcdLabel::SmtpPassword, 192, 208, 256, &account.m_strAuthCode, true},
                          {LcdLabel::SmtpReceiveMail, 256, 272, kSmtpLines * 16, &account.m_strReceiver, false}};
  for (const Field& f : fields) {
    WriteLcdLabel(m_lcd, f.caption, Language(), f.captionCell);
    // Longer texts are cut to the room available: 192 - 136 = 56 characters for the sender, 48 for
    // the code and 400 - 272 = 128 for the receiver. The stored strings stay whole.
    const std::string text = f.text->substr(0, static_cast<std::size_t>(f.endCell - f.textCell));
    if (!f.masked) {
      WriteText(f.textCell, text);
      continue;
    }
    for (std::size_t i = 0; i < text.size(); ++i) m_lcd.Set(f.textCell + static_cast<int>(i), kMaskedGlyph);
  }
}

}  // namespace qm

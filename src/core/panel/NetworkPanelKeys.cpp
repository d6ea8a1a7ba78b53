/*
 * Opens the pages of the network items and handles their Up, Down and ESC keys, working on a
 * NetworkKeyPress that carries the LCD, the program, the cursor glyph and the list's top line. The
 * program's sub-state tells which page is shown, and adding kEditOffset to a browse state gives
 * its edit state. Up and Down move the cursor while browsing and step the digit under it while
 * editing. ESC goes back one level at a time, from editing to browsing to the parent page, and its
 * result tells the caller whether to return to the menu. After a redraw the glyph under the cursor
 * is saved again.
 */
#include "NetworkPanelKeys.h"

#include "LcdBuffer.h"
#include "PanelCellRules.h"
#include "PanelGlyphs.h"

#include <core/model/CProgramBase.h>
#include <core/model/PanelValues.h>

namespace qm {

namespace {

constexpr int kListLastCell = 80;
constexpr int kSmtpLastCell = 320;
constexpr int kOperandKindCell = 54;
constexpr int kIapState = 7;
constexpr int kRoleState = 8;
constexpr int kEditOffset = NetworkPanelPages::kEditOffset;
constexpr int kFirstAddressPage = NetworkPanelPages::kFirstAddressPage;

// The index is the cell on the screen, so a digit is edited where it is seen. The cell must lie
// within the array, which callers make sure of by testing the cursor first.
int& Edit(NetworkKeyPress& k, int cell) { return k.program.m_anPanelDigits[static_cast<std::size_t>(cell)]; }
int& Cursor(NetworkKeyPress& k) noexcept { return k.program.m_nCursorCell; }
int& State(NetworkKeyPress& k) noexcept { return k.program.m_nPanelSubState; }
// Call it after the cursor has moved and the page is drawn; otherwise the saved glyph belongs to
// another cell, and SmtpUpDown would later write it back in the wrong place.
void KeepCursorGlyph(NetworkKeyPress& k) { k.cursorGlyph = k.lcd.Get(Cursor(k)); }

using PanelCellRules::StepWrapped;

/// An address digit of the line that starts at a cell (three digits per
/// octet, a point between): 0..9, an octet may show up to 999 here.
bool StepAddressDigit(NetworkKeyPress& k, int lineFirst) {
  // On the line from 32, cell 46 has offset 14 and is the last digit, while 35, 39 and 43 are
  // points. False means that nothing changed and no redraw is due.
  const int offset = Cursor(k) - lineFirst;
  if (offset < 0 || offset >= 15 || offset % 4 == 3) return false;
  StepWrapped(Edit(k, Cursor(k)), 0, 9, k.up);
  return true;
}

/// Draws a page and takes the cursor glyph from it.
void Redraw(NetworkKeyPress& k, void (NetworkPanelPages::*render)()) {
  NetworkPanelPages pages = k.Pages();
  (pages.*render)();
  KeepCursorGlyph(k);
}

// Page counts from 0 for the first address page, unlike the state, from which callers subtract
// kFirstAddressPage.
void RedrawAddressPage(NetworkKeyPress& k, int page) {
  k.Pages().RenderAddressPage(page);
  KeepCursorGlyph(k);
}

// The table's number, 0 to 3, selects both the stored entry and the character that names the table
// to the page, counted up from '$'.
void RedrawSlavePage(NetworkKeyPress& k, int table) {
  const int entry = k.program.m_anNetIoScreenValues[static_cast<std::size_t>(table)];
  k.Pages().RenderSlaveIpSetScreen(static_cast<char>('$' + table), entry);
  KeepCursorGlyph(k);
}

/// The high digit's range of a network I/O line's entry number, -1 for no high digit.
int HighDigitTop(int cell) noexcept {
  // Together with a low digit of up to 15 this allows numbers up to 3F on the first two lines and
  // 1F on the third.
  switch (cell) {
    case 14:
    case 30: return 3;
    case 46: return 1;
    default: return -1;
  }
}

// Steps just the digit under the cursor and draws the page again; a cursor on any other cell
// leaves digits and screen as they are.
void StepEntryNumber(NetworkKeyPress& k) {
  const int cell = Cursor(k);
  if (const int top = HighDigitTop(cell); top >= 0) {
    StepWrapped(Edit(k, cell), 0, top, k.up);
  } else if (cell == 15 || cell == 31 || cell == 47) {
    // A number 00 is no entry: with a high digit 0 the low one starts at 1.
    StepWrapped(Edit(k, cell), Edit(k, cell - 1) == 0 ? 1 : 0, 15, k.up);
  } else if (cell == 63) {
    // The fourth line's single digit has two ranges: Up uses 1 to 15, while Down takes its lower
    // end from the key press, so the caller decides how low it may go.
    StepWrapped(Edit(k, cell), k.up ? 1 : k.naqDownFloor, 15, k.up);
  } else {
    return;
  }
  Redraw(k, &NetworkPanelPages::RenderNetIoSetScreen);
}

// The operand's kind, high digit and low digit lie side by side in cells 54 to 56. They are handed
// over together, with a last argument of 2 for the high digit and 1 for the low one. Elsewhere the
// cursor must be on an address digit, or the redraw is skipped.
void EditSlavePage(NetworkKeyPress& k, int table) {
  const int cell = Cursor(k);
  const int direction = k.up ? 1 : 2;
  int& kind = Edit(k, kOperandKindCell);
  int& high = Edit(k, kOperandKindCell + 1);
  int& low = Edit(k, kOperandKindCell + 2);
  if (cell == kOperandKindCell) {
    CycleOperandKind(kind, high, low, direction);
  } else if (cell == kOperandKindCell + 1) {
    StepOperandDigit(kind, high, low, direction, 2);
  } else if (cell == kOperandKindCell + 2) {
    StepOperandDigit(kind, high, low, direction, 1);
  } else if (!StepAddressDigit(k, 32)) {
    return;
  }
  RedrawSlavePage(k, table);
}

// The edit states are tested first, because they lie beyond kRoleState and would otherwise fall
// through to the list pointer at the end.
void NetConfigUpDown(NetworkKeyPress& k) {
  const int state = State(k);
  if (state >= kFirstAddressPage + kEditOffset && state < kFirstAddressPage + kEditOffset + 4) {
    if (StepAddressDigit(k, 16)) RedrawAddressPage(k, state - kFirstAddressPage - kEditOffset);
  } else if (state == kRoleState + kEditOffset) {
    if (Cursor(k) == 15) {
      // Both keys flip the role between 0 and 1, since there is no third value to step to.
      Edit(k, 15) = 1 - Edit(k, 15);
      Redraw(k, &NetworkPanelPages::RenderMasterSlavePage);
    }
  } else if (state == kIapState) {
    PanelCellRules::StepYesNoCursor(k.lcd, Cursor(k), k.up);
  } else if (state < kFirstAddressPage || state > kRoleState) {
    // Reached from states outside the range of the pages, such as the list's own state 0. A page
    // that is being browsed ignores both keys.
    PanelCellRules::StepListPointer(k.lcd, Cursor(k), k.listTopLine, kListLastCell, true, k.up);
  }
}

void NetIoUpDown(NetworkKeyPress& k) {
  const int state = State(k);
  int& cell = Cursor(k);
  if (state == 3) {
    if (!k.up) k.lcd.Set(cell, PanelGlyph::kBlank);
    // The cursor keeps its column and moves by whole lines: Down takes 14 to 30, and from cell 48
    // on it stays.
    const bool moves = k.up ? cell > 16 : cell < 48;
    if (moves) {
      cell += k.up ? -16 : 16;
      Redraw(k, &NetworkPanelPages::RenderNetIoSetScreen);
    }
  } else if (state == 3 + kEditOffset) {
    StepEntryNumber(k);
  } else if (state >= 4 && state <= 7) {
    const int line = cell / 16;
    // The page has two stops: the address line, left by Down for the operand kind in cell 54, and
    // the operand line, left by Up for cell 46. The other key on either line does nothing.
    const int target = !k.up && line == 2 ? kOperandKindCell : k.up && line == 3 ? 46 : -1;
    if (target >= 0) {
      cell = target;
      RedrawSlavePage(k, state - 4);
    }
  } else if (state >= 4 + kEditOffset && state <= 7 + kEditOffset) {
    // Removing both offsets leaves the table number 0 to 3.
    EditSlavePage(k, state - 4 - kEditOffset);
  }
}

void ModbusUpDown(NetworkKeyPress& k) {
  int& cell = Cursor(k);
  switch (State(k)) {
    case 3:
      // The two fields in cells 31 and 47 are the only stops; a key that points past them changes
      // nothing.
      if ((!k.up && cell == 31) || (k.up && cell == 47)) {
        cell = k.up ? 31 : 47;
        Redraw(k, &NetworkPanelPages::RenderModbusTcpScreen);
      }
      break;
    case 3 + kEditOffset:
      if (cell == 31) {
        const int flipped = 1 - Edit(k, 31);
        // Brings a digit that was neither 0 nor 1 back to 0 instead of storing the odd result: 3
        // would give -2.
        Edit(k, 31) = flipped == 0 || flipped == 1 ? flipped : 0;
      } else if (cell == 47) {
        StepWrapped(Edit(k, 47), 1, 8, k.up);
      } else {
        // Ends the case before the redraw, since no field is under the cursor.
        break;
      }
      Redraw(k, &NetworkPanelPages::RenderModbusTcpScreen);
      break;
    case 4: {
      // Down from anywhere on the address line goes to cell 53; Up from 53 or 54 goes to the
      // address's last digit.
      const int target = !k.up && cell / 16 == 2 ? 53 : k.up && (cell == 53 || cell == 54) ? 46 : -1;
      if (target >= 0) {
        cell = target;
        Redraw(k, &NetworkPanelPages::RenderModbusServerPage);
      }
      break;
    }
    case 4 + kEditOffset:
      // These two cells take decimal digits of their own; any other cell has to be a digit of the
      // address line from 32.
      if (cell == 53 || cell == 54) {
        StepWrapped(Edit(k, cell), 0, 9, k.up);
      } else if (!StepAddressDigit(k, 32)) {
        break;
      }
      Redraw(k, &NetworkPanelPages::RenderModbusServerPage);
      break;
    default: break;
  }
}

/// Down pages the e-mail screen four lines at a time; the last page stays.
/// The cursor blinks over the last column, where a long address has letters:
/// the cell it leaves gets its own glyph back and the new one is kept.
void SmtpUpDown(NetworkKeyPress& k) {
  constexpr int kPageCells = 64;
  // Tested before anything changes, so the last page keeps its cursor and glyph. From cell 15 the
  // stops are 79, 143, 207 and 271; the next would be 335, past 320.
  if (k.up || Cursor(k) + kPageCells > kSmtpLastCell) return;
  k.lcd.Set(Cursor(k), k.cursorGlyph);
  Cursor(k) += kPageCells;
  k.listTopLine += 4;
  KeepCursorGlyph(k);
}

// --- ESC ------------------------------------------------------------------------------------

/// Back to a page (or the first screen) in its browse state, drawn from the
/// stored values; a cursor of -1 stays.
template <class Render>
NetworkPanelKeys::EscResult ToPage(NetworkKeyPress& k, int state, int cursor, Render render) {
  // The state and the cursor are set before the drawing, so that the glyph saved at the end is the
  // one under the new cursor.
  State(k) = state;
  if (cursor >= 0) Cursor(k) = cursor;
  NetworkPanelPages pages = k.Pages();
  render(pages);
  KeepCursorGlyph(k);
  return NetworkPanelKeys::EscResult::Done;
}

// Editing returns to the same page, a page returns to the list, and the list asks for the menu.
NetworkPanelKeys::EscResult NetConfigEsc(NetworkKeyPress& k) {
  const int state = State(k);
  if (state >= kFirstAddressPage + kEditOffset && state < kFirstAddressPage + kEditOffset + 4) {
    const int page = state - kFirstAddressPage - kEditOffset;
    // Cell 30 is the last digit of the address line that starts at cell 16.
    return ToPage(k, kFirstAddressPage + page, 30, [page](NetworkPanelPages& p) { p.RenderAddressPage(page); });
  }
  if (state == kRoleState + kEditOffset) {
    return ToPage(k, kRoleState, 15, [](NetworkPanelPages& p) { p.RenderMasterSlavePage(); });
  }
  if (state >= kFirstAddressPage && state <= kRoleState) {
    // Back to the list with the page's own line selected; the IAP and role
    // lines lie below the window's first four lines.
    k.Pages().RenderNetConfigMenu();
    if (state == kIapState || state == kRoleState) k.listTopLine = state - 6;
    // State 0 is the list itself, and the cursor goes to column 0 of the line that opened the
    // page.
    State(k) = 0;
    Cursor(k) = 16 * (state - kFirstAddressPage);
    k.cursorGlyph = PanelGlyph::kPointer;
    return NetworkPanelKeys::EscResult::Done;
  }
  // State 17 swallows the key; any other state left over, the list included, leaves for the menu.
  return state == 17 ? NetworkPanelKeys::EscResult::Nothing : NetworkPanelKeys::EscResult::ToMenu;
}

NetworkPanelKeys::EscResult NetIoEsc(NetworkKeyPress& k) {
  const int state = State(k);
  const auto netIoScreen = [](NetworkPanelPages& p) { p.RenderNetIoSetScreen(); };
  if (state == 3) return NetworkPanelKeys::EscResult::ToMenu;
  // The cursor returns to the line of the table that was open: state 5 is table 1 and gives cell
  // 30.
  if (state >= 4 && state <= 7) return ToPage(k, 3, 14 + 16 * (state - 4), netIoScreen);
  // The -1 keeps the cursor on the digit that was being edited.
  if (state == 3 + kEditOffset) return ToPage(k, 3, -1, netIoScreen);
  if (state >= 4 + kEditOffset && state <= 7 + kEditOffset) {
    const int table = state - 4 - kEditOffset;
    const int entry = k.program.m_anNetIoScreenValues[static_cast<std::size_t>(table)];
    // The lambda copies table and entry, and the page comes up in its browse state with the cursor
    // on the address's last digit.
    return ToPage(k, 4 + table, 46, [table, entry](NetworkPanelPages& p) {
      p.RenderSlaveIpSetScreen(static_cast<char>('$' + table), entry);
    });
  }
  return NetworkPanelKeys::EscResult::Nothing;
}

// Leaving an edit state keeps the cursor where it was; going from the server page back to the
// first page puts it on cell 31.
NetworkPanelKeys::EscResult ModbusEsc(NetworkKeyPress& k) {
  const auto tcpScreen = [](NetworkPanelPages& p) { p.RenderModbusTcpScreen(); };
  const auto serverPage = [](NetworkPanelPages& p) { p.RenderModbusServerPage(); };
  switch (State(k)) {
    case 3: return NetworkPanelKeys::EscResult::ToMenu;
    case 3 + kEditOffset: return ToPage(k, 3, -1, tcpScreen);
    case 4: return ToPage(k, 3, 31, tcpScreen);
    case 4 + kEditOffset: return ToPage(k, 4, -1, serverPage);
    default: return NetworkPanelKeys::EscResult::Nothing;
  }
}

}  // namespace

void NetworkPanelKeys::OpenPage(NetworkItem item, NetworkKeyPress& k) {
  struct Page {
    void (NetworkPanelPages::*render)();
    int cursor;
  };
  Page page{};
  switch (item) {
    case NetworkItem::NetIo: page = {&NetworkPanelPages::RenderNetIoSetScreen, 14}; break;
    case NetworkItem::Modbus: page = {&NetworkPanelPages::RenderModbusTcpScreen, 31}; break;
    case NetworkItem::Smtp: page = {&NetworkPanelPages::RenderSmtpDataScreen, 15}; break;
    // Items without an entry here return before the state, cursor or list position is touched.
    default: return;
  }
  k.listTopLine = 0;
  // State 3 is the first page's browse state for the items opened here. It is set with the cursor
  // before Redraw, which saves the glyph under that cursor.
  State(k) = 3;
  Cursor(k) = page.cursor;
  Redraw(k, page.render);
}

void NetworkPanelKeys::UpDown(NetworkItem item, NetworkKeyPress& k) {
  switch (item) {
    case NetworkItem::NetConfig: NetConfigUpDown(k); break;
    case NetworkItem::NetIo: NetIoUpDown(k); break;
    case NetworkItem::Modbus: ModbusUpDown(k); break;
    case NetworkItem::Smtp: SmtpUpDown(k); break;
    case NetworkItem::None: break;
  }
}

NetworkPanelKeys::EscResult NetworkPanelKeys::Esc(NetworkItem item, NetworkKeyPress& k) {
  switch (item) {
    case NetworkItem::NetConfig: return NetConfigEsc(k);
    case NetworkItem::NetIo: return NetIoEsc(k);
    case NetworkItem::Modbus: return ModbusEsc(k);
    // The e-mail item has no edit state or subpage to step back from, so ESC goes straight to the
    // menu.
    case NetworkItem::Smtp: return EscResult::ToMenu;
    case NetworkItem::None: break;
  }
  // Nothing is also the answer when no network item is open.
  return EscResult::Nothing;
}

}  // namespace qm

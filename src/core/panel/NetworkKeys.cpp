/*
 * Handles the Up and Down keys in the network items of the ladder panel: address setup, network
 * I/O, Modbus and e-mail. The program's panel sub-state selects the page, and an edit state is the
 * browse state plus 10. The cursor cell doubles as the index of the edit digit it stands on, so a
 * key press either moves the cursor or steps that digit. The page is then drawn again through
 * NetworkPanelPages and the cursor's glyph is taken from the result.
 */
#include "NetworkKeys.h"

#include "LadderPanel.h"
#include "LadderPanelKeyOps.h"
#include "NetworkPanelPages.h"
#include "PanelGlyphs.h"
#include "SettingsKeys.h"

#include <core/model/CLADProgram.h>
#include <core/model/PanelValues.h>


namespace qm {

namespace {

using namespace PanelKeyOps;
constexpr int kListLastCell = 80;
constexpr int kSmtpLastCell = 320;
constexpr int kOperandKindCell = 54;

CLADProgram& P(const PanelKeyContext& c) noexcept { return c.program; }
// The cell must lie within the digit array, so callers compare the cursor with the cells they know
// before they step a digit.
int& Edit(PanelKeyContext& c, int cell) { return P(c).m_anPanelDigits[static_cast<std::size_t>(cell)]; }
NetworkPanelPages Pages(PanelKeyContext& c) { return NetworkPanelPages(Lcd(c), P(c), c.panel.m_nCursorGlyph); }

using SettingsKeys::StepWrapped;

/// An address digit of the line that starts at a cell (three digits per
/// octet, a point between): 0..9, an octet may show up to 999 here.
bool StepAddressDigit(PanelKeyContext& c, int lineFirst) {
  // Fifteen columns hold four octets; offsets 3, 7 and 11 are the points. On the line from 16,
  // cell 19 is a point and returns false, which tells the caller to skip the redraw.
  const int offset = P(c).m_nCursorCell - lineFirst;
  if (offset < 0 || offset >= 15 || offset % 4 == 3) return false;
  StepWrapped(Edit(c, P(c).m_nCursorCell), 0, 9, c.up);
  return true;
}

/// Draws a page and takes the cursor glyph from it.
void Redraw(PanelKeyContext& c, void (NetworkPanelPages::*render)()) {
  NetworkPanelPages pages = Pages(c);
  (pages.*render)();
  KeepCursorGlyph(c);
}

// Tables 0 to 3 are passed to the page as the characters '$', '%', '&' and the apostrophe, which
// follow each other in ASCII.
void RedrawSlavePage(PanelKeyContext& c, int table) {
  const int entry = P(c).m_anNetIoScreenValues[static_cast<std::size_t>(table)];
  Pages(c).RenderSlaveIpSetScreen(static_cast<char>('$' + table), entry);
  KeepCursorGlyph(c);
}

/// The high digit's range of a network I/O line's entry number, -1 for no high digit.
int HighDigitTop(int cell) noexcept {
  // The low digit runs up to 15, so the first two lines reach 3F and the third 1F.
  switch (cell) {
    case 14:
    case 30: return 3;
    case 46: return 1;
    default: return -1;
  }
}

void StepEntryNumber(PanelKeyContext& c) {
  const int cell = P(c).m_nCursorCell;
  if (const int top = HighDigitTop(cell); top >= 0) {
    StepWrapped(Edit(c, cell), 0, top, c.up);
  } else if (cell == 15 || cell == 31 || cell == 47) {
    // A number 00 is no entry: with a high digit 0 the low one starts at 1.
    StepWrapped(Edit(c, cell), Edit(c, cell - 1) == 0 ? 1 : 0, 15, c.up);
  } else if (cell == 63) {
    // The fourth line has one digit only, so it starts at 1 to leave out number 0.
    StepWrapped(Edit(c, cell), 1, 15, c.up);
  } else {
    return;
  }
  Redraw(c, &NetworkPanelPages::RenderNetIoSetScreen);
}

// Cells 54 to 56 hold the operand's kind, high digit and low digit; any other cell is tried as an
// address digit of the line from 32. Direction is 1 for Up and 2 for Down.
void EditSlavePage(PanelKeyContext& c, int table) {
  const int cell = P(c).m_nCursorCell;
  const int direction = c.up ? 1 : 2;
  int& kind = Edit(c, kOperandKindCell);
  int& high = Edit(c, kOperandKindCell + 1);
  int& low = Edit(c, kOperandKindCell + 2);
  if (cell == kOperandKindCell) {
    CycleOperandKind(kind, high, low, direction);
  } else if (cell == kOperandKindCell + 1) {
    StepOperandDigit(kind, high, low, direction, 2);
  } else if (cell == kOperandKindCell + 2) {
    StepOperandDigit(kind, high, low, direction, 1);
  } else if (!StepAddressDigit(c, 32)) {
    return;
  }
  RedrawSlavePage(c, table);
}

}  // namespace

// False comes back only in the alternate key mode, before anything is touched, or from the
// SettingsKeys calls.
bool NetworkKeys::NetConfigUpDown(PanelKeyContext& c) {
  if (c.keypad.m_bAltKeyMode != 0) return false;
  static constexpr void (NetworkPanelPages::*kAddressPages[])() = {
      &NetworkPanelPages::RenderIpAddressPage, &NetworkPanelPages::RenderSubnetMaskPage,
      &NetworkPanelPages::RenderGatewayPage, &NetworkPanelPages::RenderMasterIpPage};
  const int sub = P(c).m_nPanelSubState;
  if (sub >= 13 && sub <= 16) {
    // Sub-states 13 to 16 index the table above, so its order must follow the states.
    if (StepAddressDigit(c, 16)) Redraw(c, kAddressPages[sub - 13]);
    return true;
  }
  if (sub == 18) {
    if (P(c).m_nCursorCell == 15) {
      Edit(c, 15) = 1 - Edit(c, 15);
      Redraw(c, &NetworkPanelPages::RenderMasterSlavePage);
    }
    return true;
  }
  if (sub == 7) return SettingsKeys::ConfirmChoice(c);
  // These pages are only being browsed: the key counts as handled but changes nothing.
  if ((sub >= 3 && sub <= 6) || sub == 8) return true;
  return SettingsKeys::MoveListPointer(c, kListLastCell, true);
}

bool NetworkKeys::NetIoUpDown(PanelKeyContext& c) {
  CLADProgram& p = P(c);
  const int sub = p.m_nPanelSubState;
  int& cell = p.m_nCursorCell;
  if (sub == 3) {
    if (!c.up) Lcd(c).Set(cell, PanelGlyph::kBlank);
    // Up stops on the first line and Down on the last: 30 moves to 14, but 14 stays.
    const bool moves = c.up ? cell > 16 : cell < 48;
    if (moves) {
      cell += c.up ? -16 : 16;
      Redraw(c, &NetworkPanelPages::RenderNetIoSetScreen);
    }
  } else if (sub == 13) {
    StepEntryNumber(c);
  } else if (sub >= 4 && sub <= 7) {
    const int line = cell / 16;
    // Down leaves the address line for the operand kind, Up returns to the address's last digit in
    // cell 46; -1 means no move and no redraw.
    const int target = !c.up && line == 2 ? kOperandKindCell : c.up && line == 3 ? 46 : -1;
    if (target >= 0) {
      cell = target;
      RedrawSlavePage(c, sub - 4);
    }
  } else if (sub >= 14 && sub <= 17) {
    EditSlavePage(c, sub - 14);
  }
  return true;
}

bool NetworkKeys::ModbusUpDown(PanelKeyContext& c) {
  CLADProgram& p = P(c);
  int& cell = p.m_nCursorCell;
  switch (p.m_nPanelSubState) {
    case 3:
      if ((!c.up && cell == 31) || (c.up && cell == 47)) {
        cell = c.up ? 31 : 47;
        Redraw(c, &NetworkPanelPages::RenderModbusTcpScreen);
      }
      break;
    case 13:
      if (cell == 31) {
        const int flipped = 1 - Edit(c, 31);
        // A digit that was neither 0 nor 1 becomes 0: 5 gives -4, which is out of range.
        Edit(c, 31) = flipped == 0 || flipped == 1 ? flipped : 0;
      } else if (cell == 47) {
        StepWrapped(Edit(c, 47), 1, 8, c.up);
      } else {
        // Leaves the switch, and so skips the redraw, when the cursor stands on no editable cell.
        break;
      }
      Redraw(c, &NetworkPanelPages::RenderModbusTcpScreen);
      break;
    case 4: {
      const int target = !c.up && cell / 16 == 2 ? 53 : c.up && (cell == 53 || cell == 54) ? 46 : -1;
      if (target >= 0) {
        cell = target;
        Redraw(c, &NetworkPanelPages::RenderModbusServerPage);
      }
      break;
    }
    case 14:
      if (cell == 53 || cell == 54) {
        StepWrapped(Edit(c, cell), 0, 9, c.up);
      } else if (!StepAddressDigit(c, 32)) {
        break;
      }
      Redraw(c, &NetworkPanelPages::RenderModbusServerPage);
      break;
    default: break;
  }
  return true;
}

bool NetworkKeys::SmtpUpDown(PanelKeyContext& c) {
  if (c.up) return true;
  CLADProgram& p = P(c);
  // Moves a page of four lines on and takes it back when the cursor passes the last cell: 207 goes
  // to 271, but 271 would reach 335 and stays.
  p.m_nCursorCell += 64;
  c.panel.m_nPageTopLine += 4;
  if (p.m_nCursorCell > kSmtpLastCell) {
    p.m_nCursorCell -= 64;
    c.panel.m_nPageTopLine -= 4;
  }
  return true;
}

}  // namespace qm

/*
 * Refuses unfinished numbers and addresses and puts the user back on the refused entry. The two
 * cell checks share one scan that stops at the first refused row and reopens it through the
 * caller's callback. Right after that the list is asked for its open editor, so the callback has
 * to open the editor before it returns. For numbers that editor then goes through the single-field
 * check, which shows the message and selects the text.
 */
#include "NumberFieldCheck.h"

#include "CEditableListCtrl.h"
#include "CListEdit.h"
#include "CListIpEdit.h"
#include "IpAddressEdit.h"

#include <core/device/DeviceUiHost.h>
#include <core/platform/StringTable.h>
#include <core/ui/EditableListData.h>

#include <QLineEdit>
#include <QTableWidgetItem>

#include <string>
#include <string_view>

namespace qm::gui {

bool CheckNumberField(QLineEdit& edit, const IntegerField& rule) {
  const std::string text = edit.text().trimmed().toStdString();
  std::string_view number = text;
  // A plus is dropped unless a minus follows it: "+5" is checked as "5", while "+-5" reaches the
  // rule unchanged instead of passing as -5.
  if (rule.signedValue && number.starts_with('+') && !number.substr(1).starts_with('-')) number.remove_prefix(1);
  if (rule.Complete(number)) return true;
  GetDeviceUiHost().ShowMessage(rule.RangeMessage());
  edit.setFocus();
  edit.selectAll();
  return false;
}

namespace {

/// Opens the first cell of the column whose text is refused; its row, -1 when none.
int OpenRefusedCell(CEditableListCtrl& list, int column, int rows,
                    const std::function<bool(int row, const QString& text)>& refused,
                    const std::function<void(int row)>& open) {
  for (int row = 0; row < rows; ++row) {
    const QTableWidgetItem* cell = list.item(row, column);
    // A position without an item counts as nothing to refuse.
    if (cell == nullptr || !refused(row, cell->text())) continue;
    list.scrollToItem(cell);
    open(row);
    return row;
  }
  return -1;
}

bool IsBrokenAddress(int, const QString& text) {
  return !text.isEmpty() && !EditableListData::isIpText(text.toStdString());
}

}  // namespace

bool CheckNumberCells(CEditableListCtrl& list, int column, int rows, const IntegerField& rule,
                      const std::function<void(int row)>& open, const std::function<bool(int row)>& isNumber) {
  // A cell can only be typed within its range: what it may lack is the number itself.
  const auto unfinished = [&isNumber](int row, const QString& text) {
    return (!isNumber || isNumber(row)) && !IntegerField::HoldsDigit(text.toStdString());
  };
  if (OpenRefusedCell(list, column, rows, unfinished, open) < 0) return true;
  if (CListEdit* edit = list.openEdit()) return CheckNumberField(*edit, rule);
  // Reached when the callback left no number editor open: the check still fails and names the
  // range, but selects nothing.
  GetDeviceUiHost().ShowMessage(rule.RangeMessage());
  return false;
}

bool CheckAddressCells(CEditableListCtrl& list, int column, int rows, const std::function<void(int row)>& open) {
  if (OpenRefusedCell(list, column, rows, IsBrokenAddress, open) < 0) return true;
  GetDeviceUiHost().ShowMessage(LoadString(IpAddressEdit::kOutOfRangeText));
  if (CListIpEdit* edit = list.openIpEdit()) {
    edit->setFocus();
    edit->selectAll();
  }
  return false;
}

}  // namespace qm::gui

#include "NumberFieldCheck.h"

#include "CEditableListCtrl.h"
#include "CListEdit.h"

#include <core/device/DeviceUiHost.h>

#include <QLineEdit>
#include <QTableWidgetItem>

#include <string>
#include <string_view>

namespace qm::gui {

bool CheckNumberField(QLineEdit& edit, const IntegerField& rule) {
  const std::string text = edit.text().trimmed().toStdString();
  std::string_view number = text;
  if (rule.signedValue && number.starts_with('+') && !number.substr(1).starts_with('-')) number.remove_prefix(1);
  if (rule.Complete(number)) return true;
  GetDeviceUiHost().ShowMessage(rule.RangeMessage());
  edit.setFocus();
  edit.selectAll();
  return false;
}

bool CheckNumberCells(CEditableListCtrl& list, int column, int rows, const IntegerField& rule,
                      const std::function<void(int row)>& open) {
  for (int row = 0; row < rows; ++row) {
    const QTableWidgetItem* cell = list.item(row, column);
    if (cell == nullptr || !cell->text().isEmpty()) continue;
    list.scrollToItem(cell);
    open(row);
    if (CListEdit* edit = list.openEdit()) return CheckNumberField(*edit, rule);
    GetDeviceUiHost().ShowMessage(rule.RangeMessage());
    return false;
  }
  return true;
}

}  // namespace qm::gui

#include "NumberFieldCheck.h"

#include <core/device/DeviceUiHost.h>

#include <QLineEdit>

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

}  // namespace qm::gui

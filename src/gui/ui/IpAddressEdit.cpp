/*
 * Edits an IPv4 address as plain text and converts between that text and four bytes. The validator
 * limits only the shape while typing; IsComplete is the separate check for a whole address.
 */
#include "IpAddressEdit.h"

#include <core/ui/EditableListData.h>

#include <QRegularExpressionValidator>

namespace qm::gui {

IpAddressEdit::IpAddressEdit(QWidget* parent) : QLineEdit(parent) {
  // Empty groups let half-typed text such as "10..1" stand. 999 also fits the pattern, so the
  // range is not decided here.
  const QString group = QStringLiteral("\\d{0,3}");
  setValidator(new QRegularExpressionValidator(
      QRegularExpression(group + QStringLiteral("(\\.") + group + QStringLiteral("){0,3}")), this));
  setText(QStringLiteral("0.0.0.0"));
}

std::array<std::uint8_t, 4> IpAddressEdit::Address() const {
  return EditableListData::ipBytes(text().toStdString());
}

void IpAddressEdit::SetAddress(const std::array<std::uint8_t, 4>& address) {
  setText(QString::fromStdString(EditableListData::ipText(address)));
}

bool IpAddressEdit::IsComplete() const {
  // An empty field stands for 0.0.0.0, as AddressText shows it.
  return text().isEmpty() || EditableListData::isIpText(text().toStdString());
}

// Rebuilt from the bytes, not copied from the typed text.
QString IpAddressEdit::AddressText() const {
  return QString::fromStdString(EditableListData::ipText(Address()));
}

}  // namespace qm::gui

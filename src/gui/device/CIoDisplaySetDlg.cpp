/*
 * Shows a hide mask as a column of check boxes and turns the boxes back into a mask at OK.
 * IoDisplayModel supplies the captions and both conversions, so box, caption and flag have to keep
 * the same index.
 */
#include "CIoDisplaySetDlg.h"

#include <gui/ui/UiText.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QVBoxLayout>

namespace qm::gui {

CIoDisplaySetDlg::CIoDisplaySetDlg(int ioHideMask, QWidget* parent) : QDialog(parent), m_nIoHideMask(ioHideMask) {
  setObjectName(QStringLiteral("CIoDisplaySetDlg"));
  setWindowTitle(LanguageText("I/O Display Set", "I/O显示设置"));
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(LanguageText("Settings", "设置"), this);
  auto* boxes = new QVBoxLayout(group);
  const std::array<bool, IoDisplayModel::kBoxes> checked = IoDisplayModel::CheckedFromMask(ioHideMask);
  for (std::size_t i = 0; i < m_boxes.size(); ++i) {
    m_boxes[i] = new QCheckBox(QString::fromLatin1(IoDisplayModel::Boxes()[i].text), group);
    m_boxes[i]->setChecked(checked[i]);
    boxes->addWidget(m_boxes[i]);
  }
  layout->addWidget(group);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  LanguageButtons(buttons);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CIoDisplaySetDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CIoDisplaySetDlg::reject);
}

void CIoDisplaySetDlg::accept() {
  std::array<bool, IoDisplayModel::kBoxes> checked{};
  for (std::size_t i = 0; i < m_boxes.size(); ++i) checked[i] = m_boxes[i]->isChecked();
  // The new mask depends on the boxes alone, as nothing of the old value is merged in. It is
  // stored before QDialog::accept, so it is in place when the opener sees the dialog accepted.
  m_nIoHideMask = IoDisplayModel::MaskFromChecked(checked);
  QDialog::accept();
}

}  // namespace qm::gui

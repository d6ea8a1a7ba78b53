/*
 * Fills a dialog with the hint popup's controls and ties it to its model in both directions. The
 * constructor lays out the controls and routes the model's notifications to the dialog; Show
 * copies the model's state into the controls and can be run again after each change.
 */
#include "HintPopupForm.h"

#include "UiText.h"

#include <core/ui/HintPopupModel.h>

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QRadioButton>

namespace qm::gui {

HintPopupForm::HintPopupForm(QDialog& dialog, HintPopupModel& model, int radioCount, const QString& registerLabel) {
  dialog.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
  dialog.setAttribute(Qt::WA_ShowWithoutActivating);
  auto* layout = new QGridLayout(&dialog);
  for (int i = 0; i < radioCount; ++i) {
    auto* radio = new QRadioButton(&dialog);
    // Names count from 1, as m_nChoice does: radio 0 is rbtnChoice1.
    radio->setObjectName(QStringLiteral("rbtnChoice%1").arg(i + 1));
    layout->addWidget(radio, i, 0, 1, 3);
    radios.push_back(radio);
  }
  registers = new QComboBox(&dialog);
  registers->setObjectName(QStringLiteral("cbxRegister"));
  channel = new QLabel(&dialog);
  channel->setObjectName(QStringLiteral("lblChannel"));
  layout->addWidget(new QLabel(registerLabel, &dialog), radioCount, 0);
  layout->addWidget(registers, radioCount, 1);
  layout->addWidget(channel, radioCount, 2);
  auto* ok = new QPushButton(OkText(), &dialog);
  ok->setObjectName(QStringLiteral("btnOk"));
  layout->addWidget(ok, radioCount + 1, 1);
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  QDialog* target = &dialog;
  // The method is found by name at run time, so the dialog's class must declare an invokable
  // notified(int). The dialog is held by plain pointer and must outlive the model's last
  // notification.
  model.m_notify = [target](int message) {
    QMetaObject::invokeMethod(target, "notified", Qt::QueuedConnection, Q_ARG(int, message));
  };
}

void HintPopupForm::Show(const HintPopupModel& model, const std::vector<QRadioButton*>& radios,
                         QComboBox& registers, QLabel& channel) {
  for (std::size_t i = 0; i < radios.size(); ++i) {
    // An auto-exclusive group does not let its checked radio be unchecked, so exclusion is lifted
    // while setting; an m_nChoice of 0 can then clear them all.
    radios[i]->setAutoExclusive(false);
    radios[i]->setChecked(model.m_nChoice == static_cast<int>(i) + 1);
    radios[i]->setAutoExclusive(true);
  }
  // Keeps the refill from reaching listeners as if the user had picked an entry.
  const QSignalBlocker block(&registers);
  registers.clear();
  for (const std::string& entry : model.m_entries) registers.addItem(QString::fromStdString(entry));
  // Set after the entries are in, because filling an empty combo box selects its first entry.
  registers.setCurrentIndex(model.m_nIndex);
  registers.setEnabled(model.m_bListEnabled);
  channel.setText(QString::fromStdString(model.m_strLabel));
}

}  // namespace qm::gui

/*
 * Offers the language choices as radio buttons with a combo box beside the last one, filled from a
 * model that is loaded from the program. Button ids and the combo index are the model's own
 * values, so they pass unchanged both ways: read in the constructor, collected again on OK. Cancel
 * never reaches Store().
 */
#include "CLanguageSetDlg.h"

#include "UiText.h"

#include <core/device/DeviceUiHost.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qm::gui {

CLanguageSetDlg::CLanguageSetDlg(qm::CProgramBase& program, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Language Set"));
  setObjectName(QStringLiteral("CLanguageSetDlg"));
  m_model.SetProgram(&program);
  m_model.Load();
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  m_grpLanguage = new QButtonGroup(this);
  const QStringList names = {"ENGLISH", "FRANCAIS", "ESPANOL", "ITALIANO", "DEUTSCH",
                             "PORTUGUESE", "CHINESE(Simplified)", "POLSKI", QString()};
  // The index is the grid position, the button id and the model's value, so reordering the names
  // changes what a held value selects. Columns take five buttons: 7 goes to row 2, column 1, and
  // the unnamed 8 to row 3, column 1, directly left of the combo box.
  for (int i = 0; i < names.size(); ++i) {
    auto* radio = new QRadioButton(names[i], this);
    radio->setObjectName(QStringLiteral("rbtnLanguage%1").arg(i));
    m_grpLanguage->addButton(radio, i);
    grid->addWidget(radio, i % 5, i / 5);
  }
  m_cbxOther = new QComboBox(this);
  m_cbxOther->setObjectName(QStringLiteral("cbxOther"));
  m_cbxOther->addItems({"Russian", "Turkish"});
  grid->addWidget(m_cbxOther, 3, 2);
  layout->addLayout(grid);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  LanguageButtons(buttons);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CLanguageSetDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CLanguageSetDlg::reject);

  if (QAbstractButton* radio = m_grpLanguage->button(m_model.m_nLanguageRadio)) radio->setChecked(true);
  m_cbxOther->setCurrentIndex(m_model.m_nLanguageCombo);
}

CLanguageSetDlg::~CLanguageSetDlg() = default;

void CLanguageSetDlg::accept() {
  // checkedId() is -1 while no button is checked, as after loading a value without a button; 0,
  // the first name, is stored then.
  m_model.m_nLanguageRadio = m_grpLanguage->checkedId() < 0 ? 0 : m_grpLanguage->checkedId();
  m_model.m_nLanguageCombo = m_cbxOther->currentIndex();
  m_model.Store();
  const WriteReport report = m_model.WriteToRelay();
  if (!report.bOk) {
    GetDeviceUiHost().ShowMessage(report.Text());
    return;
  }
  QDialog::accept();
}

}  // namespace qm::gui

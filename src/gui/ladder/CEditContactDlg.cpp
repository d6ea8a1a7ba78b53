/*
 * Builds the widgets of the contact editor and keeps them in step with a ContactEditorModel that
 * holds the editing state. A widget's signal changes the model, and where that can affect other
 * widgets Refresh() copies the model back to the screen. Open() must run before the dialog is
 * shown, because it loads the cell and connects the tab bar. The symbol stays in the model as GBK
 * bytes and is converted whenever it is shown or edited.
 */
#include "CEditContactDlg.h"

#include <gui/ui/CLadNumberCombo.h>

#include <core/ladder/ContactEditorModel.h>
#include <core/platform/StringTable.h>
#include <core/platform/TextCodec.h>
#include <gui/ui/CSymbolTextDlg.h>
#include <gui/ui/UiText.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace qm::gui {

namespace {

constexpr int kCEditContactDlgFontPoints = 9;

QString FromProgram(const std::string& bytes) { return QString::fromStdString(GbkToUtf8(bytes)); }

}  // namespace

CEditContactDlg::CEditContactDlg(const CLADProgram& program, std::string edition, QWidget* parent)
    : QDialog(parent), m_pModel(std::make_unique<ContactEditorModel>(program, std::move(edition))) {
  QFont dialogFont = font();
  dialogFont.setPointSize(kCEditContactDlgFontPoints);
  setFont(dialogFont);
  setWindowTitle(QStringLiteral("Edit Contact"));
  auto* layout = new QVBoxLayout(this);
  m_Tab = new QTabBar(this);
  m_Tab->setObjectName(QStringLiteral("tabKinds"));
  m_Tab->setUsesScrollButtons(true);
  // Tabs are added in the order of Tabs(), so a tab's index is the number that SelectTab()
  // receives and m_nTab is shown by.
  for (const ContactEditorModel::Kind& kind : m_pModel->Tabs()) m_Tab->addTab(QString::fromUtf8(kind.tab));
  layout->addWidget(m_Tab);

  m_grpNumber = new QGroupBox(QStringLiteral("Select Contact NO."), this);
  auto* row = new QHBoxLayout(m_grpNumber);
  m_lblLetter = new QLabel(m_grpNumber);
  m_cbxNumber = new CLadNumberCombo(m_grpNumber);
  m_cbxNumber->setObjectName(QStringLiteral("cbxNumber"));
  m_lblRange = new QLabel(m_grpNumber);
  m_lblZRange = new QLabel(QStringLiteral("01~04"), m_grpNumber);
  m_chkZSet = new QCheckBox(QStringLiteral("Z Set"), m_grpNumber);
  m_chkZSet->setObjectName(QStringLiteral("chkZSet"));
  m_btnSymbol = new QPushButton(LanguageText("Symbol", "记号"), m_grpNumber);
  m_btnSymbol->setObjectName(QStringLiteral("btnSymbol"));
  m_btnSymbol->setAutoDefault(false);
  for (QWidget* w : std::initializer_list<QWidget*>{m_lblLetter, m_cbxNumber, m_lblRange, m_lblZRange, m_chkZSet,
                                                    m_btnSymbol}) {
    row->addWidget(w);
  }
  layout->addWidget(m_grpNumber);

  auto* type = new QGroupBox(QStringLiteral("Contact Type"), this);
  auto* radios = new QHBoxLayout(type);
  m_rbtnOpen = new QRadioButton(QStringLiteral("STR"), type);
  m_rbtnOpen->setObjectName(QStringLiteral("rbtnOpen"));
  m_rbtnClosed = new QRadioButton(QStringLiteral("STR NOT"), type);
  m_rbtnClosed->setObjectName(QStringLiteral("rbtnClosed"));
  radios->addWidget(m_rbtnOpen);
  radios->addWidget(m_rbtnClosed);
  layout->addWidget(type);
  m_lblMarker = new QLabel(this);
  m_lblMarker->setObjectName(QStringLiteral("lblMarker"));
  layout->addWidget(m_lblMarker);

  auto* buttons = new QHBoxLayout;
  m_btnOk = new QPushButton(LanguageText("OK", "确定"), this);
  m_btnOk->setObjectName(QStringLiteral("btnOk"));
  m_btnOk->setDefault(true);
  m_btnCancel = new QPushButton(LanguageText("Cancel", "取消"), this);
  m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
  m_btnCancel->setAutoDefault(false);
  buttons->addStretch(1);
  buttons->addWidget(m_btnOk);
  buttons->addWidget(m_btnCancel);
  layout->addLayout(buttons);

  // Typed keys are decided by the model, which also learns whether the list is dropped down; the
  // typed signal then brings the widgets up to date.
  m_cbxNumber->m_typeKey = [this](int key, bool dropped) { return m_pModel->TypeKey(key, dropped); };
  connect(m_cbxNumber, &CLadNumberCombo::typed, this, &CEditContactDlg::Refresh);
  // activated comes from a choice by the user, not from setCurrentIndex(), so Refresh() does not
  // loop back into ChooseNumber().
  connect(m_cbxNumber, &QComboBox::activated, this, [this](int entry) {
    m_pModel->ChooseNumber(entry);
    Refresh();
  });
  // clicked is not emitted by setChecked(), so Refresh() can set the radio buttons without writing
  // to the model.
  connect(m_rbtnOpen, &QRadioButton::clicked, this, [this] { m_pModel->SetNormallyOpen(true); });
  connect(m_rbtnClosed, &QRadioButton::clicked, this, [this] { m_pModel->SetNormallyOpen(false); });
  // toggled, unlike clicked, also fires on setChecked(); Refresh() therefore blocks this box's
  // signals while it sets it.
  connect(m_chkZSet, &QCheckBox::toggled, this, [this](bool on) { m_pModel->m_bZSet = on ? 1 : 0; });
  connect(m_btnSymbol, &QPushButton::clicked, this, &CEditContactDlg::OnSymbol);
  connect(m_btnOk, &QPushButton::clicked, this, &CEditContactDlg::OnOk);
  connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

CEditContactDlg::~CEditContactDlg() = default;

// The tab bar is connected after the first Refresh(), so the currentChanged that Qt emits when the
// constructor adds the first tab never reaches the model. The unique connection keeps a second
// Open() from running OnSelchangeTab() twice for one change.
void CEditContactDlg::Open(const std::array<char, 4>& cell, int zSet, bool shiftDown) {
  m_pModel->Open(cell, zSet, shiftDown);
  Refresh();
  connect(m_Tab, &QTabBar::currentChanged, this, &CEditContactDlg::OnSelchangeTab, Qt::UniqueConnection);
}

void CEditContactDlg::Refresh() {
  const ContactEditorModel& m = *m_pModel;
  {
    // Without the blocker, showing the model's tab would emit currentChanged and select that tab
    // in the model again, in the middle of the refresh.
    const QSignalBlocker block(m_Tab);
    m_Tab->setCurrentIndex(m.m_nTab);
  }
  const bool number = m.ShownKind().hasNumber;
  m_lblLetter->setText(QString(QChar(m.m_chLetterShown)));
  // The entries must exist before the selection is set below: an index beyond the old count could
  // not be selected.
  m_cbxNumber->SetNumberCount(m.m_nEntries);
  {
    const QSignalBlocker block(m_cbxNumber);
    m_cbxNumber->setCurrentIndex(m.m_nSelection);
  }
  m_cbxNumber->setEnabled(number);
  m_lblRange->setText(QString::fromStdString(m.m_strRange));
  m_lblRange->setVisible(!m.m_bZRange);
  m_lblRange->setEnabled(number);
  m_lblZRange->setVisible(m.m_bZRange);
  m_chkZSet->setVisible(m.m_bZRange);
  {
    const QSignalBlocker block(m_chkZSet);
    m_chkZSet->setChecked(m.m_bZSet != 0);
  }
  m_btnSymbol->setEnabled(number);
  m_btnSymbol->setToolTip(FromProgram(m.m_strSymbol));
  (m.m_bNormallyOpen != 0 ? m_rbtnOpen : m_rbtnClosed)->setChecked(true);
  m_rbtnOpen->setEnabled(m.m_bRadiosEnabled);
  m_rbtnClosed->setEnabled(m.m_bRadiosEnabled);
  // An empty caption leaves the title as it was, either the constructor's or the one set by an
  // earlier refresh.
  if (!m.m_strCaption.empty()) m_grpNumber->setTitle(QString::fromStdString(m.m_strCaption));
  m_lblMarker->setText(QString::fromStdString(m.m_strMarkerNote));
}

void CEditContactDlg::OnSelchangeTab(int tab) {
  m_pModel->SelectTab(tab);
  Refresh();
}

// Edits a Unicode copy of the symbol. When the symbol dialog is cancelled, the model and the
// tooltip keep the old text.
void CEditContactDlg::OnSymbol() {
  QString symbol = FromProgram(m_pModel->m_strSymbol);
  if (!CSymbolTextDlg::Edit(symbol, this)) return;
  m_pModel->m_strSymbol = Utf8ToGbk(symbol.toStdString());
  m_btnSymbol->setToolTip(symbol);
}

// The model finishes its result first, since the caller reads it as soon as accept() ends the
// dialog.
void CEditContactDlg::OnOk() {
  m_pModel->Ok();
  accept();
}

}  // namespace qm::gui

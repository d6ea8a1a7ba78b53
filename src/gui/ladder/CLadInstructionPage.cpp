/*
 * Provides what the instruction pages share: the number list with its range, the symbol button,
 * the optional output type and an empty body layout for the derived page. User actions change the
 * InstructionPageModel, and Refresh copies the model back into the widgets. Refresh calls the
 * virtual RangeText, NumberGroupCaption and SetEditable, so a derived page's versions run inside
 * the base Refresh, before the derived part of its own Refresh has been done.
 */
#include "CLadInstructionPage.h"

#include <gui/ui/CLadNumberCombo.h>

#include <core/ladder/InstructionPageModel.h>
#include <core/ui/OperandLetters.h>
#include <core/platform/TextCodec.h>
#include <gui/ui/CSymbolTextDlg.h>
#include <gui/ui/UiText.h>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qm::gui {

// Does not call Refresh, since virtual calls from here would not reach the derived page; the page
// shows the model only after the first Refresh from outside.
CLadInstructionPage::CLadInstructionPage(InstructionPageModel& model, QWidget* parent)
    : QWidget(parent), m_model(model) {
  auto* layout = new QVBoxLayout(this);
  m_grpNumber = new QGroupBox(this);
  auto* row = new QHBoxLayout(m_grpNumber);
  // The SHIFT tab is labelled with its letter alone; other tabs use their name as it is.
  m_lblLetter = new QLabel(QString::fromUtf8(model.Info().tab == "SHIFT" ? "S" : model.Info().tab), m_grpNumber);
  m_cbxNumber = new CLadNumberCombo(m_grpNumber);
  m_cbxNumber->setObjectName(QStringLiteral("cbxNumber"));
  m_lblRange = new QLabel(m_grpNumber);
  m_btnSymbol = new QPushButton(LanguageText("Symbol", "记号"), m_grpNumber);
  m_btnSymbol->setObjectName(QStringLiteral("btnSymbol"));
  m_btnSymbol->setAutoDefault(false);
  row->addWidget(m_lblLetter);
  row->addWidget(m_cbxNumber);
  row->addWidget(m_lblRange);
  row->addWidget(m_btnSymbol);
  layout->addWidget(m_grpNumber);

  // Without an output type the radio pointers stay null, which Refresh and SetEditable test for.
  if (model.Info().outputType) {
    auto* group = new QGroupBox(LanguageText("Output type", "输出类型"), this);
    auto* radios = new QHBoxLayout(group);
    const char* labels[] = {"-[", "Set", "Reset", "P"};
    for (int type = 0; type < 4; ++type) {
      auto* radio = new QRadioButton(QString::fromUtf8(labels[type]), group);
      radio->setObjectName(QStringLiteral("rbtnOutput%1").arg(type));
      radios->addWidget(radio);
      // clicked is not sent by setChecked, so showing the model in Refresh does not write to it.
      // The position of the button is the stored value: "Set" is 1.
      connect(radio, &QRadioButton::clicked, this, [this, type] { m_model.m_nOutputType = type; });
      m_rbtnOutput[static_cast<std::size_t>(type)] = radio;
    }
    layout->addWidget(group);
  }
  // The stretch is added after the body, so whatever a derived page inserts stays above it, at the
  // top of the page.
  m_body = new QVBoxLayout;
  layout->addLayout(m_body);
  layout->addStretch(1);

  // Keys typed in the number list are decided by the model; the typed signal then brings the page
  // up to date.
  m_cbxNumber->m_typeKey = [this](int key, bool dropped) { return m_model.TypeKey(key, dropped); };
  connect(m_cbxNumber, &CLadNumberCombo::typed, this, &CLadInstructionPage::Refresh);
  connect(m_cbxNumber, &QComboBox::activated, this, &CLadInstructionPage::OnNumberActivated);
  connect(m_btnSymbol, &QPushButton::clicked, this, &CLadInstructionPage::OnSymbol);
}

CLadInstructionPage::~CLadInstructionPage() = default;

// The upper bound is the entry count as HexNumberText writes it: for a text of 1F the label reads
// (01~1F).
QString CLadInstructionPage::RangeText() const {
  return QStringLiteral("(01~%1)").arg(QString::fromStdString(HexNumberText(m_model.EntryCount())));
}

QString CLadInstructionPage::DashedRangeText() const {
  return QStringLiteral("(01-%1)").arg(QString::fromStdString(HexNumberText(m_model.EntryCount())));
}

QWidget* CLadInstructionPage::FocusTarget() const { return m_cbxNumber; }

QString CLadInstructionPage::NumberGroupCaption() const { return LanguageText("Select number", "选择接点编号"); }

// Does nothing here; a derived page can override it to place the focus.
void CLadInstructionPage::FocusAfterRefusal() {}

void CLadInstructionPage::SetEditable(bool editable) {
  // With a single entry there is nothing to choose, so the list stays disabled even on an editable
  // page.
  m_cbxNumber->setEnabled(editable && m_model.EntryCount() > 1);
  for (QRadioButton* radio : m_rbtnOutput) {
    if (radio != nullptr) radio->setEnabled(editable);
  }
}

void CLadInstructionPage::Refresh() {
  // The count is set before the index, because an index beyond the existing entries could not be
  // selected.
  m_cbxNumber->SetNumberCount(m_model.EntryCount());
  {
    // Keeps the index change from being signalled as if it had been made by the user.
    const QSignalBlocker block(m_cbxNumber);
    m_cbxNumber->setCurrentIndex(m_model.m_nIndex);
  }
  m_lblRange->setText(RangeText());
  const int caption = m_model.NumberGroupTextId();
  // The model's caption wins; text id 0 means it has none, and the page's own caption is used.
  m_grpNumber->setTitle(caption != 0 ? TableText(caption) : NumberGroupCaption());
  if (m_rbtnOutput[0] != nullptr) {
    // Limits only the array index, and the model keeps its value: 5 would show button 3, and -1
    // button 0.
    const int type = std::clamp(m_model.m_nOutputType, 0, 3);
    m_rbtnOutput[static_cast<std::size_t>(type)]->setChecked(true);
  }
  m_btnSymbol->setToolTip(QString::fromStdString(GbkToUtf8(m_model.m_strSymbol)));
  SetEditable(!m_model.IsReadOnly());
  // Comes after SetEditable, because a disabled widget does not accept the focus.
  if (m_bNumberKeepsFocus) m_cbxNumber->setFocus();
}

void CLadInstructionPage::OnNumberActivated(int index) {
  m_model.ChooseNumber(index);
  Refresh();
}

// The model holds the symbol in GBK and the dialog works on a QString, so the text is converted on
// the way in and out. A cancelled dialog leaves the model and the tooltip as they were.
void CLadInstructionPage::OnSymbol() {
  QString symbol = QString::fromStdString(GbkToUtf8(m_model.m_strSymbol));
  if (!CSymbolTextDlg::Edit(symbol, this)) return;
  m_model.TypeSymbol(Utf8ToGbk(symbol.toStdString()));
  m_btnSymbol->setToolTip(symbol);
}

CLadInstructionPage::ModeRow CLadInstructionPage::MakeModeRow() {
  auto* group = new QGroupBox(LanguageText("Function", "功能"), this);
  auto* grid = new QGridLayout(group);
  auto* mode = new QComboBox(group);
  mode->setObjectName(QStringLiteral("cbxMode"));
  auto* range = new QLabel(group);
  auto* text = new QLabel(group);
  grid->addWidget(new QLabel(LanguageText("Mode", "模式"), group), 0, 0);
  grid->addWidget(mode, 0, 1);
  grid->addWidget(range, 0, 2);
  grid->addWidget(text, 0, 3, 1, 2);
  return {group, grid, mode, range, text};
}

}  // namespace qm::gui

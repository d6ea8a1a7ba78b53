/*
 * Lays out one or two timers side by side with mode, output type and the two input operands, and
 * keeps them in step with the model. Choices go to the model and end in Refresh, which rereads
 * everything and finishes with SetEditable, because the mode decides which controls can be used.
 * Choices the model can refuse pass through Show, which reports the refusal after the refresh.
 * Typing an input number is the exception: it rewrites only its own edit.
 */
#include "CLadTimerPage.h"

#include "CLadModePicture.h"
#include <gui/ui/CLadPresetRow.h>
#include <gui/ui/PageControls.h>

#include <core/ladder/TimerPageModel.h>
#include <gui/ui/CDecimalMaskEdit.h>
#include <gui/ui/COperandCombo.h>
#include <gui/ui/UiText.h>

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace qm::gui {

namespace {

using Input = TimerPageModel::Input;

}  // namespace

CLadTimerPage::CLadTimerPage(TimerPageModel& model, QWidget* parent)
    : CLadInstructionPage(model, parent), m_timer(model) {
  auto* grid = new QGridLayout;
  m_cbxMode = new QComboBox(this);
  m_cbxMode->setObjectName(QStringLiteral("cbxMode"));
  m_lblModeText = new QLabel(this);
  grid->addWidget(new QLabel(QStringLiteral("(0~6,8: -[, 7: P)"), this), 0, 0);
  grid->addWidget(m_cbxMode, 0, 1);
  grid->addWidget(m_lblModeText, 0, 2, 1, 2);
  m_picture = new CLadModePicture(ModePictureKind::Timer, this);
  grid->addWidget(m_picture, 1, 0, 1, 4);
  // Row 0 is the timer itself and row 1 its partner. Both are built here once, and Refresh hides
  // the second when the mode has no pair.
  for (int row = 0; row < 2; ++row) {
    const auto r = static_cast<std::size_t>(row);
    m_lblTimer[r] = new QLabel(this);
    m_cbxBase[r] = new QComboBox(this);
    m_cbxBase[r]->setObjectName(QStringLiteral("cbxBase%1").arg(row));
    m_cbxBase[r]->addItems({"0.01SEC", "0.1SEC", "1SEC", "1MIN"});
    m_edtCurrent[r] = new QLineEdit(this);
    m_edtCurrent[r]->setObjectName(QStringLiteral("edtCurrent%1").arg(row));
    // The live value is display only: SetEditable never enables this edit.
    m_edtCurrent[r]->setEnabled(false);
    m_edtPreset[r] = new CDecimalMaskEdit(QStringLiteral("##.##"), this);
    m_lblUnit[r] = new QLabel(this);
    m_rows[r] = new CLadPresetRow(model, row, row + 1, m_edtPreset[r], this);
    m_rows[r]->m_onChoice = [this] { Refresh(); };
    // Each timer takes two grid columns: row 0 uses columns 0 and 1, row 1 uses 2 and 3.
    const int column = 2 * row;
    grid->addWidget(m_lblTimer[r], 2, column);
    grid->addWidget(m_cbxBase[r], 3, column, 1, 2);
    grid->addWidget(m_edtCurrent[r], 4, column);
    grid->addWidget(m_edtPreset[r], 5, column);
    grid->addWidget(m_lblUnit[r], 5, column + 1);
    grid->addWidget(m_rows[r]->m_cbxType, 6, column);
    grid->addWidget(m_rows[r]->m_edtSource, 6, column + 1);
    connect(m_cbxBase[r], &QComboBox::activated, this, [this, row](int entry) {
      m_timer.ChooseTimeBase(row, entry);
      Refresh();
    });
  }
  m_cbxReset = new QComboBox(this);
  m_cbxReset->setObjectName(QStringLiteral("cbxReset"));
  m_edtReset = new QLineEdit(this);
  m_edtReset->setObjectName(QStringLiteral("edtReset"));
  m_cbxPause = new QComboBox(this);
  m_cbxPause->setObjectName(QStringLiteral("cbxPause"));
  m_edtPause = new QLineEdit(this);
  m_edtPause->setObjectName(QStringLiteral("edtPause"));
  grid->addWidget(new QLabel(TableText(62456), this), 7, 0);
  grid->addWidget(m_cbxPause, 7, 1);
  grid->addWidget(m_edtPause, 7, 2);
  grid->addWidget(new QLabel(LanguageText("Reset input", "复位输入"), this), 8, 0);
  grid->addWidget(m_cbxReset, 8, 1);
  grid->addWidget(m_edtReset, 8, 2);
  Body()->addLayout(grid);
  for (const std::string& entry : model.InputEntries()) {
    m_cbxReset->addItem(QString::fromStdString(entry));
    m_cbxPause->addItem(QString::fromStdString(entry));
  }

  connect(m_cbxMode, &QComboBox::activated, this, [this](int mode) { Show(m_timer.ChooseMode(mode)); });
  // Only output types 0 and 3 are connected, as SetEditable keeps the buttons of 1 and 2 disabled.
  for (const int type : {0, 3}) {
    connect(m_rbtnOutput[static_cast<std::size_t>(type)], &QRadioButton::clicked, this,
            [this, type] { Show(m_timer.ChooseOutputType(type)); });
  }
  // Wires a letter combo and its number edit to one input. The inner lambdas copy the pointers and
  // the input, since they outlive this local helper.
  const auto input = [this](QComboBox* letters, QLineEdit* number, Input which) {
    connect(letters, &QComboBox::activated, this, [this, which](int entry) {
      m_timer.ChooseInputLetter(which, entry);
      Refresh();
    });
    connect(number, &QLineEdit::textEdited, this, [this, number, which](const QString& text) {
      // The text before the keystroke comes from the model, so this page keeps no copy of what it
      // showed.
      const auto edit = m_timer.EditInputNumber(which, m_timer.InputNumberText(which), text.toStdString(),
                                                number->cursorPosition());
      SetEditText(*number, QString::fromStdString(edit.text), edit.caret);
    });
  };
  input(m_cbxReset, m_edtReset, Input::Reset);
  input(m_cbxPause, m_edtPause, Input::Pause);
}

CLadTimerPage::~CLadTimerPage() = default;

// Refreshes even after a refusal, so a combo or button the user changed returns to the model's
// state before the handler runs. Without a handler the refusal is silent.
void CLadTimerPage::Show(const std::optional<EditRefusal>& refusal) {
  Refresh();
  if (refusal && m_showRefusal) m_showRefusal(*refusal);
}

// The input comes as an int because the header only forward-declares TimerPageModel and cannot
// name its nested enum. An input the mode does not use shows no letter, by selection -1.
void CLadTimerPage::RefreshInput(QComboBox& letters, QLineEdit& number, int input) {
  const auto which = static_cast<Input>(input);
  SelectQuietly(letters, m_timer.UsesInput(which) ? m_timer.InputSelection(which) : -1);
  SetEditText(number, QString::fromStdString(m_timer.InputNumberText(which)));
}

void CLadTimerPage::Refresh() {
  CLadInstructionPage::Refresh();
  // Modes count from 0, so the last number is one less than the number of entries: 9 entries give
  // 0 to 8.
  ShowNumberChoices(*m_cbxMode, 0, m_timer.ModeEntries() - 1, m_timer.ModeSelection());
  m_lblModeText->setText(TableText(TimerPageModel::ModeTextId(m_timer.Mode())));
  m_picture->SetMode(m_timer.Mode());
  const bool pair = m_timer.RowCount() == 2;
  for (int row = 0; row < 2; ++row) {
    const auto r = static_cast<std::size_t>(row);
    const bool shown = row == 0 || pair;
    const int base = m_timer.TimeBase(row);
    m_lblTimer[r]->setVisible(pair);
    // Timer numbers are two hexadecimal digits counted from 1: index 9 gives 10 and shows as
    // "T0A".
    m_lblTimer[r]->setText(QStringLiteral("T%1").arg(row == 0 ? m_timer.m_nIndex + 1 : m_timer.Partner() + 1, 2, 16,
                                                     QLatin1Char('0')).toUpper());
    m_cbxBase[r]->setVisible(shown);
    m_edtCurrent[r]->setVisible(shown);
    m_lblUnit[r]->setVisible(shown);
    m_rows[r]->SetVisible(shown);
    if (!shown) continue;
    // Time bases count from 1 and combo entries from 0: base 1 selects "0.01SEC", base 4 "1MIN".
    SelectQuietly(*m_cbxBase[r], base - 1);
    // The mask depends on the time base, so it is set before the preset row that holds this edit
    // refreshes.
    SetMaskQuietly(*m_edtPreset[r], Utf8Text(TimerPageModel::PresetMask(base)));
    m_lblUnit[r]->setText(Utf8Text(TimerPageModel::UnitText(base)));
    m_rows[r]->Refresh();
    m_edtCurrent[r]->setText(QString::fromStdString(m_timer.LiveValueText(row)));
  }
  RefreshInput(*m_cbxReset, *m_edtReset, static_cast<int>(Input::Reset));
  RefreshInput(*m_cbxPause, *m_edtPause, static_cast<int>(Input::Pause));
  // Comes last because the mode, its time base use and the chosen input letters may all have
  // changed what can be edited.
  SetEditable(!m_timer.IsReadOnly());
}

void CLadTimerPage::SetEditable(bool editable) {
  CLadInstructionPage::SetEditable(editable);
  // A mode without a time base locks the output type, time bases and presets, while the mode combo
  // stays usable to leave it.
  const bool timing = editable && m_timer.UsesTimeBase();
  // "Set" and "Reset" are no timer's output; the coil mode has none at all.
  m_rbtnOutput[0]->setEnabled(timing);
  m_rbtnOutput[1]->setEnabled(false);
  m_rbtnOutput[2]->setEnabled(false);
  m_rbtnOutput[3]->setEnabled(timing);
  m_cbxMode->setEnabled(editable);
  for (std::size_t r = 0; r < 2; ++r) {
    m_cbxBase[r]->setEnabled(timing);
    m_rows[r]->SetEditable(timing);
  }
  for (const Input which : {Input::Reset, Input::Pause}) {
    const bool used = editable && m_timer.UsesInput(which);
    QComboBox* letters = which == Input::Reset ? m_cbxReset : m_cbxPause;
    QLineEdit* number = which == Input::Reset ? m_edtReset : m_edtPause;
    letters->setEnabled(used);
    // With entry 0 chosen the number edit stays disabled, although the input itself is in use;
    // picking another letter enables it through Refresh.
    number->setEnabled(used && m_timer.InputSelection(which) != 0);
  }
}

}  // namespace qm::gui

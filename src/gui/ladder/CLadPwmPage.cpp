/*
 * Shows a PWM element in one of two layouts that share the same widgets: stages with T and t in
 * ms, or a pulse train with PF and PN. The model's IsPwmLayout decides; RefreshLayoutTexts then
 * swaps the captions and shows or hides the stage-select inputs. List choices go to the model and
 * are followed by a full Refresh, while typing an input number is answered by the model at once
 * and rewrites only that field. In read-only state Refresh puts live values into the preset
 * fields.
 */
#include "CLadPwmPage.h"

#include <gui/ui/CLadPresetRow.h>
#include <gui/ui/PageControls.h>

#include <gui/ui/CMaskEdit.h>
#include <gui/ui/COperandCombo.h>
#include <gui/ui/UiText.h>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace qm::gui {

namespace {

// Ids for TableText; RefreshLayoutTexts shows one of the two beside the mode, depending on the
// layout.
constexpr int kPwmText = 61657;
constexpr int kPulseTrainText = 61658;

/// Column heads and units of the two layouts: head, unit of the current
/// value, unit of the preset.
struct ColumnTexts {
  const char* head;
  const char* currentUnit;
  const char* presetUnit;
};
// clang-format off
constexpr std::array<ColumnTexts, 2> kStageColumns = {{{"T", "ms", "ms"}, {"t", "ms", "ms"}}};
// In this layout only the PF preset carries a unit; the single spaces leave the other unit labels
// blank.
constexpr std::array<ColumnTexts, 2> kTrainColumns = {{{"PF", " ", "Hz"}, {"PN", " ", " "}}};
// clang-format on

}  // namespace

// BuildValues has to run before the connections at the end, because it creates the mode and stage
// lists they use.
CLadPwmPage::CLadPwmPage(PwmPageModel& model, QWidget* parent) : CLadInstructionPage(model, parent), m_pwm(model) {
  auto* output = new QGroupBox(LanguageText("Output", "输出"), this);
  auto* outputRow = new QHBoxLayout(output);
  m_cbxOutput = new QComboBox(output);
  m_cbxOutput->setObjectName(QStringLiteral("cbxOutput"));
  m_cbxOutput->addItems({QStringLiteral("01"), QStringLiteral("02")});
  // Display only: nothing enables this list again, and Refresh sets it from the element's index,
  // so index 0 shows Q01 and index 1 shows Q02.
  m_cbxOutput->setEnabled(false);
  outputRow->addWidget(new QLabel(QStringLiteral("Q"), output));
  outputRow->addWidget(m_cbxOutput);
  outputRow->addStretch(1);
  Body()->addWidget(output);
  BuildValues();
  BuildInputs();

  connect(m_cbxMode, &QComboBox::activated, this, [this](int entry) {
    m_pwm.ChooseMode(entry);
    Refresh();
    m_cbxMode->setFocus();
  });
  // The model receives the list position, which is 0 for stage 1. The full Refresh then brings up
  // the presets of the stage just chosen.
  connect(m_cbxStage, &QComboBox::activated, this, [this](int entry) {
    m_pwm.ChooseStage(entry);
    Refresh();
  });
}

CLadPwmPage::~CLadPwmPage() = default;

void CLadPwmPage::BuildValues() {
  // The base page supplies the mode row and its grid; the rows from 1 on are filled here, with
  // column 0 for the captions.
  const ModeRow function = MakeModeRow();
  QGroupBox* group = function.group;
  QGridLayout* grid = function.grid;
  m_cbxMode = function.mode;
  m_lblModeRange = function.range;
  m_lblModeText = function.text;
  m_cbxStage = new QComboBox(group);
  m_cbxStage->setObjectName(QStringLiteral("cbxStage"));
  for (int stage = 1; stage <= PwmPageModel::kStages; ++stage) m_cbxStage->addItem(QString::number(stage));
  m_edtStage = new QLineEdit(group);
  m_edtStage->setObjectName(QStringLiteral("edtStage"));
  m_edtStage->setEnabled(false);
  grid->addWidget(new QLabel(LanguageText("Select 1~8:", "选择 1~8:"), group), 1, 0);
  grid->addWidget(m_cbxStage, 1, 1);
  grid->addWidget(m_edtStage, 1, 2);
  grid->addWidget(new QLabel(LanguageText("Current:", "当前值:"), group), 3, 0);
  grid->addWidget(new QLabel(LanguageText("Preset:", "预设值:"), group), 4, 0);
  grid->addWidget(new QLabel(LanguageText("Preset type:", "预设类型:"), group), 5, 0);
  for (int row = 0; row < 2; ++row) {
    const auto r = static_cast<std::size_t>(row);
    // Each value takes two grid columns, the field and its unit: row 0 uses columns 1 and 2, row 1
    // uses 3 and 4.
    const int column = 1 + 2 * row;
    m_lblHead[r] = new QLabel(group);
    m_edtCurrent[r] = new QLineEdit(group);
    m_edtCurrent[r]->setObjectName(QStringLiteral("edtCurrent%1").arg(row));
    m_edtCurrent[r]->setEnabled(false);
    m_lblCurrentUnit[r] = new QLabel(group);
    m_edtPreset[r] = new CMaskEdit(QStringLiteral("#####"), group);
    m_lblPresetUnit[r] = new QLabel(group);
    // The preset row works on the editor made above and creates the type list and source field,
    // which are placed in the grid below. Its list number counts from 1, so row 0 has list 1.
    m_rows[r] = new CLadPresetRow(m_pwm, row, row + 1, m_edtPreset[r], group);
    m_rows[r]->m_onChoice = [this] { Refresh(); };
    grid->addWidget(m_lblHead[r], 2, column);
    grid->addWidget(m_edtCurrent[r], 3, column);
    grid->addWidget(m_lblCurrentUnit[r], 3, column + 1);
    grid->addWidget(m_edtPreset[r], 4, column);
    grid->addWidget(m_lblPresetUnit[r], 4, column + 1);
    grid->addWidget(m_rows[r]->m_cbxType, 5, column);
    grid->addWidget(m_rows[r]->m_edtSource, 5, column + 1);
  }
  Body()->addWidget(group);
}

// The inputs form a binary number with weights 4, 2 and 1, and the stage is that number plus one:
// with the highest and the lowest input on, 4 + 1 + 1 gives stage 6.
void CLadPwmPage::BuildInputs() {
  m_grpInputs = new QGroupBox(LanguageText("Select inputs: (high->low bit)+1", "选择输入点:(高->低 位)+1"), this);
  auto* row = new QHBoxLayout(m_grpInputs);
  // The heaviest input stands on the left.
  for (int input = PwmPageModel::kInputs - 1; input >= 0; --input) {
    const auto i = static_cast<std::size_t>(input);
    auto* letters = new QComboBox(m_grpInputs);
    letters->setObjectName(QStringLiteral("cbxInput%1").arg(input));
    for (const std::string& entry : PwmPageModel::InputEntries()) letters->addItem(QString::fromStdString(entry));
    auto* number = new QLineEdit(m_grpInputs);
    number->setObjectName(QStringLiteral("edtInput%1").arg(input));
    row->addWidget(letters);
    row->addWidget(number);
    m_cbxInput[i] = letters;
    m_edtInput[i] = number;
    // The input number and the widget pointer are captured by value, since the loop variables are
    // gone when the handler runs.
    connect(letters, &QComboBox::activated, this, [this, input, letters](int entry) {
      m_pwm.ChooseInput(input, entry);
      Refresh();
      letters->setFocus();
    });
    connect(number, &QLineEdit::textEdited, this, [this, input, number](const QString& text) {
      // The model gets the text it holds, the text just typed and the caret, and returns the text
      // and caret to show, which may differ from what was typed. Qt does not emit textEdited for
      // setText, so writing the answer back does not start another edit.
      const HexNumberField::Edit edit =
          m_pwm.EditInputNumber(input, m_pwm.InputNumberText(input), text.toStdString(), number->cursorPosition());
      SetEditText(*number, QString::fromStdString(edit.text), edit.caret);
    });
  }
  Body()->addWidget(m_grpInputs);
}

void CLadPwmPage::RefreshLayoutTexts() {
  const bool stages = m_pwm.IsPwmLayout();
  const auto& columns = stages ? kStageColumns : kTrainColumns;
  for (std::size_t r = 0; r < columns.size(); ++r) {
    m_lblHead[r]->setText(QString::fromLatin1(columns[r].head));
    m_lblCurrentUnit[r]->setText(QString::fromLatin1(columns[r].currentUnit));
    m_lblPresetUnit[r]->setText(QString::fromLatin1(columns[r].presetUnit));
  }
  m_lblModeText->setText(TableText(stages ? kPwmText : kPulseTrainText));
  // A model with five modes gets the long range; any other count is shown as two.
  m_lblModeRange->setText(m_pwm.ModeEntries() == 5 ? QStringLiteral("(1~5)") : QStringLiteral("(1~2)"));
  m_grpInputs->setVisible(stages);
}

void CLadPwmPage::Refresh() {
  CLadInstructionPage::Refresh();
  ShowNumberChoices(*m_cbxMode, 1, m_pwm.ModeEntries(), m_pwm.ModeSelection());
  // Stages count from 1 and list entries from 0, so stage 8 is entry 7.
  SelectQuietly(*m_cbxStage, m_pwm.Stage() - 1);
  m_cbxOutput->setCurrentIndex(m_pwm.m_nIndex);
  RefreshLayoutTexts();
  for (std::size_t r = 0; r < m_rows.size(); ++r) m_rows[r]->Refresh();
  for (std::size_t i = 0; i < m_cbxInput.size(); ++i) {
    SelectQuietly(*m_cbxInput[i], m_pwm.InputSelection(static_cast<int>(i)));
    SetEditText(*m_edtInput[i], QString::fromStdString(m_pwm.InputNumberText(static_cast<int>(i))));
  }
  // While the program runs the preset fields show the values in use.
  m_edtStage->setText(QString::fromStdString(m_pwm.LiveStageText()));
  // Stage layout: both current fields show the time into the period; pulse
  // train: the pulses given so far.
  const QString elapsed = QString::fromStdString(m_pwm.LiveElapsedText());
  m_edtCurrent[0]->setText(elapsed);
  m_edtCurrent[1]->setText(m_pwm.IsPwmLayout() ? elapsed : QString::fromStdString(m_pwm.LivePulsesText()));
  // This must stay after the Refresh of the preset rows, which work on the same editors, so that
  // the live values are what remains on screen.
  if (m_pwm.IsReadOnly()) {
    for (int row = 0; row < 2; ++row) {
      SetEditText(*m_edtPreset[static_cast<std::size_t>(row)], QString::fromStdString(m_pwm.LiveValueText(row)));
    }
  }
  SetEditable(!m_pwm.IsReadOnly());
}

void CLadPwmPage::SetEditable(bool editable) {
  CLadInstructionPage::SetEditable(editable);
  const bool stages = m_pwm.IsPwmLayout();
  m_cbxMode->setEnabled(editable);
  // A pulse train has no stages, so the stage list is locked there even when the page can be
  // edited.
  m_cbxStage->setEnabled(editable && stages);
  for (CLadPresetRow* row : m_rows) row->SetEditable(editable);
  for (std::size_t i = 0; i < m_cbxInput.size(); ++i) {
    m_cbxInput[i]->setEnabled(editable);
    // Entry 0 of the letter list leaves the number field locked. Choosing another entry runs
    // Refresh, which ends here and unlocks the field at once.
    m_edtInput[i]->setEnabled(editable && m_pwm.InputSelection(static_cast<int>(i)) != 0);
  }
}

}  // namespace qm::gui

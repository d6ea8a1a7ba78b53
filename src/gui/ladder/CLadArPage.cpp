/*
 * Joins the ramp's page widgets to ArPageModel, on top of the operand rows of CLadOperandPage. A
 * choice or a typed number goes to the model first, and after a choice Refresh reads the whole
 * page back, so the widgets hold no state of their own apart from the last shown input texts.
 * Refresh ends in SetEditable, which locks what the model does not let the user change.
 */
#include "CLadArPage.h"

#include <gui/ui/CLadPresetRow.h>
#include <gui/ui/PageControls.h>

#include <gui/ui/COperandCombo.h>
#include <gui/ui/UiText.h>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qm::gui {

// The base constructor has to have filled m_rows and m_edtLive, since the width loop reaches into
// them.
CLadArPage::CLadArPage(ArPageModel& model, QWidget* parent) : CLadOperandPage(model, parent), m_ar(model) {
  const ModeRow function = MakeModeRow();
  m_cbxMode = function.mode;
  m_cbxMode->addItems({QStringLiteral("1"), QStringLiteral("2")});
  function.range->setText(QStringLiteral("(1-2)"));
  m_lblModeText = function.text;
  m_lblModeText->setObjectName(QStringLiteral("lblModeText"));
  // Below the error coil, above the operands.
  Body()->insertWidget(1, function.group);
  // Room for a signed five-digit value beside the range texts.
  const int width = fontMetrics().horizontalAdvance(QStringLiteral("-000000")) + fontMetrics().averageCharWidth() * 2;
  for (std::size_t r = 0; r < m_rows.size(); ++r) {
    m_rows[r]->m_edtValue->setMinimumWidth(width);
    m_rows[r]->m_edtSource->setMinimumWidth(width);
    m_edtLive[r]->setMinimumWidth(width);
  }
  BuildInputs();
  // QComboBox::activated comes from a user's choice and not from a programmatic selection, so the
  // Refresh in here cannot trigger it again. The focus is set last so that it ends on the mode
  // list whatever Refresh did.
  connect(m_cbxMode, &QComboBox::activated, this, [this](int entry) {
    m_ar.ChooseMode(entry);
    Refresh();
    m_cbxMode->setFocus();
  });
}

CLadArPage::~CLadArPage() = default;

// Gives each input a group with a letter list and a number field, side by side. All lists get the
// same entries, and the widgets are stored by input index, which is also the index the model's
// calls take.
void CLadArPage::BuildInputs() {
  auto* inputs = new QWidget(this);
  auto* row = new QHBoxLayout(inputs);
  row->setContentsMargins(0, 0, 0, 0);
  QStringList letters;
  for (const std::string& entry : m_ar.InputEntries()) letters << QString::fromStdString(entry);
  for (int input = 0; input < ArPageModel::kInputs; ++input) {
    const auto at = static_cast<std::size_t>(input);
    m_grpInput[at] = new QGroupBox(inputs);
    auto* grid = new QGridLayout(m_grpInput[at]);
    m_cbxInput[at] = new QComboBox(m_grpInput[at]);
    m_cbxInput[at]->setObjectName(QStringLiteral("cbxInput%1").arg(input));
    m_cbxInput[at]->addItems(letters);
    m_edtInput[at] = new QLineEdit(m_grpInput[at]);
    m_edtInput[at]->setObjectName(QStringLiteral("edtInput%1").arg(input));
    grid->addWidget(new QLabel(LanguageText("Coil", "线圈"), m_grpInput[at]), 0, 0);
    grid->addWidget(m_cbxInput[at], 0, 1);
    grid->addWidget(m_edtInput[at], 0, 2);
    row->addWidget(m_grpInput[at]);
    // The input index is captured by value, because the loop variable is gone when the signal
    // arrives.
    connect(m_cbxInput[at], &QComboBox::activated, this, [this, input](int entry) {
      m_ar.ChooseInput(input, entry);
      Refresh();
      m_cbxInput[static_cast<std::size_t>(input)]->setFocus();
    });
    connect(m_edtInput[at], &QLineEdit::textEdited, this,
            [this, input](const QString& text) { OnInputEdited(input, text); });
  }
  Body()->addWidget(inputs);
}

// The text last shown goes along with the new one, so the model's EditInputNumber can compare the
// two and decide what the field ends up with.
void CLadArPage::OnInputEdited(int input, const QString& text) {
  const auto at = static_cast<std::size_t>(input);
  TypeNumber(*m_edtInput[at], m_strInputShown[at], text, [this, input](auto previous, auto typed, int caret) {
    return m_ar.EditInputNumber(input, previous, typed, caret);
  });
}

// The base version runs first, so the labels and visibility set here have the last word.
void CLadArPage::Refresh() {
  CLadOperandPage::Refresh();
  SelectQuietly(*m_cbxMode, m_ar.ModeSelection());
  const int text = m_ar.ModeTextId();
  m_lblModeText->setText(text != 0 ? TableText(text) : QString());
  // Only the last row can disappear: rows 0 to kRows - 2 are shown in either mode, and row kRows -
  // 1 needs a model that reports the full kRows.
  const bool offsetRow = m_ar.RowCount() == ArPageModel::kRows;
  for (int row = 0; row < ArPageModel::kRows; ++row) {
    const auto r = static_cast<std::size_t>(row);
    const bool shown = row < ArPageModel::kRows - 1 || offsetRow;
    m_lblRows[r]->setText(Utf8Text(m_ar.Label(row)));
    m_lblRows[r]->setVisible(shown);
    m_rows[r]->SetVisible(shown);
    m_lblRanges[r]->setVisible(shown);
    m_edtLive[r]->setVisible(shown);
  }
  for (int input = 0; input < ArPageModel::kInputs; ++input) {
    const auto at = static_cast<std::size_t>(input);
    m_grpInput[at]->setTitle(Utf8Text(m_ar.InputCaption(input)));
    SelectQuietly(*m_cbxInput[at], m_ar.InputSelection(input));
    // Remembered before it is shown, because OnInputEdited uses it as the text before the next
    // keystroke.
    m_strInputShown[at] = QString::fromStdString(m_ar.InputNumberText(input));
    SetEditText(*m_edtInput[at], m_strInputShown[at]);
  }
  SetEditable(!m_ar.IsReadOnly());
}

void CLadArPage::SetEditable(bool editable) {
  CLadOperandPage::SetEditable(editable);
  if (m_cbxMode != nullptr) m_cbxMode->setEnabled(editable);
  for (int input = 0; input < ArPageModel::kInputs; ++input) {
    const auto at = static_cast<std::size_t>(input);
    // CLadOperandPage's constructor may ask before the inputs exist.
    if (m_cbxInput[at] == nullptr) continue;
    m_cbxInput[at]->setEnabled(editable);
    // A number needs a letter: with entry 0 selected the field stays locked, from entry 1 on it
    // follows editable.
    m_edtInput[at]->setEnabled(editable && m_ar.InputSelection(input) > 0);
  }
}

}  // namespace qm::gui

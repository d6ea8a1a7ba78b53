/*
 * Lays out the analog comparator's controls and keeps them in step with an AnalogComparePageModel,
 * which holds the settings while the widgets show them. The constructor builds two group boxes and
 * connects the signals; Refresh then fills the widgets from the model. Picking a mode, or a choice
 * reported by a preset row, runs Refresh again because labels, units and enabled rows may depend
 * on it. Refresh ends in SetEditable, which settles what can be edited and whether Ref. shows its
 * type box.
 */
#include "CLadAnalogComparePage.h"

#include "CLadModePicture.h"
#include <gui/ui/CLadPresetRow.h>
#include <gui/ui/PageControls.h>

#include <core/ladder/AnalogComparePageModel.h>
#include <gui/ui/CDecimalMaskEdit.h>
#include <gui/ui/COperandCombo.h>
#include <gui/ui/UiText.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace qm::gui {

namespace {

using CLadAnalogComparePagePage = AnalogComparePageModel;

}  // namespace

// Loads no values, so the labels and live fields stay blank until Refresh runs. The model is kept
// by reference and has to outlive the page.
CLadAnalogComparePage::CLadAnalogComparePage(AnalogComparePageModel& model, QWidget* parent)
    : CLadInstructionPage(model, parent), m_compare(model) {
  const ModeRow function = MakeModeRow();
  m_cbxMode = function.mode;
  m_lblModeRange = function.range;
  m_lblModeText = function.text;
  m_picture = new CLadModePicture(ModePictureKind::Comparator, function.group);
  m_picture->SetMode(0);
  function.grid->addWidget(m_picture, 1, 0, 1, 4);
  Body()->addWidget(function.group);

  auto* values = new QGroupBox(this);
  auto* grid = new QGridLayout(values);
  grid->addWidget(new QLabel(QStringLiteral("Ax"), values), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Ay"), values), 0, 3);
  grid->addWidget(new QLabel(LanguageText("Current:", "当前值:"), values), 2, 0);
  // Slots: Ax 1, Ay 2, Ref. 3; an operand's number shares the constant's place.
  for (int row = 0; row < 3; ++row) {
    const auto r = static_cast<std::size_t>(row);
    m_edtValue[r] = new CDecimalMaskEdit(QStringLiteral("##.##"), values);
    m_edtValue[r]->setObjectName(QStringLiteral("edtValue%1").arg(row));
    const auto placement = row == CLadAnalogComparePagePage::kRef ? CLadPresetRow::Placement::SideBySide : CLadPresetRow::Placement::Shared;
    m_rows[r] = new CLadPresetRow(m_compare, row, row + 1, m_edtValue[r], values, placement);
    m_rows[r]->m_onChoice = [this] { Refresh(); };
  }
  for (int row = CLadAnalogComparePagePage::kAx; row <= CLadAnalogComparePagePage::kAy; ++row) {
    const auto r = static_cast<std::size_t>(row);
    // Each operand takes two columns: Ax (row 0) starts at column 1 and Ay (row 1) at column 3,
    // under their headings.
    const int column = 1 + 2 * row;
    grid->addWidget(m_rows[r]->m_cbxType, 1, column);
    grid->addWidget(m_rows[r]->m_edtSource, 1, column + 1);
    // Same cell as the source edit above, so the two must not be visible together.
    grid->addWidget(m_edtValue[r], 1, column + 1);
    m_edtLive[r] = new QLineEdit(values);
    m_edtLive[r]->setObjectName(QStringLiteral("edtLive%1").arg(row));
    m_edtLive[r]->setEnabled(false);
    grid->addWidget(m_edtLive[r], 2, column);
  }
  m_lblRef = new QLabel(values);
  m_lblRefUnit = new QLabel(values);
  grid->addWidget(m_lblRef, 3, 0);
  grid->addWidget(m_edtValue[CLadAnalogComparePagePage::kRef], 3, 1);
  grid->addWidget(m_lblRefUnit, 3, 2);
  grid->addWidget(new QLabel(LanguageText("Set type:", "设置类型:"), values), 4, 0);
  grid->addWidget(m_rows[CLadAnalogComparePagePage::kRef]->m_cbxType, 4, 1);
  grid->addWidget(m_rows[CLadAnalogComparePagePage::kRef]->m_edtSource, 4, 2);
  auto* setTypes = new QButtonGroup(this);
  const std::array<QString, 3> captions = {LanguageText("Max", "最大"), LanguageText("Min", "最小"),
                                           LanguageText("Current", "当前")};
  for (int type = 0; type < 3; ++type) {
    auto* radio = new QRadioButton(captions[static_cast<std::size_t>(type)], values);
    radio->setObjectName(QStringLiteral("rbtnSetType%1").arg(type));
    setTypes->addButton(radio, type);
    grid->addWidget(radio, 5, 1 + type);
    m_rbtnSetType[static_cast<std::size_t>(type)] = radio;
    // clicked fires for user presses but not for setChecked, so Refresh can set the radios without
    // writing back to the model.
    connect(radio, &QRadioButton::clicked, this, [this, type] { m_compare.ChooseSetType(type); });
  }
  Body()->addWidget(values);

  connect(m_cbxMode, &QComboBox::activated, this, [this](int mode) {
    m_compare.ChooseMode(mode);
    Refresh();
    m_cbxMode->setFocus();
  });
}

CLadAnalogComparePage::~CLadAnalogComparePage() = default;

void CLadAnalogComparePage::Refresh() {
  CLadInstructionPage::Refresh();
  // The bounds are inclusive: 5 entries would give the choices 0 to 4.
  ShowNumberChoices(*m_cbxMode, 0, m_compare.ModeEntries() - 1, m_compare.ModeSelection());
  m_lblModeRange->setText(Utf8Text(m_compare.ModeRangeText()));
  m_lblModeText->setText(TableText(CLadAnalogComparePagePage::ModeTextId(m_compare.Mode())));
  m_lblRef->setText(Utf8Text(m_compare.RefLabel()));
  m_lblRefUnit->setText(Utf8Text(m_compare.RefUnit()));
  for (CLadPresetRow* row : m_rows) row->Refresh();
  const bool setType = m_compare.UsesSetType();
  for (std::size_t t = 0; t < m_rbtnSetType.size(); ++t) {
    m_rbtnSetType[t]->setVisible(setType);
    // The exclusive group ignores unchecking its checked radio; the mark moves when another is
    // checked. Going from type 0 to 2, radio 0 stays checked until the last pass checks radio 2.
    m_rbtnSetType[t]->setChecked(static_cast<int>(t) == m_compare.SetType());
  }
  for (int row = CLadAnalogComparePagePage::kAx; row <= CLadAnalogComparePagePage::kAy; ++row) {
    m_edtLive[static_cast<std::size_t>(row)]->setText(QString::fromStdString(m_compare.LiveText(row)));
  }
  // While the program runs the Ref. field shows the value in use.
  if (m_compare.IsReadOnly()) {
    // Comes after the rows' refresh because Ref.'s row works on this same edit.
    SetEditText(*m_edtValue[CLadAnalogComparePagePage::kRef], QString::fromStdString(m_compare.LiveText(CLadAnalogComparePagePage::kRef)));
  }
  SetEditable(!m_compare.IsReadOnly());
}

void CLadAnalogComparePage::SetEditable(bool editable) {
  CLadInstructionPage::SetEditable(editable);
  m_cbxMode->setEnabled(editable);
  for (int row = 0; row < 3; ++row) {
    // A row needs both the page's permission and the model's, so a row the mode does not use stays
    // locked on an editable page.
    m_rows[static_cast<std::size_t>(row)]->SetEditable(editable && m_compare.RowEnabled(row));
  }
  // Mode 10 keeps the set type where Ref.'s type would be; its value stays,
  // disabled.
  const bool setType = m_compare.UsesSetType();
  m_rows[CLadAnalogComparePagePage::kRef]->m_cbxType->setVisible(!setType);
  // Only hides: nothing on this page shows the source edit again, so that is left to the row.
  if (setType) m_rows[CLadAnalogComparePagePage::kRef]->m_edtSource->setVisible(false);
  for (QRadioButton* radio : m_rbtnSetType) radio->setEnabled(editable);
}

}  // namespace qm::gui

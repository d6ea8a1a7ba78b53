/*
 * Builds the filter page in a single grid and keeps it in step with FilterPageModel. User choices
 * go to the model, then Refresh reads back the mode, the list that applies to it, the two value
 * rows and the live value. SetEditable closes each Refresh and combines the page's lock with the
 * model's rules for the current mode.
 */
#include "CLadFilterPage.h"

#include <gui/ui/CLadPresetRow.h>
#include <gui/ui/PageControls.h>

#include <core/ladder/FilterPageModel.h>
#include <core/ladder/ModePicturePainter.h>
#include <gui/ui/CDecimalMaskEdit.h>
#include <gui/ui/COperandCombo.h>
#include <gui/ui/UiText.h>

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace qm::gui {

namespace {

using Page = FilterPageModel;

}  // namespace

// Creates all widgets once, including those that only some modes show; later only their visibility
// and enabled state change.
CLadFilterPage::CLadFilterPage(FilterPageModel& model, QWidget* parent)
    : CLadInstructionPage(model, parent), m_filter(model) {
  auto* function = new QGroupBox(LanguageText("Function", "功能"), this);
  auto* grid = new QGridLayout(function);
  m_cbxMode = new QComboBox(function);
  m_cbxMode->setObjectName(QStringLiteral("cbxMode"));
  m_lblModeText = new QLabel(function);
  grid->addWidget(new QLabel(LanguageText("Mode", "模式"), function), 0, 0);
  grid->addWidget(m_cbxMode, 0, 1);
  // The bounds are fixed text, while Refresh offers 0 to Page::kModes - 1. A change in the number
  // of modes has to be made in both places.
  grid->addWidget(new QLabel(QStringLiteral("(0~4)"), function), 0, 2);
  grid->addWidget(m_lblModeText, 0, 3);
  // The picture area of the other pages; the filter has no picture.
  auto* area = new QFrame(function);
  area->setFixedSize(ModePicturePainter::kWidth + 1, ModePicturePainter::kHeight + 1);
  grid->addWidget(area, 1, 0, 1, 4);
  m_lblTimeBase = new QLabel(LanguageText("Time base:", "时基:"), function);
  m_cbxTimeBase = new QComboBox(function);
  m_cbxTimeBase->setObjectName(QStringLiteral("cbxTimeBase"));
  // The entry's position is what ChooseTimeBase receives, so the order must match the model's:
  // "1SEC" is entry 2.
  m_cbxTimeBase->addItems({"0.01SEC", "0.1SEC", "1SEC", "1MIN"});
  m_lblSampleRate = new QLabel(LanguageText("Sample rate:", "采样频率:"), function);
  m_cbxSampleRate = new QComboBox(function);
  m_cbxSampleRate->setObjectName(QStringLiteral("cbxSampleRate"));
  // Ordered by position as well: ChooseSampleRate gets 1 for "5 times".
  m_cbxSampleRate->addItems(
      {LanguageText("1 time", "1次"), LanguageText("5 times", "5次"), LanguageText("25 times", "25次")});
  // The two lists share one place: mode 1 shows the sample rate.
  grid->addWidget(m_lblTimeBase, 2, 0);
  grid->addWidget(m_cbxTimeBase, 2, 1);
  grid->addWidget(m_lblSampleRate, 2, 0);
  grid->addWidget(m_cbxSampleRate, 2, 1);
  m_edtLive = new QLineEdit(function);
  m_edtLive->setObjectName(QStringLiteral("edtLive"));
  // Display only; SetEditable never opens this field.
  m_edtLive->setEnabled(false);
  grid->addWidget(new QLabel(LanguageText("Current:", "当前值:"), function), 3, 0);
  grid->addWidget(m_edtLive, 3, 1);
  const std::array<QString, 2> valueLabels = {LanguageText("Data source:", "数据源:"), QStringLiteral("Sn:")};
  const std::array<QString, 2> typeLabels = {LanguageText("Data type:", "数据类型:"),
                                             LanguageText("Sn type:", "Sn类型:")};
  // Builds the data source (row 0) and Sn (row 1) alike. The loop index serves as the model's row
  // id, and the slot is one higher, so row 0 uses slot 1 and row 1 slot 2.
  for (int row = 0; row < 2; ++row) {
    const auto r = static_cast<std::size_t>(row);
    m_edtValue[r] = new CDecimalMaskEdit(QStringLiteral("####"), function);
    m_edtValue[r]->setObjectName(QStringLiteral("edtValue%1").arg(row));
    m_rows[r] = new CLadPresetRow(m_filter, row, row + 1, m_edtValue[r], function);
    // A changed type can affect the rest of the page, so all of it is shown again, not just this
    // row.
    m_rows[r]->m_onChoice = [this] { Refresh(); };
    const int line = 4 + 2 * row;
    grid->addWidget(new QLabel(valueLabels[r], function), line, 0);
    grid->addWidget(m_edtValue[r], line, 1);
    grid->addWidget(new QLabel(typeLabels[r], function), line + 1, 0);
    grid->addWidget(m_rows[r]->m_cbxType, line + 1, 1);
    grid->addWidget(m_rows[r]->m_edtSource, line + 1, 2);
  }
  Body()->addWidget(function);

  // The focus returns to the mode list last, because the base Refresh may have given it to the
  // number list.
  connect(m_cbxMode, &QComboBox::activated, this, [this](int mode) {
    m_filter.ChooseMode(mode);
    Refresh();
    m_cbxMode->setFocus();
  });
  connect(m_cbxTimeBase, &QComboBox::activated, this, [this](int entry) {
    m_filter.ChooseTimeBase(entry);
    Refresh();
  });
  connect(m_cbxSampleRate, &QComboBox::activated, this, [this](int entry) {
    m_filter.ChooseSampleRate(entry);
    Refresh();
  });
}

CLadFilterPage::~CLadFilterPage() = default;

// Shows the model's state; the selections are made quietly so that they do not come back as user
// choices.
void CLadFilterPage::Refresh() {
  CLadInstructionPage::Refresh();
  ShowNumberChoices(*m_cbxMode, 0, Page::kModes - 1, m_filter.ModeSelection());
  m_lblModeText->setText(TableText(Page::ModeTextId(m_filter.Mode())));
  // Both pairs occupy the same grid cells, so exactly one must be visible at a time; the same flag
  // drives both, once negated.
  const bool sampleRate = m_filter.UsesSampleRate();
  m_lblSampleRate->setVisible(sampleRate);
  m_cbxSampleRate->setVisible(sampleRate);
  m_lblTimeBase->setVisible(!sampleRate);
  m_cbxTimeBase->setVisible(!sampleRate);
  // Both lists are updated, even the hidden one, so it is already right when a mode change brings
  // it up.
  SelectQuietly(*m_cbxTimeBase, m_filter.TimeBaseSelection());
  SelectQuietly(*m_cbxSampleRate, m_filter.SampleRateSelection());
  for (CLadPresetRow* row : m_rows) row->Refresh();
  m_edtLive->setText(QString::fromStdString(m_filter.LiveValueText()));
  // Repeats the base Refresh's call, now that the rows are up to date.
  SetEditable(!m_filter.IsReadOnly());
}

// Nothing opens while the page is locked. When it is not, the time base, the sample rate and each
// row still depend on the model's mode rules.
void CLadFilterPage::SetEditable(bool editable) {
  CLadInstructionPage::SetEditable(editable);
  m_cbxMode->setEnabled(editable);
  m_cbxTimeBase->setEnabled(editable && m_filter.TimeBaseEnabled());
  // Uses the same condition as the list's visibility, so a hidden sample rate list is also
  // disabled.
  m_cbxSampleRate->setEnabled(editable && m_filter.UsesSampleRate());
  for (int row = 0; row < 2; ++row) {
    m_rows[static_cast<std::size_t>(row)]->SetEditable(editable && m_filter.RowEnabled(row));
  }
}

}  // namespace qm::gui

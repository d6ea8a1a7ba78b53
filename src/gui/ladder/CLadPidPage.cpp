/*
 * Builds the PID element's page from Qt widgets and keeps it in step with PidPageModel. The
 * constructor only creates and connects the widgets; their values arrive with Refresh, which reads
 * them from the model. A choice made in a list goes to the model first and then runs Refresh, so
 * the whole page follows what the model made of it. Refresh ends by handing the model's read-only
 * state to SetEditable.
 */
#include "CLadPidPage.h"

#include "CLadErrorCoilBox.h"
#include <gui/ui/CLadPresetRow.h>
#include <gui/ui/PageControls.h>

#include <gui/ui/CIntegerEdit.h>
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

/// A parameter row as the page lays it out.
struct RowInfo {
  const char* english;
  const char* chinese;
  int slot;  ///< the number of its preset-type list on the page
  const char* range;
};

// clang-format off
constexpr std::array<RowInfo, PidPageModel::kRows> kRowInfo = {{
    {"Set value:",         "目标值:",   1, "(-32768\n ~32767)"},
    {"Process value:",     "测量值:",   2, ""},
    {"Sample time:",       "采样时间:", 3, "(1~32767)"},
    {"Proportional gain:", "比例增益:", 4, "(1~32767)"},
    {"Integral time:",     "积分时间:", 6, "(1~32767)"},
    {"Derivative time:",   "微分时间:", 5, "(1~32767)"},
}};
// clang-format on

constexpr int kSignedRows = 2;
constexpr int kValueDigits = 9;

}  // namespace

// Each build step appends its box to Body(), so the order of the calls is the order on the page.
// All three must have run before Refresh, which uses their widgets without null checks.
CLadPidPage::CLadPidPage(PidPageModel& model, QWidget* parent) : CLadInstructionPage(model, parent), m_pid(model) {
  BuildErrorCoil();
  BuildFunction();
  BuildRows();
}

CLadPidPage::~CLadPidPage() = default;

void CLadPidPage::BuildErrorCoil() {
  m_pErrorCoil = CLadErrorCoilBox::Make(m_pid, [this] { Refresh(); }, this);
  // These two members only alias widgets of the error coil box; the box stays in charge of
  // refreshing and enabling them.
  m_cbxErrorKind = m_pErrorCoil->m_cbxErrorKind;
  m_edtErrorNumber = m_pErrorCoil->m_edtErrorNumber;
  Body()->addWidget(m_pErrorCoil);
}

void CLadPidPage::BuildFunction() {
  auto* group = new QGroupBox(LanguageText("Function", "功能"), this);
  auto* grid = new QGridLayout(group);
  m_edtOutput = new QLineEdit(group);
  m_edtOutput->setObjectName(QStringLiteral("edtOutput"));
  m_edtOutput->setEnabled(false);
  grid->addWidget(new QLabel(QStringLiteral("PID(-32768~32767)"), group), 0, 0, 1, 2);
  grid->addWidget(new QLabel(LanguageText("Current:", "当前值:"), group), 1, 0);
  grid->addWidget(m_edtOutput, 1, 1);
  // The display format has no place on the form; it is kept with its text.
  m_cbxFormat = new QComboBox(group);
  m_cbxFormat->setObjectName(QStringLiteral("cbxFormat"));
  // The position in the list is the format number itself, as the handler below passes the index
  // straight to the model.
  m_cbxFormat->addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
  m_cbxFormat->hide();
  m_lblFormat = new QLabel(group);
  m_lblFormat->hide();
  m_lblDirection = new QLabel(LanguageText("Direction:", "方向:"), group);
  m_cbxDirection = new QComboBox(group);
  m_cbxDirection->setObjectName(QStringLiteral("cbxDirection"));
  m_cbxDirection->addItems({QStringLiteral("0:Positive"), QStringLiteral("1:Negative")});
  grid->addWidget(m_lblDirection, 2, 0);
  grid->addWidget(m_cbxDirection, 2, 1);
  Body()->addWidget(group);
  // Qt emits activated for a user's choice and not for setCurrentIndex, so Refresh can set the
  // entry without coming back here. The focus is set last, so the list has it whatever Refresh
  // did.
  connect(m_cbxFormat, &QComboBox::activated, this, [this](int format) {
    m_pid.ChooseFormat(format);
    Refresh();
    m_cbxFormat->setFocus();
  });
  connect(m_cbxDirection, &QComboBox::activated, this, [this](int direction) {
    m_pid.ChooseDirection(direction);
    Refresh();
    m_cbxDirection->setFocus();
  });
}

void CLadPidPage::BuildRows() {
  auto* group = new QGroupBox(this);
  auto* grid = new QGridLayout(group);
  for (int row = 0; row < PidPageModel::kRows; ++row) {
    const auto r = static_cast<std::size_t>(row);
    const RowInfo& info = kRowInfo[r];
    QLineEdit* value = nullptr;
    // Rows 0 and 1, the set and process values, can be negative and get the integer editor; rows 2
    // to 5 start at 1 and need only the digit mask.
    if (row < kSignedRows) {
      auto* integer = new CIntegerEdit(kValueDigits, group);
      integer->SetMask(QStringLiteral("#####"));
      value = integer;
    } else {
      value = new CMaskEdit(QStringLiteral("#####"), group);
    }
    m_rows[r] = new CLadPresetRow(m_pid, row, info.slot, value, group, CLadPresetRow::Placement::Shared);
    m_rows[r]->m_onChoice = [this] { Refresh(); };
    m_edtInUse[r] = new QLineEdit(group);
    m_edtInUse[r]->setObjectName(QStringLiteral("edtInUse%1").arg(row));
    m_edtInUse[r]->setEnabled(false);
    // The value editor and the source field sit side by side in one grid cell, column 2.
    auto* place = new QHBoxLayout;
    place->addWidget(value);
    place->addWidget(m_rows[r]->m_edtSource);
    grid->addWidget(new QLabel(LanguageText(info.english, info.chinese), group), row, 0);
    grid->addWidget(m_rows[r]->m_cbxType, row, 1);
    grid->addLayout(place, row, 2);
    grid->addWidget(m_edtInUse[r], row, 3);
    if (*info.range != '\0') {
      // The set value's range text takes two lines and spans grid rows 0 and 1. That works because
      // row 1 has an empty range and leaves column 4 free; a text given to row 1 would overlap it.
      grid->addWidget(new QLabel(QString::fromLatin1(info.range), group), row, 4, row < kSignedRows ? 2 : 1, 1);
    }
  }
  Body()->addWidget(group);
}

void CLadPidPage::Refresh() {
  CLadInstructionPage::Refresh();
  m_pErrorCoil->Refresh();
  SelectQuietly(*m_cbxFormat, m_pid.Format());
  m_lblFormat->setText(TableText(PidPageModel::FormatTextId(m_pid.Format())));
  const bool direction = m_pid.OffersDirection();
  m_lblDirection->setVisible(direction);
  m_cbxDirection->setVisible(direction);
  // The entry is set even while the list is hidden, so it is already right when the model starts
  // to offer a direction.
  SelectQuietly(*m_cbxDirection, m_pid.Direction());
  for (std::size_t r = 0; r < m_rows.size(); ++r) {
    m_rows[r]->Refresh();
    m_edtInUse[r]->setText(QString::fromStdString(m_pid.LiveValueText(static_cast<int>(r))));
  }
  m_edtOutput->setText(QString::fromStdString(m_pid.LiveOutputText()));
  SetEditable(!m_pid.IsReadOnly());
}

// The output and in-use fields are not touched here: they were disabled when built and stay
// display-only in both states.
void CLadPidPage::SetEditable(bool editable) {
  CLadInstructionPage::SetEditable(editable);
  m_pErrorCoil->SetEditable(editable);
  m_cbxFormat->setEnabled(editable);
  for (CLadPresetRow* row : m_rows) row->SetEditable(editable);
}

}  // namespace qm::gui

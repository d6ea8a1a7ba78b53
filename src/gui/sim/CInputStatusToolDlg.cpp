/*
 * Shows operand states as rows of small buttons and lamps and passes button clicks on to the
 * model. The constructor builds the rows once; after that Refresh brings everything in line: it
 * fits the marker groups, refills the group lists, then colours the buttons from the model and the
 * lamps from the program. The model's change listener and a new choice in a group list both lead
 * to Refresh. Button vectors are indexed by the Row value, lamps by one running number over Q and
 * Y.
 */
#include "CInputStatusToolDlg.h"

#include <core/model/CProgramBase.h>
#include <core/sim/LadSimTools.h>

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVariant>

#include <algorithm>

namespace qm::gui {

namespace {
constexpr int kRows = 5;
const char* const kColumnTexts = "0123456789ABCDEF";
const QString kWriteFailed = QStringLiteral("Write failed!");

// One sheet for the whole window, chosen by each button's and lamp's "lit"
// property: a sheet of its own on each of some eighty widgets made the window
// slow to build and every refresh restyle them all. The border makes the
// sheet paint the whole button; a background alone leaves the style's bevel.
const QString kStateSheet = QStringLiteral(
    "QPushButton[lit=\"false\"], QLabel[lit=\"false\"] { background:#d0d0d0; color:black; }"
    "QPushButton[lit=\"true\"], QLabel[lit=\"true\"] { background:#e03020; color:white; }"
    "QPushButton[lit] { border:1px solid #808080; }");

// Keeps the raw number in the "state" property and only whether it is nonzero in "lit", so states
// 1 and 2 look alike. The sheet is matched again only when "lit" changes or was not set before,
// which keeps repeated refreshes cheap.
void ShowState(QWidget* widget, int state) {
  widget->setProperty("state", state);
  const QVariant lit = widget->property("lit");
  if (lit.isValid() && lit.toBool() == (state != 0)) return;
  widget->setProperty("lit", state != 0);
  // A property selector is matched when the widget is polished.
  widget->style()->unpolish(widget);
  widget->style()->polish(widget);
  widget->update();
}
}  // namespace

CInputStatusToolDlg::CInputStatusToolDlg(LadSimTools& tools, QWidget* parent)
    : CSimToolWindow(tools, QStringLiteral("InputStatusTool"), QStringLiteral("Input Status Tool"), parent),
      m_buttons(kRows) {
  RemoveCloseBox();
  setStyleSheet(kStateSheet);
  auto* grid = new QGridLayout(this);
  grid->setSpacing(1);
  AddButtonRow(grid, 0, QStringLiteral(" I"), Row::I, 12);
  AddLampRow(grid, 1, QStringLiteral(" Q"), 0, 8);
  AddButtonRow(grid, 2, QStringLiteral(" X"), Row::X, 12);
  AddLampRow(grid, 3, QStringLiteral(" Y"), 8, 12);
  AddButtonRow(grid, 4, QStringLiteral("Z"), Row::Z, 4);
  m_cbxM = AddGroupList(grid, 5, Row::M, QStringLiteral("M"));
  AddButtonRow(grid, 5, QString(), Row::M, 16);
  m_cbxN = AddGroupList(grid, 6, Row::N, QStringLiteral("N"));
  AddButtonRow(grid, 6, QString(), Row::N, 16);
  Tools().Inputs().SetChangedListener([this] { Refresh(); });
}

void CInputStatusToolDlg::AddButtonRow(QGridLayout* grid, int line, const QString& label, Row row, int count) {
  if (!label.isEmpty()) grid->addWidget(new QLabel(label, this), line, 0);
  auto& buttons = m_buttons[static_cast<std::size_t>(row)];
  const bool marker = row == Row::M || row == Row::N;
  for (int k = 0; k < count; ++k) {
    // Operands of the I, X and Z rows count from 1, so k = 0 is captioned "1" and k = 11 "C";
    // marker rows start at "0" and run to "F". Column 0 of the grid belongs to the label, hence k
    // + 1 for the widget.
    const int column = marker ? k : k + 1;
    auto* button = new QPushButton(QString(QChar(kColumnTexts[column])), this);
    button->setFixedSize(18, 18);
    ShowState(button, 0);
    grid->addWidget(button, line, k + 1);
    connect(button, &QPushButton::clicked, this, [this, row, k] { OnClick(row, k); });
    buttons.push_back(button);
  }
}

void CInputStatusToolDlg::AddLampRow(QGridLayout* grid, int line, const QString& label, int first, int count) {
  grid->addWidget(new QLabel(label, this), line, 0);
  for (int k = 0; k < count; ++k) {
    auto* lamp = new QLabel(QString(QChar(kColumnTexts[k + 1])), this);
    lamp->setFixedSize(18, 18);
    lamp->setAlignment(Qt::AlignCenter);
    ShowState(lamp, 0);
    grid->addWidget(lamp, line, k + 1);
    // Both lamp rows share one vector: Q fills 0 to 7 and Y, starting at 8, fills 8 to 19. It
    // grows to the index being stored, so the rows may be added in either order.
    if (static_cast<int>(m_lamps.size()) < first + k + 1) m_lamps.resize(static_cast<std::size_t>(first + k + 1));
    m_lamps[static_cast<std::size_t>(first + k)] = lamp;
  }
}

QComboBox* CInputStatusToolDlg::AddGroupList(QGridLayout* grid, int line, Row row, const QString& prefix) {
  auto* list = new QComboBox(this);
  list->setObjectName(QStringLiteral("cbx") + prefix);
  grid->addWidget(list, line, 17);
  connect(list, &QComboBox::currentIndexChanged, this, [this, row](int group) {
    // The model must know the group before Refresh, which asks it for the marker behind each
    // button.
    Tools().Inputs().SetGroup(row, group);
    Refresh();
  });
  return list;
}

// Gives null for an index below 0 or past the row's buttons; a Row value outside the vector throws
// from at().
QPushButton* CInputStatusToolDlg::Button(Row row, int index) const {
  const auto& buttons = m_buttons.at(static_cast<std::size_t>(row));
  return index >= 0 && index < static_cast<int>(buttons.size()) ? buttons[static_cast<std::size_t>(index)] : nullptr;
}

void CInputStatusToolDlg::OnClick(Row row, int index) {
  if (Tools().Inputs().Click(row, index) == InputStatusToolModel::ClickResult::ForceFailed) ShowMessage(kWriteFailed);
}

void CInputStatusToolDlg::ShowButtons(Row row) {
  const InputStatusToolModel& model = Tools().Inputs();
  const bool marker = row == Row::M || row == Row::N;
  const auto& buttons = m_buttons[static_cast<std::size_t>(row)];
  for (int k = 0; k < static_cast<int>(buttons.size()); ++k) {
    QPushButton* button = buttons[static_cast<std::size_t>(k)];
    // The same sixteen marker buttons serve each group, so the operand number comes from the
    // model; in the other rows the button index is the operand index.
    const int marker0 = marker ? model.MarkerOfButton(row, k) : 0;
    // M00 and N00 do not exist: the first group hides its "0" button.
    if (marker) button->setVisible(marker0 != 0);
    ShowState(button, model.OperandState(row, marker ? marker0 : k));
  }
}

void CInputStatusToolDlg::Refresh() {
  const CProgramBase* program = Tools().Program();
  const int code = program != nullptr ? program->m_nModelCode : 0x10;
  const int groups = program != nullptr ? InputStatusToolModel::GroupCount(*program) : InputStatusToolModel::kGroups;
  // The buttons follow the group the list shows, also when the list shrinks.
  Tools().Inputs().FitGroups(groups);
  for (QComboBox* list : {m_cbxM, m_cbxN}) {
    if (list->count() == groups) continue;
    // Only the groups of the generation's markers are offered.
    const QSignalBlocker blocker(list);
    const QString prefix = list == m_cbxN ? QStringLiteral("N") : QStringLiteral("M");
    // clear() and the first addItem() change the current index. Unblocked, that would write -1 and
    // then 0 into the model as the chosen group, and setCurrentIndex below would no longer find
    // the user's choice.
    list->clear();
    for (int g = 0; g < groups; ++g) list->addItem(prefix + QString::number(g) + 'x');
    list->setCurrentIndex(Tools().Inputs().Group(list == m_cbxN ? Row::N : Row::M));
  }
  for (Row row : {Row::I, Row::X, Row::Z, Row::M, Row::N}) ShowButtons(row);
  for (int i = 0; i < 12; ++i) Button(Row::I, i)->setEnabled(InputStatusToolModel::InputEnabled(code, i));
  // Lamp 8 is the first Y output and lamp 19 reads anY[11]. With no program the lamps are off.
  for (int k = 0; k < static_cast<int>(m_lamps.size()); ++k) {
    const int state = program == nullptr ? 0
                      : k < 8      ? program->m_elemStates.anQ[static_cast<std::size_t>(k)]
                                   : program->m_elemStates.anY[static_cast<std::size_t>(k - 8)];
    ShowState(m_lamps[static_cast<std::size_t>(k)], state);
  }
}

}  // namespace qm::gui

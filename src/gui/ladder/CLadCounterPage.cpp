/*
 * Builds the counter page and keeps it in step with CounterPageModel. The constructor creates the
 * widgets and wires user actions to the model; choices are followed by Refresh, which shows the
 * model's state again, while a typed input number is written straight back into its field. Compare
 * mode decides which half of the page is visible: the second preset, the interval and their live
 * values appear only there. Refresh and SetEditable need both builders to have run, because they
 * use the widgets without null checks.
 */
#include "CLadCounterPage.h"

#include "CLadModePicture.h"
#include <gui/ui/CLadPresetRow.h>
#include <gui/ui/PageControls.h>

#include <core/ladder/CounterPageModel.h>
#include <gui/ui/CDecimalMaskEdit.h>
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

using Input = CounterPageModel::Input;

// Makes a field for values that only the program changes. It is disabled here, and SetEditable
// leaves it so.
QLineEdit* LiveField(const char* name, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setEnabled(false);
  return edit;
}

}  // namespace

// BuildValues must come before the connect, as it sets m_cbxMode.
CLadCounterPage::CLadCounterPage(CounterPageModel& model, QWidget* parent)
    : CLadInstructionPage(model, parent), m_counter(model) {
  BuildValues();
  BuildInputs();
  // The base Refresh may move the focus to the number list (m_bNumberKeepsFocus), so it is brought
  // back to the mode list afterwards.
  connect(m_cbxMode, &QComboBox::activated, this, [this](int mode) {
    m_counter.ChooseMode(mode);
    Refresh();
    m_cbxMode->setFocus();
  });
}

CLadCounterPage::~CLadCounterPage() = default;

// Creates the mode group and the value group. The value fields are made before the preset rows,
// because each CLadPresetRow is given the edit field it works on.
void CLadCounterPage::BuildValues() {
  const ModeRow function = MakeModeRow();
  m_cbxMode = function.mode;
  m_lblModeRange = function.range;
  m_lblModeText = function.text;
  m_picture = new CLadModePicture(ModePictureKind::Counter, function.group);
  function.grid->addWidget(m_picture, 1, 0, 1, 4);
  Body()->addWidget(function.group);

  auto* values = new QGroupBox(this);
  auto* grid = new QGridLayout(values);
  m_lblInterval = new QLabel(LanguageText("Interval:", "间隔时间:"), values);
  m_edtInterval = new CDecimalMaskEdit(QStringLiteral("##.##"), values);
  m_edtInterval->setObjectName(QStringLiteral("edtInterval"));
  m_lblSec = new QLabel(QStringLiteral("Sec"), values);
  m_edtCurrent = LiveField("edtCurrent", values);
  m_edtCurrent2 = LiveField("edtCurrent2", values);
  m_edtPreset = new CMaskEdit(QStringLiteral("######"), values);
  m_edtPreset->setObjectName(QStringLiteral("edtPreset"));
  m_edtPreset2 = new CMaskEdit(QStringLiteral("######"), values);
  m_edtPreset2->setObjectName(QStringLiteral("edtPreset2"));
  m_lblOff = new QLabel(QStringLiteral("Off"), values);
  // Slots: interval 1, preset 2, second preset 3.
  m_rows[CounterPageModel::kPreset] = new CLadPresetRow(m_counter, CounterPageModel::kPreset, 2, m_edtPreset, values);
  // The array index is the model's row id, while the third argument is the slot, and the two
  // differ: the interval is in slot 1 although its row comes last in m_rows.
  m_rows[CounterPageModel::kPreset2] =
      new CLadPresetRow(m_counter, CounterPageModel::kPreset2, 3, m_edtPreset2, values);
  m_rows[CounterPageModel::kInterval] =
      new CLadPresetRow(m_counter, CounterPageModel::kInterval, 1, m_edtInterval, values);
  // A new operand type can change more than its own row, so the whole page is shown again.
  for (CLadPresetRow* row : m_rows) row->m_onChoice = [this] { Refresh(); };
  grid->addWidget(m_lblInterval, 0, 0);
  grid->addWidget(m_rows[CounterPageModel::kInterval]->m_cbxType, 0, 1);
  grid->addWidget(m_rows[CounterPageModel::kInterval]->m_edtSource, 0, 2);
  grid->addWidget(m_edtInterval, 0, 3);
  grid->addWidget(m_lblSec, 0, 4);
  grid->addWidget(new QLabel(LanguageText("Current:", "当前值:"), values), 1, 0);
  grid->addWidget(m_edtCurrent, 1, 1, 1, 2);
  grid->addWidget(m_edtCurrent2, 1, 3);
  grid->addWidget(new QLabel(LanguageText("Preset:", "预设值:"), values), 2, 0);
  grid->addWidget(m_edtPreset, 2, 1, 1, 2);
  grid->addWidget(m_edtPreset2, 2, 3);
  grid->addWidget(m_lblOff, 2, 4);
  grid->addWidget(new QLabel(LanguageText("Preset type:", "预设类型:"), values), 3, 0);
  grid->addWidget(m_rows[CounterPageModel::kPreset]->m_cbxType, 3, 1);
  grid->addWidget(m_rows[CounterPageModel::kPreset]->m_edtSource, 3, 2);
  grid->addWidget(m_rows[CounterPageModel::kPreset2]->m_cbxType, 4, 3);
  grid->addWidget(m_rows[CounterPageModel::kPreset2]->m_edtSource, 4, 4);
  Body()->addWidget(values);
}

// Creates the direction and reset groups. The direction group gets no title here, because its
// caption comes from the model at each Refresh.
void CLadCounterPage::BuildInputs() {
  auto* frame = new QWidget(this);
  auto* row = new QHBoxLayout(frame);
  row->setContentsMargins(0, 0, 0, 0);
  m_grpDirection = new QGroupBox(frame);
  auto* reset = new QGroupBox(LanguageText("Reset input", "复位输入"), frame);
  // Takes the pointers by reference, so it fills the page's own members. The name also forms the
  // object names: "Reset" gives cbxReset and edtReset.
  const auto inputGroup = [](QGroupBox* group, QComboBox*& letters, QLineEdit*& number, const char* name) {
    auto* line = new QHBoxLayout(group);
    letters = new QComboBox(group);
    letters->setObjectName(QStringLiteral("cbx%1").arg(QLatin1String(name)));
    number = new QLineEdit(group);
    number->setObjectName(QStringLiteral("edt%1").arg(QLatin1String(name)));
    line->addWidget(new QLabel(LanguageText("Coil", "线圈"), group));
    line->addWidget(letters);
    line->addWidget(number);
  };
  inputGroup(m_grpDirection, m_cbxDirection, m_edtDirection, "Direction");
  inputGroup(reset, m_cbxReset, m_edtReset, "Reset");
  row->addWidget(m_grpDirection);
  row->addWidget(reset);
  Body()->addWidget(frame);
  for (const std::string& entry : m_counter.InputEntries()) {
    m_cbxDirection->addItem(QString::fromStdString(entry));
    m_cbxReset->addItem(QString::fromStdString(entry));
  }
  // Connected after the lists are filled, with the input's identity fixed for each pair of
  // widgets.
  ConnectInput(m_cbxDirection, m_edtDirection, static_cast<int>(Input::Direction));
  ConnectInput(m_cbxReset, m_edtReset, static_cast<int>(Input::Reset));
}

// The input travels as an int because the header only forward-declares CounterPageModel, so its
// nested Input type cannot be named there. The cast back happens once, and the lambdas capture the
// result.
void CLadCounterPage::ConnectInput(QComboBox* letters, QLineEdit* number, int input) {
  const auto which = static_cast<Input>(input);
  connect(letters, &QComboBox::activated, this, [this, which](int entry) {
    m_counter.ChooseInputLetter(which, entry);
    Refresh();
  });
  // textEdited reports typing only, not text set by code, so writing the model's answer back does
  // not start another round.
  connect(number, &QLineEdit::textEdited, this, [this, number, which](const QString& text) {
    // The model still holds the number from before this keystroke, which makes InputNumberText the
    // previous text. The answer carries both the text and the caret, so the cursor lands where the
    // model wants it.
    const auto edit = m_counter.EditInputNumber(which, m_counter.InputNumberText(which), text.toStdString(),
                                                number->cursorPosition());
    SetEditText(*number, QString::fromStdString(edit.text), edit.caret);
  });
}

// Shows one input from the model; the quiet selection and the set text are display only and choose
// nothing.
void CLadCounterPage::RefreshInput(QComboBox& letters, QLineEdit& number, int input) {
  const auto which = static_cast<Input>(input);
  SelectQuietly(letters, m_counter.InputSelection(which));
  SetEditText(number, QString::fromStdString(m_counter.InputNumberText(which)));
}

void CLadCounterPage::Refresh() {
  CLadInstructionPage::Refresh();
  // The last number is one less than the count, as modes start at 0: nine entries give 0 to 8.
  ShowNumberChoices(*m_cbxMode, 0, m_counter.ModeEntries() - 1, m_counter.ModeSelection());
  m_lblModeRange->setText(Utf8Text(m_counter.ModeRangeText()));
  m_lblModeText->setText(TableText(CounterPageModel::ModeTextId(m_counter.ModeSelection())));
  m_picture->SetMode(m_counter.PictureMode());
  const bool compare = m_counter.Mode() == CounterPageModel::kCompareMode;
  // These widgets belong to compare mode alone. The preset rows hide their own type list and
  // source field through SetVisible below.
  for (QWidget* w : std::initializer_list<QWidget*>{m_lblInterval, m_edtInterval, m_lblSec, m_edtCurrent2,
                                                    m_edtPreset2, m_lblOff}) {
    w->setVisible(compare);
  }
  m_rows[CounterPageModel::kPreset2]->SetVisible(compare);
  m_rows[CounterPageModel::kInterval]->SetVisible(compare);
  // Outside compare mode only the first preset's row is refreshed, since the other two are hidden.
  for (CLadPresetRow* row : m_rows) {
    if (compare || row == m_rows[CounterPageModel::kPreset]) row->Refresh();
  }
  m_grpDirection->setTitle(TableText(m_counter.DirectionCaptionId()));
  RefreshInput(*m_cbxDirection, *m_edtDirection, static_cast<int>(Input::Direction));
  RefreshInput(*m_cbxReset, *m_edtReset, static_cast<int>(Input::Reset));
  m_edtCurrent->setText(QString::fromStdString(m_counter.LiveCountText()));
  m_edtCurrent2->setText(QString::fromStdString(m_counter.LiveSecondText()));
  // While the program runs the interval field shows the time in use.
  if (m_counter.IsReadOnly() && compare) {
    // Must follow the row refresh above, which works on the same field and would otherwise replace
    // the live time.
    SetEditText(*m_edtInterval, QString::fromStdString(m_counter.LiveIntervalText()));
  }
  // The base Refresh has already called SetEditable, but before the rows and inputs were brought
  // up to date; this call sets the final state.
  SetEditable(!m_counter.IsReadOnly());
}

// Each editable flag is the page's lock combined with the model's own rule for that field, so a
// running program locks everything here regardless of mode.
void CLadCounterPage::SetEditable(bool editable) {
  CLadInstructionPage::SetEditable(editable);
  m_cbxMode->setEnabled(editable);
  m_rows[CounterPageModel::kPreset]->SetEditable(editable && m_counter.UsesPreset());
  // The second preset and the interval need no mode test, because they are hidden outside compare
  // mode.
  m_rows[CounterPageModel::kPreset2]->SetEditable(editable);
  m_rows[CounterPageModel::kInterval]->SetEditable(editable);
  m_cbxDirection->setEnabled(editable && m_counter.InputLetterEditable(Input::Direction));
  m_edtDirection->setEnabled(editable && m_counter.InputNumberEditable(Input::Direction));
  m_cbxReset->setEnabled(editable && m_counter.InputLetterEditable(Input::Reset));
  m_edtReset->setEnabled(editable && m_counter.InputNumberEditable(Input::Reset));
}

}  // namespace qm::gui

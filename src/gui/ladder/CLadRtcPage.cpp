/*
 * Builds the clock element's page and fills it from RtcPageModel. One set of editors, indexed by
 * Field, serves all modes; RefreshVisibility picks the ones the mode needs, and sun mode swaps the
 * value rows for a form with place and offset. Choosing a mode or weekday runs a full Refresh,
 * whereas typed text and radio buttons are only stored in the model. The hour, minute and second
 * fields are stored once more when they lose the focus and then show the model's text.
 */
#include "CLadRtcPage.h"

#include "CLadModePicture.h"
#include <gui/ui/PageControls.h>

#include <core/device/CDeviceProtocol.h>
#include <core/platform/SystemClock.h>
#include <gui/ui/CMaskEdit.h>
#include <gui/ui/UiText.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace qm::gui {

namespace {

using Choice = RtcPageModel::Choice;

/// The fields whose text is stored again when they lose the focus.
bool StoresOnLeave(RtcPageModel::Field field) noexcept {
  using F = RtcPageModel::Field;
  // The year, longitude, latitude and offset fields are not listed, so their text reaches the
  // model only while it is typed.
  return field == F::HourOn || field == F::MinuteOn || field == F::HourOff || field == F::MinuteOff ||
         field == F::Second;
}

}  // namespace

// The two build steps come before the weekday connections because they create those lists. Between
// them they must make an editor for each field below kFields, since Refresh and RefreshVisibility
// walk that range without null checks. The clock function is kept as a member and called at each
// Refresh.
CLadRtcPage::CLadRtcPage(RtcPageModel& model, QWidget* parent)
    : CLadInstructionPage(model, parent), m_localNow([] { return SystemClock().LocalNow(); }), m_rtc(model) {
  auto* modes = new QHBoxLayout;
  m_cbxMode = new QComboBox(this);
  m_cbxMode->setObjectName(QStringLiteral("cbxMode"));
  m_lblModeHint = new QLabel(this);
  m_lblModeText = new QLabel(this);
  modes->addWidget(m_cbxMode);
  modes->addWidget(m_lblModeHint);
  modes->addWidget(m_lblModeText, 1);
  Body()->addLayout(modes);
  m_picture = new CLadModePicture(ModePictureKind::Clock, this);
  Body()->addWidget(m_picture);
  BuildValueRows();
  BuildSunPlace();

  connect(m_cbxMode, &QComboBox::activated, this, [this](int mode) {
    m_rtc.ChooseMode(mode);
    Refresh();
    m_cbxMode->setFocus();
  });
  for (int list = 0; list < 2; ++list) {
    // List 0 stands beside the YearOn field and list 1 beside YearOff; the same number tells the
    // model which end was changed.
    QComboBox* weekday = m_cbxWeekday[static_cast<std::size_t>(list)];
    connect(weekday, &QComboBox::activated, this, [this, list, weekday](int entry) {
      m_rtc.ChooseWeekday(list, entry);
      Refresh();
      weekday->setFocus();
    });
  }
}

CLadRtcPage::~CLadRtcPage() = default;

// Creates the editor of a field and files it under the field's number, which is how FieldEdit and
// the loops over kFields find it. Call it once per field, as a second call would replace the entry
// and leave the first editor out of every Refresh.
CMaskEdit* CLadRtcPage::MakeField(Field field, const char* mask) {
  auto* edit = new CMaskEdit(QString::fromLatin1(mask), this);
  edit->setObjectName(QStringLiteral("edtField%1").arg(static_cast<int>(field)));
  m_edtField[static_cast<std::size_t>(field)] = edit;
  connect(edit, &QLineEdit::textEdited, this, [this, field] { OnFieldEdited(field); });
  // Only these fields need the focus-out handling in eventFilter; the others never reach it.
  if (StoresOnLeave(field)) edit->installEventFilter(this);
  return edit;
}

void CLadRtcPage::BuildValueRows() {
  auto* grid = new QGridLayout;
  m_lblCurrent = new QLabel(LanguageText("Current:", "当前值:"), this);
  m_edtCurrent = new QLineEdit(this);
  m_edtCurrent->setObjectName(QStringLiteral("edtCurrent"));
  m_edtCurrent->setEnabled(false);
  grid->addWidget(m_lblCurrent, 0, 0);
  grid->addWidget(m_edtCurrent, 0, 1, 1, 3);

  m_lblRow = new QLabel(this);
  grid->addWidget(m_lblRow, 1, 0, 1, 4);
  auto* days = new QHBoxLayout;
  // The position is the weekday number exchanged with the model, with Sunday as 0 and Saturday as
  // 6. Both arrays must keep the same order and length, because the loop takes its bound from the
  // English one.
  const char* const english[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  const char* const chinese[] = {"日", "一", "二", "三", "四", "五", "六"};
  m_lblArrow = new QLabel(QStringLiteral("-->"), this);
  for (std::size_t list = 0; list < m_cbxWeekday.size(); ++list) {
    m_cbxWeekday[list] = new QComboBox(this);
    m_cbxWeekday[list]->setObjectName(QStringLiteral("cbxWeekday%1").arg(list));
    for (std::size_t day = 0; day < std::size(english); ++day) {
      m_cbxWeekday[list]->addItem(LanguageText(english[day], chinese[day]));
    }
    // The first pass adds YearOn, its weekday and the arrow, the second YearOff and its weekday,
    // so the row reads from start to end.
    days->addWidget(MakeField(list == 0 ? Field::YearOn : Field::YearOff, "##"));
    days->addWidget(m_cbxWeekday[list]);
    if (list == 0) days->addWidget(m_lblArrow);
  }
  grid->addLayout(days, 2, 0, 1, 4);

  m_lblPreset = new QLabel(LanguageText("Preset:", "预设值:"), this);
  auto* times = new QHBoxLayout;
  // Separator 0 belongs to the on time, 1 to the off time and 2 stands before the seconds;
  // RefreshVisibility relies on this numbering.
  for (QLabel*& separator : m_lblSeparator) separator = new QLabel(QStringLiteral(":"), this);
  times->addWidget(MakeField(Field::HourOn, "##"));
  times->addWidget(m_lblSeparator[0]);
  times->addWidget(MakeField(Field::MinuteOn, "##"));
  times->addWidget(m_lblSeparator[2]);
  times->addWidget(MakeField(Field::Second, "##"));
  times->addSpacing(12);
  times->addWidget(MakeField(Field::HourOff, "##"));
  times->addWidget(m_lblSeparator[1]);
  times->addWidget(MakeField(Field::MinuteOff, "##"));
  m_lblUnitHint = new QLabel(this);
  times->addWidget(m_lblUnitHint);
  grid->addWidget(m_lblPreset, 3, 0);
  grid->addLayout(times, 3, 1, 1, 3);
  Body()->addLayout(grid);
}

void CLadRtcPage::BuildSunPlace() {
  m_sun = new QWidget(this);
  auto* form = new QFormLayout(m_sun);
  form->setContentsMargins(0, 0, 0, 0);
  // Makes a row of two exclusive radio buttons for one choice and connects it to the model.
  const auto pair = [this](Choice choice, const QString& first, const QString& second) {
    auto* row = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    // The button ids are the values stored in the model, counted in text order: E is 0 and W is 1,
    // S is 0 and N is 1, the dash is 0 and + is 1.
    int id = 0;
    for (const QString& text : {first, second}) {
      auto* radio = new QRadioButton(text, m_sun);
      radio->setObjectName(QStringLiteral("rbtnChoice%1_%2").arg(static_cast<int>(choice)).arg(id));
      group->addButton(radio, id++);
      row->addWidget(radio);
    }
    // idClicked comes from clicks and not from setChecked, so Refresh can set the buttons without
    // storing anything.
    connect(group, &QButtonGroup::idClicked, this, [this, choice](int value) { m_rtc.SetChoice(choice, value); });
    m_grpChoice[static_cast<std::size_t>(choice)] = group;
    return row;
  };
  // The range is only a label beside the editor; typed text goes to the model through
  // OnFieldEdited like that of any other field.
  const auto ranged = [this](Field field, const char* mask, const char* range) {
    auto* row = new QHBoxLayout;
    // MakeField gives the editor the page as parent, but adding this row to the form moves it into
    // m_sun, so it disappears together with that widget.
    row->addWidget(MakeField(field, mask));
    row->addWidget(new QLabel(QString::fromLatin1(range), m_sun));
    return row;
  };
  form->addRow(QStringLiteral("E/W:"), pair(Choice::EastWest, QStringLiteral("E"), QStringLiteral("W")));
  form->addRow(LanguageText("Longitude:", "经度:"), ranged(Field::Longitude, "###", "(0~180)"));
  form->addRow(QStringLiteral("S/N:"), pair(Choice::SouthNorth, QStringLiteral("S"), QStringLiteral("N")));
  form->addRow(LanguageText("Latitude:", "纬度:"), ranged(Field::Latitude, "##", "(0~90)"));
  form->addRow(LanguageText("Offset direction:", "偏移方向:"),
               pair(Choice::OffsetDirection, QString::fromUtf8("——"), QStringLiteral("+")));
  form->addRow(LanguageText("Offset (min):", "偏移时间(分):"), ranged(Field::Offset, "##", "(0~59)"));
  Body()->addWidget(m_sun);
}

void CLadRtcPage::OnFieldEdited(Field field) {
  // Stores each keystroke without a Refresh, so a half-typed number and the caret are left alone.
  m_rtc.EditField(field, FieldEdit(field)->text().toStdString());
}

// Runs for the editors that had the filter installed in MakeField. On focus loss the shown text is
// stored first, then LeaveField lets the model finish the value, and the result is written back to
// the editor; the order matters, as LeaveField has to work on the latest text.
bool CLadRtcPage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    for (int f = 0; f < kFields; ++f) {
      const auto field = static_cast<Field>(f);
      if (watched != FieldEdit(field)) continue;
      m_rtc.EditField(field, FieldEdit(field)->text().toStdString());
      m_rtc.LeaveField(field);
      SetEditText(*FieldEdit(field), QString::fromStdString(m_rtc.FieldText(field)));
    }
  }
  // The event is passed on even after it was handled, because the editor needs its own focus-out
  // processing.
  return CLadInstructionPage::eventFilter(watched, event);
}

void CLadRtcPage::RefreshVisibility() {
  const int mode = m_rtc.Mode();
  const bool sun = mode == RtcPageModel::kSunMode;
  m_sun->setVisible(sun);
  // These widgets belong to the value rows, which sun mode replaces with its own form.
  for (QWidget* w : std::initializer_list<QWidget*>{m_lblCurrent, m_edtCurrent, m_lblRow, m_lblPreset, m_lblUnitHint}) {
    w->setVisible(!sun);
  }
  for (int f = 0; f < kFields; ++f) FieldEdit(static_cast<Field>(f))->setVisible(m_rtc.Shows(static_cast<Field>(f)));
  for (std::size_t list = 0; list < m_cbxWeekday.size(); ++list) {
    m_cbxWeekday[list]->setVisible(m_rtc.ShowsWeekday(static_cast<int>(list)));
  }
  m_lblArrow->setVisible(!sun && mode != RtcPageModel::kCompensationMode);
  // Date mode reuses the hour and minute fields, so 12 and 25 read as 12.25 there and as 12:25 in
  // the other modes. The separator before the seconds keeps its colon.
  const QString separator = mode == RtcPageModel::kDateMode ? QStringLiteral(".") : QStringLiteral(":");
  m_lblSeparator[0]->setText(separator);
  m_lblSeparator[1]->setText(separator);
  m_lblSeparator[0]->setVisible(m_rtc.Shows(Field::HourOn));
  m_lblSeparator[1]->setVisible(m_rtc.Shows(Field::HourOff));
  m_lblSeparator[2]->setVisible(m_rtc.Shows(Field::Second));
}

void CLadRtcPage::Refresh() {
  CLadInstructionPage::Refresh();
  const int mode = m_rtc.Mode();
  // The list runs from 0 to one less than the number of entries: six entries give 0 to 5 and the
  // hint (0-5). The selection and Mode() are asked for separately; the list and the picture use
  // the former, the texts and visibility the latter.
  ShowNumberChoices(*m_cbxMode, 0, m_rtc.ModeEntries() - 1, m_rtc.ModeSelection());
  m_lblModeHint->setText(QStringLiteral("(0-%1)").arg(m_rtc.ModeEntries() - 1));
  m_lblModeText->setText(TableText(RtcPageModel::ModeTextId(mode)));
  m_picture->SetMode(m_rtc.ModeSelection());
  // An id of 0 means that the mode has no such text, and the label is then left as it is. The unit
  // hint below follows the same rule.
  if (const int label = RtcPageModel::RowLabelId(mode)) m_lblRow->setText(TableText(label));
  if (const int hint = RtcPageModel::UnitHintId(mode)) m_lblUnitHint->setText(TableText(hint));
  m_edtCurrent->setText(QString::fromStdString(m_rtc.CurrentValueText(g_ModuleClock, m_localNow())));
  for (std::size_t list = 0; list < m_cbxWeekday.size(); ++list) {
    SelectQuietly(*m_cbxWeekday[list], m_rtc.WeekdaySelection(static_cast<int>(list)));
  }
  for (int f = 0; f < kFields; ++f) {
    const auto field = static_cast<Field>(f);
    SetEditText(*FieldEdit(field), QString::fromStdString(m_rtc.FieldText(field)));
  }
  for (std::size_t c = 0; c < m_grpChoice.size(); ++c) {
    const QSignalBlocker block(m_grpChoice[c]);
    // Any value other than 0 selects the second button. Checking it unchecks its partner, as the
    // group is exclusive.
    m_grpChoice[c]->button(m_rtc.ChoiceValue(static_cast<Choice>(c)) != 0 ? 1 : 0)->setChecked(true);
  }
  RefreshVisibility();
  SetEditable(!m_rtc.IsReadOnly());
}

void CLadRtcPage::SetEditable(bool editable) {
  CLadInstructionPage::SetEditable(editable);
  // The coil mode only shows its weekdays and times.
  const bool values = editable && m_rtc.Mode() != 0;
  // Follows editable alone: if it were locked with the values, the page could not be switched out
  // of mode 0 again.
  m_cbxMode->setEnabled(editable);
  for (QComboBox* weekday : m_cbxWeekday) weekday->setEnabled(values);
  for (CMaskEdit* edit : m_edtField) edit->setEnabled(values);
  for (QButtonGroup* group : m_grpChoice) {
    // A QButtonGroup is not a widget and cannot be disabled itself, so its buttons are set one by
    // one.
    for (QAbstractButton* radio : group->buttons()) radio->setEnabled(editable);
  }
}

void CLadRtcPage::FocusAfterRefusal() {
  const Field field = m_rtc.FailedField();
  // None has no editor, so it must be ruled out before FieldEdit is asked for one.
  if (field == Field::None) return;
  CMaskEdit* edit = FieldEdit(field);
  edit->setFocus();
  // With the refused text selected, the next key typed replaces it.
  edit->selectAll();
}

}  // namespace qm::gui

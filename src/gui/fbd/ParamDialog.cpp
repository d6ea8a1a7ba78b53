/*
 * Turns a BlockDialogModel into a form in which each field's kind picks a label, combo box, radio
 * group or line edit. Input goes from the widget into the field's value and through FollowModel to
 * the model, which decides whether the form is shown again. Show runs the other way, with
 * m_bShowing set so that its own changes are not taken for input. m_widgets and m_previous run
 * parallel to the model's Fields(), so the number and order of fields must not change while the
 * dialog lives. OK closes it only if the model has no refusal.
 */
#include "ParamDialog.h"

#include <core/fbd/BlockDialogModel.h>
#include <core/platform/StringTable.h>
#include <core/platform/TextCodec.h>
#include <gui/ui/CDecimalMaskEdit.h>
#include <gui/ui/CMessageBoxDlg.h>
#include <gui/ui/PageControls.h>
#include <gui/ui/UiText.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace qm::gui {

namespace {
QString Text(int id) { return QString::fromStdString(LoadString(id)); }
/// Block texts keep the relay's bytes; texts of ours are UTF-8 already.
QString Shown(const BlockDialogField& field, const std::string& text) {
  return QString::fromStdString(field.uiText ? text : GbkToUtf8(text));
}
// The inverse of Shown. Both must go by the same flag, or a text would come back in the wrong
// encoding.
std::string Kept(const BlockDialogField& field, const QString& text) {
  return field.uiText ? text.toStdString() : Utf8ToGbk(text.toStdString());
}
constexpr int kParameters = 64465;
QString LabelOf(const BlockDialogField& field) {
  // A text set by the model wins over the string table id, and id 0 without a text gives an empty
  // label.
  if (!field.labelText.empty()) return QString::fromStdString(field.labelText);
  return field.label != 0 ? Text(field.label) : QString();
}
// Marks the container that WithUnit makes, so that FormRowOf can tell it from an ordinary parent.
constexpr char kUnitRow[] = "qmUnitRow";
/// The widget of the form row a control stands in: the control, or the row
/// that holds it and its unit.
QWidget* FormRowOf(QWidget* control) {
  QWidget* parent = control->parentWidget();
  return parent != nullptr && parent->property(kUnitRow).toBool() ? parent : control;
}
}  // namespace

// Returns what goes into the form: the control itself when there is no unit, otherwise a container
// with the control and its unit side by side. The control then moves into the container, so later
// form lookups have to go through FormRowOf.
QWidget* ParamDialog::WithUnit(QWidget* control, const std::string& unit, int index) {
  if (unit.empty()) return control;
  auto* row = new QWidget(this);
  row->setProperty(kUnitRow, true);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  control->setParent(row);
  layout->addWidget(control);
  auto* label = new QLabel(QString::fromStdString(unit), row);
  label->setObjectName(QStringLiteral("unit%1").arg(index));
  layout->addWidget(label);
  layout->addStretch();
  return row;
}

ParamDialog::ParamDialog(BlockDialogModel& model, QWidget* parent) : QDialog(parent), m_model(model) {
  setWindowTitle(Text(model.Caption()));
  m_layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(Text(kParameters), this);
  // The form must exist before the first AddField, which finds it through the group box.
  group->setLayout(new QFormLayout);
  m_layout->addWidget(group);
  // Fields are added in the model's order, which makes a field's index its index in m_widgets too.
  for (int i = 0; i < static_cast<int>(model.Fields().size()); ++i) AddField(i);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  LanguageButtons(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &ParamDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &ParamDialog::reject);
  m_layout->addWidget(buttons);
}

ParamDialog::~ParamDialog() = default;

QWidget* ParamDialog::FieldWidget(int index) const {
  // Null for an index out of range, and for a field with its own control until SetOwnControl has
  // named one.
  return index >= 0 && index < static_cast<int>(m_widgets.size()) ? m_widgets[static_cast<std::size_t>(index)]
                                                                  : nullptr;
}

// Each control goes to the very top, so of two added controls the later one stands above the
// earlier.
void ParamDialog::AddControl(QWidget* control) { m_layout->insertWidget(0, control); }

void ParamDialog::InsertRow(int formRow, const QString& label, QWidget* control) {
  // The group box is found as the first one below the dialog, so a derived dialog must not place
  // another where it would be found instead.
  static_cast<QFormLayout*>(findChild<QGroupBox*>()->layout())->insertRow(formRow, label, control);
}

void ParamDialog::SetOwnControl(int index, QWidget* control) {
  // The registered control can take the focus after a refusal; Show and ReadFields still pass over
  // the field.
  if (index >= 0 && index < static_cast<int>(m_widgets.size())) m_widgets[static_cast<std::size_t>(index)] = control;
}

void ParamDialog::AddField(int index) {
  const BlockDialogField& field = m_model.Fields()[static_cast<std::size_t>(index)];
  // Both lists get an entry even here, or the indexes of all later fields would shift.
  if (field.ownControl) {
    // The dialog's own control shows it and talks to the model itself.
    m_widgets.push_back(nullptr);
    m_previous.push_back(Shown(field, field.value));
    return;
  }
  auto* form = static_cast<QFormLayout*>(findChild<QGroupBox*>()->layout());
  QWidget* widget = nullptr;
  switch (field.kind) {
    case BlockDialogField::Kind::ReadOnly:
      widget = new QLabel(this);
      break;
    case BlockDialogField::Kind::Choice: {
      auto* combo = new QComboBox(this);
      // The handler keeps the index and looks the field up at each change, so it works with the
      // items the field has at that moment.
      connect(combo, &QComboBox::currentIndexChanged, this, [this, index](int item) {
        BlockDialogField& f = m_model.Fields()[static_cast<std::size_t>(index)];
        // Refilling the list in Show also raises this signal, with -1 after clear(); neither may
        // reach the model.
        if (m_bShowing || item < 0 || item >= static_cast<int>(f.items.size())) return;
        f.value = f.items[static_cast<std::size_t>(item)];
        FollowModel(index);
      });
      widget = combo;
      break;
    }
    case BlockDialogField::Kind::Radio: {
      widget = new QWidget(this);
      auto* row = new QHBoxLayout(widget);
      row->setContentsMargins(0, 0, 0, 0);
      auto* group = new QButtonGroup(widget);
      for (std::size_t i = 0; i < field.items.size(); ++i) {
        auto* option = new QRadioButton(Shown(field, field.items[i]), widget);
        option->setObjectName(QStringLiteral("field%1_%2").arg(index).arg(i));
        // The button id is the item's index, which the click handler and Show rely on.
        group->addButton(option, static_cast<int>(i));
        row->addWidget(option);
      }
      connect(group, &QButtonGroup::idClicked, this, [this, index](int item) {
        BlockDialogField& f = m_model.Fields()[static_cast<std::size_t>(index)];
        if (m_bShowing || item < 0 || item >= static_cast<int>(f.items.size())) return;
        f.value = f.items[static_cast<std::size_t>(item)];
        FollowModel(index);
      });
      break;
    }
    default: {
      // A digit mask is kept by the masked edit, a typed point moving to the
      // fraction as in the ladder editors; the model still rules each text.
      QLineEdit* edit =
          field.mask.empty() ? new QLineEdit(this) : new CDecimalMaskEdit(QString::fromStdString(field.mask), this);
      if (field.maxLength > 0) edit->setMaxLength(field.maxLength);
      connect(edit, &QLineEdit::textEdited, this, [this, index, edit](const QString& text) {
        // A new mask refits the old text while the field is shown: that is
        // no typing, and the model already holds the value to show.
        if (m_bShowing) return;
        BlockDialogField& f = m_model.Fields()[static_cast<std::size_t>(index)];
        if (!m_model.Accept(index, Kept(f, text))) {
          // The caret stays where the refused key found it.
          const QString& previous = m_previous[static_cast<std::size_t>(index)];
          // Example: with "123" and the caret after the 1, typing x gives "1x23" with the caret at
          // 2. The text grew by one, so the caret goes back to 2 - 1 = 1.
          const int caret = edit->cursorPosition() - static_cast<int>(text.size() - previous.size());
          SetEditText(*edit, previous, std::max(caret, 0));
          return;
        }
        // The accepted text is stored before the model reacts, because FollowModel may show the
        // field again with another value.
        m_previous[static_cast<std::size_t>(index)] = text;
        f.value = Kept(f, text);
        FollowModel(index);
      });
      widget = edit;
      break;
    }
  }
  widget->setObjectName(QStringLiteral("field%1").arg(index));
  // The row has to be in the form and both lists filled before Show, which looks up the row's
  // label and reads the lists by index.
  form->addRow(LabelOf(field), WithUnit(widget, field.unit, index));
  m_widgets.push_back(widget);
  m_previous.push_back(Shown(field, field.value));
  Show(index);
}

void ParamDialog::Show(int index) {
  const BlockDialogField& field = m_model.Fields()[static_cast<std::size_t>(index)];
  QWidget* widget = m_widgets[static_cast<std::size_t>(index)];
  if (field.ownControl || widget == nullptr) return;
  const QString value = Shown(field, field.value);
  // Stays set until the end of the function, so that no signal raised by the updates below is
  // written back to the field.
  m_bShowing = true;
  if (auto* label = qobject_cast<QLabel*>(widget)) label->setText(value);
  // A mask may follow another field (a time base's digits).
  if (auto* masked = qobject_cast<CDecimalMaskEdit*>(widget); masked != nullptr && !field.mask.empty() &&
                                                        masked->GetMask() != QString::fromStdString(field.mask)) {
    // The mask changes before the text is set, so the new value meets the mask that belongs to it.
    masked->SetMask(QString::fromStdString(field.mask));
  }
  // An equal text is left alone, since setting it again would move the caret to the end while the
  // user is typing.
  if (auto* edit = qobject_cast<QLineEdit*>(widget); edit != nullptr && edit->text() != value) {
    edit->setText(value);
    m_previous[static_cast<std::size_t>(index)] = value;
  }
  if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    QStringList items;
    for (const std::string& item : field.items) items << Shown(field, item);
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i) shown << combo->itemText(i);
    // The list is rebuilt only when its items differ, so an ordinary refresh just sets the
    // selection.
    if (shown != items) {
      combo->clear();
      combo->addItems(items);
    }
    // A stored value outside the list shows as the first item.
    combo->setCurrentIndex(std::max(0, field.Selected()));
  }
  if (auto* group = widget->findChild<QButtonGroup*>()) {
    if (QAbstractButton* option = group->button(std::max(0, field.Selected()))) option->setChecked(true);
  }
  // A field that follows the editable flag is open only if both flags are set; one that does not
  // follow it depends on its own flag alone.
  widget->setEnabled(field.enabled && (m_model.m_bEditable || !field.followsEditable));
  auto* form = static_cast<QFormLayout*>(findChild<QGroupBox*>()->layout());
  // Label and visibility belong to the form row, so a control with a unit is handled through its
  // container, and the unit is hidden along with it.
  QWidget* row = FormRowOf(widget);
  if (auto* label = qobject_cast<QLabel*>(form->labelForField(row))) label->setText(LabelOf(field));
  form->setRowVisible(row, field.visible);
  m_bShowing = false;
}

void ParamDialog::FollowModel(int index) {
  // The model returns true when the form has to be shown again. All fields are then refreshed,
  // since one value can change the items, mask or visibility of another.
  if (m_model.Changed(index)) ShowFields();
}

void ParamDialog::ShowFields() {
  for (int i = 0; i < static_cast<int>(m_widgets.size()); ++i) Show(i);
  // Derived dialogs update their own controls last, when the fields are current and m_bShowing is
  // off again.
  OnFieldsShown();
}

void ParamDialog::ReadFields() {
  for (std::size_t i = 0; i < m_widgets.size(); ++i) {
    BlockDialogField& field = m_model.Fields()[i];
    if (field.ownControl) continue;
    // Only line edits are read back; combo boxes and radio groups have already stored their choice
    // when it was made.
    if (auto* edit = qobject_cast<QLineEdit*>(m_widgets[i])) field.value = Kept(field, edit->text());
  }
}

void ParamDialog::accept() {
  // The model judges its field values, so the texts must be in them before it is asked for a
  // refusal.
  ReadFields();
  if (const auto refusal = m_model.Refusal()) {
    // A refusal may show another part of the model (a table row).
    ShowFields();
    CMessageBoxDlg::Show(QString::fromStdString(refusal->Format()), {}, this);
    // A refusal may name a field that has no widget; the dialog then stays open without moving the
    // focus.
    if (QWidget* focus = FieldWidget(refusal->field)) {
      focus->setFocus();
      if (auto* edit = qobject_cast<QLineEdit*>(focus)) edit->selectAll();
    }
    return;
  }
  QDialog::accept();
}

}  // namespace qm::gui

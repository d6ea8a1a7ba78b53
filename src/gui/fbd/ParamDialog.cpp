#include "ParamDialog.h"

#include <core/fbd/BlockDialogModel.h>
#include <core/platform/StringTable.h>
#include <core/platform/TextCodec.h>
#include <gui/ui/CMessageBoxDlg.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qm::gui {

namespace {
QString Text(int id) { return QString::fromStdString(LoadString(id)); }
/// Block texts keep the relay's bytes; the form shows and takes UTF-8.
QString Shown(const std::string& bytes) { return QString::fromStdString(GbkToUtf8(bytes)); }
std::string Kept(const QString& text) { return Utf8ToGbk(text.toStdString()); }
constexpr int kParameters = 64465;
}  // namespace

ParamDialog::ParamDialog(BlockDialogModel& model, QWidget* parent) : QDialog(parent), m_model(model) {
  setWindowTitle(Text(model.Caption()));
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(Text(kParameters), this);
  group->setLayout(new QFormLayout);
  layout->addWidget(group);
  for (int i = 0; i < static_cast<int>(model.Fields().size()); ++i) AddField(i);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &ParamDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &ParamDialog::reject);
  layout->addWidget(buttons);
}

ParamDialog::~ParamDialog() = default;

QWidget* ParamDialog::FieldWidget(int index) const {
  return index >= 0 && index < static_cast<int>(m_widgets.size()) ? m_widgets[static_cast<std::size_t>(index)]
                                                                  : nullptr;
}

void ParamDialog::AddField(int index) {
  const BlockDialogField& field = m_model.Fields()[static_cast<std::size_t>(index)];
  auto* form = static_cast<QFormLayout*>(findChild<QGroupBox*>()->layout());
  const QString value = Shown(field.value);
  QWidget* widget = nullptr;
  switch (field.kind) {
    case BlockDialogField::Kind::ReadOnly:
      widget = new QLabel(value, this);
      break;
    case BlockDialogField::Kind::Choice: {
      auto* combo = new QComboBox(this);
      for (const std::string& item : field.items) combo->addItem(Shown(item));
      // A stored value outside the list shows as the first item.
      combo->setCurrentIndex(std::max(0, combo->findText(value)));
      widget = combo;
      break;
    }
    default: {
      auto* edit = new QLineEdit(value, this);
      connect(edit, &QLineEdit::textEdited, this, [this, index, edit](const QString& text) {
        if (m_model.Accept(index, Kept(text))) {
          m_previous[static_cast<std::size_t>(index)] = text;
        } else {
          edit->setText(m_previous[static_cast<std::size_t>(index)]);
        }
      });
      widget = edit;
      break;
    }
  }
  widget->setObjectName(QStringLiteral("field%1").arg(index));
  widget->setEnabled(m_model.m_bEditable || !field.followsEditable);
  form->addRow(field.label != 0 ? Text(field.label) : QString(), widget);
  m_widgets.push_back(widget);
  m_previous.push_back(value);
}

void ParamDialog::ReadFields() {
  for (std::size_t i = 0; i < m_widgets.size(); ++i) {
    BlockDialogField& field = m_model.Fields()[i];
    if (auto* edit = qobject_cast<QLineEdit*>(m_widgets[i])) field.value = Kept(edit->text());
    if (auto* combo = qobject_cast<QComboBox*>(m_widgets[i])) field.value = Kept(combo->currentText());
  }
}

void ParamDialog::accept() {
  ReadFields();
  if (const auto refusal = m_model.Check()) {
    CMessageBoxDlg::Show(QString::fromStdString(refusal->Format()), {}, this);
    if (QWidget* focus = FieldWidget(refusal->field)) {
      focus->setFocus();
      if (auto* edit = qobject_cast<QLineEdit*>(focus)) edit->selectAll();
    }
    return;
  }
  QDialog::accept();
}

}  // namespace qm::gui

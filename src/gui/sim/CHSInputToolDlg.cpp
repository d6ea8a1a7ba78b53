/*
 * Edits two whole numbers and hands them to the high-speed input model together. Showing the
 * window has the model load from the program, the model's change listener copies its values into
 * the fields, and the button or Enter sends both texts back through OnSet. The model judges the
 * range; the window only points at the field that was refused.
 */
#include "CHSInputToolDlg.h"

#include <core/sim/LadSimTools.h>
#include <core/ui/EntryMessages.h>

#include <gui/ui/UiText.h>

#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace qm::gui {

namespace {
// Captions of the string table, in the edition's language.
constexpr int kHighSpeedInputToolText = 64320;
constexpr int kSetText = 64321;
}  // namespace

CHSInputToolDlg::CHSInputToolDlg(LadSimTools& tools, QWidget* parent)
    : CSimToolWindow(tools, QStringLiteral("HsInputTool"), TableText(kHighSpeedInputToolText), parent),
      m_edtHs1(new QLineEdit(this)),
      m_edtHs2(new QLineEdit(this)) {
  RemoveCloseBox();
  auto* form = new QFormLayout(this);
  for (QLineEdit* edit : {m_edtHs1, m_edtHs2}) {
    // The pattern lets digits through and also an emptied field, so Apply can receive an empty
    // text; the range is left to Apply.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
  }
  form->addRow(QStringLiteral("HS-I01:"), m_edtHs1);
  form->addRow(QStringLiteral("HS-I02:"), m_edtHs2);
  auto* set = new QPushButton(TableText(kSetText), this);
  set->setObjectName(QStringLiteral("btnSet"));
  form->addRow(set);
  connect(set, &QPushButton::clicked, this, &CHSInputToolDlg::OnSet);
  Tools().HsInput().SetChangedListener([this] { Refresh(); });
}

void CHSInputToolDlg::OnShowTool() { Tools().HsInput().LoadFromProgram(); }

void CHSInputToolDlg::Refresh() {
  const HsInputToolModel& model = Tools().HsInput();
  m_edtHs1->setText(QString::number(model.Value(0)));
  m_edtHs2->setText(QString::number(model.Value(1)));
}

void CHSInputToolDlg::OnSet() {
  const int failed = Tools().HsInput().Apply(m_edtHs1->text().toStdString(), m_edtHs2->text().toStdString());
  if (failed == HsInputToolModel::kApplied) return;
  // Apply returned the index of the refused field: 0 selects HS-I01, anything else HS-I02. Its
  // text is selected so that typing replaces it.
  QLineEdit* field = Field(failed);
  field->setFocus();
  field->selectAll();
  ShowMessage(QString::fromStdString(EntryMessages::IntegerRange(0, HsInputToolModel::kMaxValue)));
}

void CHSInputToolDlg::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) OnSet();
  CSimToolWindow::keyPressEvent(event);
}

}  // namespace qm::gui

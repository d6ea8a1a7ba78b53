/*
 * Ties a kind list and two rule-checked edits to one record. User input flows into the record
 * through the edits' rules and the list's handler, which then announce it with changed(). Render
 * goes the other way, from the record to the controls: at construction, after a kind is chosen and
 * when an edit ends.
 */
#include "SourceRowEdit.h"

#include "NumberFieldCheck.h"
#include "RuleFieldEdit.h"

#include <QComboBox>
#include <QGridLayout>

namespace qm::gui {

namespace {
constexpr int kSourceConstantDigits = 4;
}  // namespace

SourceRowEdit::SourceRowEdit(std::span<std::uint8_t> record, ConstantRule rule, ConstantText text, QWidget* parent)
    : QObject(parent), m_record(record), m_constantText(std::move(text)), m_kind(new QComboBox(parent)) {
  for (const char* item : NqOutputRecord::KindItems()) m_kind->addItem(QString::fromLatin1(item));
  // Nothing here stores the constant, so the owner's rule has to do it before it returns true;
  // changed() follows at once.
  m_constant = new RuleFieldEdit(
      [this, rule = std::move(rule)](std::string_view t) {
        if (!rule(t)) return false;
        emit changed();
        return true;
      },
      parent);
  m_operand = new RuleFieldEdit(
      [this](std::string_view t) {
        if (!m_record.SetOperandText(t)) return false;
        emit changed();
        return true;
      },
      parent);
  // activated reports the user's choice only, so the setCurrentIndex in Render does not come back
  // here.
  connect(m_kind, &QComboBox::activated, this, [this](int index) {
    if (!m_record.ChooseKind(index)) return;
    Render();
    emit changed();
    emit kindChanged();
  });
  for (RuleFieldEdit* edit : {m_constant, m_operand}) {
    connect(edit, &QLineEdit::editingFinished, this, [this] {
      // An emptied constant stays so until OK names its range.
      if (!m_constant->isHidden() && m_constant->text().isEmpty()) return;
      Render();
    });
  }
  Render();
}

bool SourceRowEdit::CheckConstant(int largest) const {
  // isHidden tells of this edit's own state, so a constant inside a window not yet shown is still
  // checked, which isVisible would miss.
  if (m_constant->isHidden()) return true;
  return CheckNumberField(*m_constant, IntegerField{kSourceConstantDigits, false, 0, largest});
}

void SourceRowEdit::AddTo(QGridLayout& grid, int row, int column) const {
  grid.addWidget(m_kind, row, column);
  // Both edits share one grid cell; Render keeps one of them hidden.
  grid.addWidget(m_constant, row, column + 1);
  grid.addWidget(m_operand, row, column + 1);
}

void SourceRowEdit::Render() {
  const bool constant = m_record.IsConstant();
  m_kind->setCurrentIndex(m_record.KindIndex());
  if (constant) {
    m_constant->SetAcceptedText(QString::fromStdString(m_constantText()));
  } else {
    m_operand->SetAcceptedText(QString::fromStdString(m_record.OperandText()));
  }
  m_constant->setVisible(constant);
  m_operand->setVisible(!constant);
}

}  // namespace qm::gui

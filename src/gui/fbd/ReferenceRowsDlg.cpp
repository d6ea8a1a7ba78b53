#include "ReferenceRowsDlg.h"

#include <core/fbd/ReferenceDialogModel.h>
#include <core/platform/StringTable.h>
#include <gui/ui/CLadPresetRow.h>
#include <gui/ui/CMaskEdit.h>
#include <gui/ui/COperandCombo.h>

#include <QHBoxLayout>
#include <QLineEdit>

namespace qm::gui {

ReferenceRowsDlg::ReferenceRowsDlg(ReferenceDialogModel& model, const char* className, QWidget* parent)
    : ParamDialog(model, parent) {
  setObjectName(QString::fromLatin1(className));
  for (int row = 0; row < model.RowCount(); ++row) {
    const ReferenceDialogModel::RowFields& fields = model.FieldsOfRow(row);
    auto* line = new QWidget(this);
    line->setObjectName(QStringLiteral("operand%1").arg(row));
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* value = new CMaskEdit(QStringLiteral("#####"), line);
    auto* widget = new CLadPresetRow(model, row, row + 1, value, line);
    layout->addWidget(widget->m_cbxType);
    layout->addWidget(widget->m_edtSource);
    layout->addWidget(value);
    // The rows follow the number list: form rows 1 and 2.
    InsertRow(1 + row, QString::fromStdString(LoadString(model.Fields()[static_cast<std::size_t>(fields.kind)].label)),
              line);
    SetOwnControl(fields.value, value);
    SetOwnControl(fields.reference, widget->m_edtSource);
    SetOwnControl(fields.kind, widget->m_cbxType);
    widget->m_onChoice = [widget] { widget->Refresh(); };
    widget->Refresh();
    m_rows.push_back(widget);
  }
}

ReferenceRowsDlg::~ReferenceRowsDlg() = default;

CLadPresetRow* ReferenceRowsDlg::Row(int row) const {
  return row >= 0 && row < static_cast<int>(m_rows.size()) ? m_rows[static_cast<std::size_t>(row)] : nullptr;
}

}  // namespace qm::gui

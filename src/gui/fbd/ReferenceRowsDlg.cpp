/*
 * Adds operand-reference rows to the parameter form. The constructor turns each RowSpec into a
 * line of widgets, places it in the form and registers its three controls under the model's field
 * indexes. After that the rows only follow: each time the fields are shown again, OnFieldsShown
 * updates the value mask of each row and refreshes its widget. m_rows and m_valueFields run in
 * parallel, one entry per row, and must grow together.
 */
#include "ReferenceRowsDlg.h"

#include <core/fbd/BlockDialogModel.h>
#include <core/fbd/ReferenceDialogModel.h>
#include <core/platform/StringTable.h>
#include <gui/ui/CLadPresetRow.h>
#include <gui/ui/CMaskEdit.h>
#include <gui/ui/COperandCombo.h>

#include <QHBoxLayout>
#include <QLineEdit>

#include <string>

namespace qm::gui {

namespace {

// Declared here because the constructor below needs it in its initializer list; the definition is
// at the end of the file.
std::vector<ReferenceRowsDlg::RowSpec> SpecsOf(const ReferenceDialogModel& model);

}  // namespace

// The one model object is passed twice, as the form's field model and as the source of the rows.
ReferenceRowsDlg::ReferenceRowsDlg(ReferenceDialogModel& model, const char* className, QWidget* parent)
    // The rows follow the number list: form rows 1 and 2.
    : ReferenceRowsDlg(model, model, SpecsOf(model), 1, className, parent) {}

ReferenceRowsDlg::ReferenceRowsDlg(BlockDialogModel& model, PresetRowModel& rows, const std::vector<RowSpec>& specs,
                                   int firstFormRow, const char* className, QWidget* parent)
    : ParamDialog(model, parent) {
  setObjectName(QString::fromLatin1(className));
  for (int row = 0; row < static_cast<int>(specs.size()); ++row) {
    const RowSpec& fields = specs[static_cast<std::size_t>(row)];
    auto* line = new QWidget(this);
    line->setObjectName(QStringLiteral("operand%1").arg(row));
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* value = new CMaskEdit(QStringLiteral("#####"), line);
    auto* widget = new CLadPresetRow(rows, row, row + 1, value, line);
    layout->addWidget(widget->m_cbxType);
    layout->addWidget(widget->m_edtSource);
    layout->addWidget(WithUnit(value, model.Fields()[static_cast<std::size_t>(fields.value)].unit, fields.value));
    // The row has no label of its own: it takes the string of its kind field. With a firstFormRow
    // of 1, operands 0 and 1 land on form rows 1 and 2.
    InsertRow(firstFormRow + row,
              QString::fromStdString(LoadString(model.Fields()[static_cast<std::size_t>(fields.kind)].label)), line);
    SetOwnControl(fields.value, value);
    SetOwnControl(fields.reference, widget->m_edtSource);
    SetOwnControl(fields.kind, widget->m_cbxType);
    widget->m_onChoice = [widget] { widget->Refresh(); };
    m_rows.push_back(widget);
    m_valueFields.push_back(fields.value);
    // Must come after both push_back calls, since ApplyValueMask looks up the new row in m_rows
    // and in m_valueFields.
    ApplyValueMask(m_rows.size() - 1);
    widget->Refresh();
  }
}

ReferenceRowsDlg::~ReferenceRowsDlg() = default;

// Gives null for a negative row or one past the last, so callers may probe with any index.
CLadPresetRow* ReferenceRowsDlg::Row(int row) const {
  return row >= 0 && row < static_cast<int>(m_rows.size()) ? m_rows[static_cast<std::size_t>(row)] : nullptr;
}

void ReferenceRowsDlg::OnFieldsShown() {
  for (std::size_t row = 0; row < m_rows.size(); ++row) {
    ApplyValueMask(row);
    m_rows[row]->Refresh();
  }
}

void ReferenceRowsDlg::ApplyValueMask(std::size_t row) {
  const std::string& mask = FormModel().Fields()[static_cast<std::size_t>(m_valueFields[row])].mask;
  auto* edit = qobject_cast<CMaskEdit*>(m_rows[row]->m_edtValue);
  // An empty mask in the model keeps the mask the edit already has, at first the five places set
  // in the constructor. An unchanged mask is not set again, as this runs each time the fields are
  // shown.
  if (edit == nullptr || mask.empty() || edit->GetMask() == QString::fromStdString(mask)) return;
  edit->SetMask(QString::fromStdString(mask));
}

namespace {

std::vector<ReferenceRowsDlg::RowSpec> SpecsOf(const ReferenceDialogModel& model) {
  std::vector<ReferenceRowsDlg::RowSpec> specs;
  for (int row = 0; row < model.RowCount(); ++row) {
    const ReferenceDialogModel::RowFields& f = model.FieldsOfRow(row);
    specs.push_back({f.kind, f.reference, f.value});
  }
  return specs;
}

}  // namespace

}  // namespace qm::gui

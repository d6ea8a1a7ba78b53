#include "QtLadderElementEditor.h"

#include "CEditContactCoilDlg.h"
#include "CEditContactDlg.h"

#include <core/ladder/CoilEditorModel.h>
#include <core/ladder/ContactEditorModel.h>
#include <core/platform/StringTable.h>

namespace qm::gui {

namespace {

std::string Edition() { return LoadString(StringTable::kEditionWordId); }

}  // namespace

bool QtLadderElementEditor::EditContact(CLADProgram& program, ContactEditRequest& request) {
  CEditContactDlg dialog(program, Edition(), m_pParent);
  dialog.Open(request.m_Cell, request.m_bZSet, request.m_bShiftDown);
  if (dialog.exec() != QDialog::Accepted) return false;
  const ContactEditorModel& model = dialog.Model();
  request.m_Cell = model.m_Cell;
  request.m_bZSet = model.m_bZSet;
  request.m_strSymbol = model.m_strSymbol;
  return true;
}

bool QtLadderElementEditor::EditCoil(CLADProgram& program, CoilEditRequest& request) {
  CEditContactCoilDlg dialog(program, Edition(), m_pParent);
  dialog.Open(request);
  if (dialog.exec() != QDialog::Accepted) return false;
  const CoilEditorModel& model = dialog.Model();
  request.type = model.m_nType;
  request.prefix = model.m_nPrefix;
  request.number = model.m_nNumber;
  return true;
}

}  // namespace qm::gui

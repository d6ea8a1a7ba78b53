/*
 * Opens the modal dialogs with which the ladder view edits its elements. Each Edit method builds
 * its dialog on the stack from the caller's data, passes it to Run and copies the result back only
 * after OK, returning false on Cancel. Run is the one place where a dialog is executed, so a
 * runner set there replaces exec for all of them.
 */
#include "QtLadderElementEditor.h"

#include "CEditContactCoilDlg.h"
#include "CEditContactDlg.h"

#include <gui/device/CAqOutputSetDlg.h>
#include <gui/device/CDrRegisterSetDlg.h>
#include <gui/device/CNetworkAqSetDlg.h>
#include <gui/ui/CEditCommentDlg.h>
#include <gui/ui/CModbusDataDlg.h>
#include <gui/ui/CPrintTitleDlg.h>

#include <core/ladder/CoilEditorModel.h>
#include <core/ladder/ContactEditorModel.h>
#include <core/model/CLADProgram.h>
#include <core/platform/StringTable.h>

namespace qm::gui {

namespace {

std::string Edition() { return LoadString(StringTable::kEditionWordId); }

}  // namespace

bool QtLadderElementEditor::EditContact(CLADProgram& program, ContactEditRequest& request) {
  CEditContactDlg dialog(program, Edition(), m_pParent);
  dialog.Open(request.m_Cell, request.m_bZSet, request.m_bShiftDown);
  if (!Run(dialog)) return false;
  const ContactEditorModel& model = dialog.Model();
  request.m_Cell = model.m_Cell;
  request.m_bZSet = model.m_bZSet;
  request.m_strSymbol = model.m_strSymbol;
  return true;
}

bool QtLadderElementEditor::EditCoil(CLADProgram& program, CoilEditRequest& request) {
  CEditContactCoilDlg dialog(program, Edition(), m_pParent);
  dialog.m_dialogs = m_coilDialogs;
  // A Modbus handler supplied through SetCoilPageDialogs wins. The fallback is put into this
  // dialog's own set and not into m_coilDialogs, because it captures the local dialog by reference
  // and must not be kept longer than that.
  if (!dialog.m_dialogs.modbusData) {
    // The MU page's communication data: the same dialog as the FBD MU block's.
    const ModbusProgramKind kind{false, program.IsQM3Family(), program.IsStandardCapacity()};
    dialog.m_dialogs.modbusData = [this, &dialog, kind](int function, int address) -> std::optional<int> {
      CModbusDataDlg data(function, address, kind, &dialog);
      // An empty optional reports Cancel, so no address value has to be reserved for it.
      if (!Run(data)) return std::nullopt;
      return data.m_address;
    };
  }
  dialog.Open(request);
  if (!Run(dialog)) return false;
  const CoilEditorModel& model = dialog.Model();
  request.type = model.m_nType;
  request.prefix = model.m_nPrefix;
  request.number = model.m_nNumber;
  return true;
}

bool QtLadderElementEditor::EditComment(CommentRow& texts) {
  CEditCommentDlg dialog(m_pParent);
  dialog.m_model = CommentLinesModel(texts);
  if (!Run(dialog)) return false;
  texts = dialog.m_model.ToRow();
  return true;
}

// Store runs only after OK; on Cancel the short circuit leaves the title block as it was.
bool QtLadderElementEditor::EditPrintTitle(CLADProgram& program) {
  CPrintTitleDlg dialog(m_pParent);
  dialog.m_model.Load(program.m_titleBlock);
  // The dialog refuses a text too long for its field, so the store succeeds.
  return Run(dialog) && dialog.m_model.Store(program.m_titleBlock);
}

bool QtLadderElementEditor::EditNetworkOutputs(CLADProgram& /*program*/,
                                               std::array<std::uint8_t, kNetworkOutputBytes>& settings) {
  CNetworkAqSetDlg dialog(settings, m_pParent);
  if (!Run(dialog)) return false;
  settings = dialog.TableCopy();
  return true;
}

bool QtLadderElementEditor::EditDataRegisters(CLADProgram& program,
                                              std::array<std::uint8_t, kDrTableBytes>& table) {
  CDrRegisterSetDlg dialog(table, program.m_nDrSigned, m_pParent);
  if (!Run(dialog)) return false;
  table = dialog.Table();
  return true;
}

bool QtLadderElementEditor::EditAnalogOutputs(CLADProgram& /*program*/, AqOutputModel& model) {
  CAqOutputSetDlg dialog(model, m_pParent);
  if (!Run(dialog)) return false;
  model = dialog.Model();
  return true;
}

// The Modbus dialog opened from within the coil dialog comes through here too, so a custom runner
// must cope with nested calls.
bool QtLadderElementEditor::Run(QDialog& dialog) const {
  return m_runDialog ? m_runDialog(dialog) : dialog.exec() == QDialog::Accepted;
}

}  // namespace qm::gui

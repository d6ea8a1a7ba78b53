#ifndef QM_GUI_LADDER_QTLADDERELEMENTEDITOR_H
#define QM_GUI_LADDER_QTLADDERELEMENTEDITOR_H

#include "CEditContactCoilDlg.h"

#include <core/ladder/LadderElementEditor.h>

#include <functional>

class QDialog;
class QWidget;

namespace qm::gui {

/**
 * @brief The element editors of the ladder view: the contact editor, the coil
 *        and function editor, the comment row editor and the print title,
 *        run modally over the view's window. The network output settings are
 *        not here yet and answer Cancel.
 */
class QtLadderElementEditor final : public LadderElementEditor {
public:
  /// Runs a modal dialog; true for OK (the shell's prompts, answered by tests).
  using DialogRunner = std::function<bool(QDialog&)>;

  explicit QtLadderElementEditor(QWidget* parent = nullptr) noexcept : m_pParent(parent) {}

  /// How the dialogs run (exec by default).
  void SetDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }
  /// The dialogs the coil editor's pages open (the HMI/Text editor, the
  /// communication-data dialog) once their windows exist.
  void SetCoilPageDialogs(CoilPageDialogs dialogs) { m_coilDialogs = std::move(dialogs); }

  bool EditContact(CLADProgram& program, ContactEditRequest& request) override;
  bool EditCoil(CLADProgram& program, CoilEditRequest& request) override;
  bool EditComment(CommentRow& texts) override;
  bool EditPrintTitle(CLADProgram& program) override;
  bool EditDataRegisters(CLADProgram& program, std::array<std::uint8_t, kDrTableBytes>& table) override;
  bool EditAnalogOutputs(CLADProgram& program, AqOutputModel& model) override;
  bool EditNetworkOutputs(CLADProgram& program, std::array<std::uint8_t, kNetworkOutputBytes>& settings) override;

private:
  bool Run(QDialog& dialog) const;

  QWidget* m_pParent;
  DialogRunner m_runDialog;
  CoilPageDialogs m_coilDialogs;
};

}  // namespace qm::gui

#endif

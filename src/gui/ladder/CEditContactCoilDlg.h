#ifndef QM_GUI_LADDER_CEDITCONTACTCOILDLG_H
#define QM_GUI_LADDER_CEDITCONTACTCOILDLG_H

#include <core/ladder/InstructionPageModel.h>

#include <QDialog>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class QPushButton;
class QScrollArea;
class QTabBar;

namespace qm {
class CLADProgram;
class CoilEditorModel;
struct CoilEditRequest;
struct HmiEditorRequest;
}  // namespace qm

namespace qm::gui {

class CLadInstructionPage;

/// The dialogs that pages of the editor open and other windows provide: the
/// ladder HMI/Text editor (true when its OK wrote the program) and the
/// communication-data dialog (the address chosen; none when cancelled).
/// Unset, each says that it is not available yet.
struct CoilPageDialogs {
  std::function<bool(CLADProgram&, const HmiEditorRequest&)> hmiTextEditor;
  std::function<std::optional<int>(int function, int address)> modbusData;
  /// Whether the HMI/Text editor may open on the program now (none: it may).
  std::function<bool(const CLADProgram&)> hmiTextEditorOpen;
};

/**
 * @brief The modal editor of one coil cell: a tab per coil kind of the
 *        program's generation, model and edition, the page of the chosen kind,
 *        and OK with the checks of CoilEditorModel. Only an accepted OK writes
 *        the page's table and the symbol into the program; the caller then
 *        writes the cell from Model().m_nType, m_nPrefix and m_nNumber.
 *
 * Pages are created the first time their tab is shown. Enter anywhere on a
 * page runs OK, Esc closes the editor without changes.
 */
class CEditContactCoilDlg final : public QDialog {
  Q_OBJECT

public:
  /// edition: the edition word.
  CEditContactCoilDlg(CLADProgram& program, std::string edition, QWidget* parent = nullptr);
  ~CEditContactCoilDlg() override;

  /// Takes the starting element and shows its page.
  void Open(const CoilEditRequest& request);
  CoilEditorModel& Model() noexcept { return *m_pModel; }
  /// The page shown; none for the blank coil.
  CLadInstructionPage* CurrentPage() const;
  /// Gives the number list of the shown page the focus.
  void FocusNumberCombo();

  QTabBar* m_Tab;
  QPushButton* m_btnOk;
  QPushButton* m_btnCancel;
  /// Shows a refusal of OK (a message box by default; tests answer it).
  std::function<void(const EditRefusal&)> m_showRefusal;
  /// Shows a notice (a message box by default; tests answer it).
  std::function<void(const QString&)> m_showMessage;
  CoilPageDialogs m_dialogs;

protected:
  void showEvent(QShowEvent* event) override;

private:
  void OnSelchangeTab(int position);
  void OnOk();
  void ShowCurrentPage();
  /// The dialog grows until the shown page needs no scrolling; the screen
  /// then limits it (FitIntoScreen) and the page scrolls in what is left.
  void GrowToPage();
  CLadInstructionPage* PageWidget(int type);
  CLadInstructionPage* MakePage(int type, InstructionPageModel& model);
  void RunHmiTextEditor(const HmiEditorRequest& request);
  std::optional<int> RunModbusData(int function, int address);

  std::unique_ptr<CoilEditorModel> m_pModel;
  QScrollArea* m_pScroll;
  QWidget* m_pageArea;
  std::map<int, CLadInstructionPage*> m_pages;
};

}  // namespace qm::gui

#endif

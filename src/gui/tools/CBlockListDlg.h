#ifndef QM_GUI_TOOLS_CBLOCKLISTDLG_H
#define QM_GUI_TOOLS_CBLOCKLISTDLG_H

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

class QLabel;
class QListWidget;
class QPushButton;

namespace qm {
class BlockListModel;
class CModelType;
}  // namespace qm

namespace qm::gui {

class CFBDView;

/**
 * @brief The FBD block list, modal: every block of the program (or of the
 *        view's selection) as a picture with its name, in the block order; the
 *        pane beside shows the selected row's parameters, and a double click
 *        opens the block's own dialog and refills the list.
 *
 * The opener sets m_selectedOnly, m_modelType and the view source before it
 * runs the dialog; without an FBD view the list stays empty.
 */
class CBlockListDlg final : public QDialog {
  Q_OBJECT

public:
  /// The FBD view of the active FBD window; none when there is none.
  using ViewSource = std::function<CFBDView*()>;

  explicit CBlockListDlg(QWidget* parent = nullptr);
  ~CBlockListDlg() override;

  void SetViewSource(ViewSource source) { m_viewSource = std::move(source); }
  /// Orders and fills the list (once; also when the dialog is first shown).
  void OnInitDialog();
  /// A row became selected (or lost its selection: the pane stays).
  void OnListItemChanged(int row);
  /// Opens the row's block dialog when the row is selected, then refills.
  void OnListDoubleClick(int row);

  const BlockListModel* Model() const noexcept { return m_pModel.get(); }

  QString m_infoText;
  int m_selectedOnly = 0;
  const CModelType* m_modelType = nullptr;
  int m_initialised = 0;
  QListWidget* m_list;
  QLabel* m_lblInfo;
  QPushButton* m_btnClose;

protected:
  void showEvent(QShowEvent* event) override;

private:
  void FillBlockList();
  void FillParameterList(int row);

  ViewSource m_viewSource;
  std::unique_ptr<BlockListModel> m_pModel;
};

}  // namespace qm::gui

#endif

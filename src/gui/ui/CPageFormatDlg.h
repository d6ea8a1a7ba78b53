#ifndef QM_GUI_UI_CPAGEFORMATDLG_H
#define QM_GUI_UI_CPAGEFORMATDLG_H

#include <core/ui/PageFormatModel.h>

#include <QDialog>

class QComboBox;

namespace qm::gui {

/**
 * @brief The "页面格式" dialog of an FBD diagram: page rows and columns. A
 *        choice that leaves fewer pages than the blocks use is asked about
 *        (62551); No puts the list back. OK reports the counts.
 */
class CPageFormatDlg final : public QDialog {
  Q_OBJECT

public:
  explicit CPageFormatDlg(QWidget* parent = nullptr);
  ~CPageFormatDlg() override;

  /// The diagram's page rows and columns and its largest page cell.
  void Load(int rows, int columns, int maxPageCell);

  PageFormatModel m_model;
  QComboBox* m_cbxColumns;
  QComboBox* m_cbxRows;
  int m_nPageRows = 1;     ///< the result after OK
  int m_nPageColumns = 1;  ///< the result after OK

  void accept() override;

signals:
  void pageFormatChosen(int rows, int columns);

private:
  void OnSelChange(QComboBox* combo, bool rows);
};

}  // namespace qm::gui

#endif

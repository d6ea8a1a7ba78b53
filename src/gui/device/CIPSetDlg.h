#ifndef QM_GUI_DEVICE_CIPSETDLG_H
#define QM_GUI_DEVICE_CIPSETDLG_H

#include <core/ui/EditableListData.h>

#include <QDialog>

#include <array>

namespace qm::gui {

class CEditableListCtrl;

/**
 * @brief The IP Set dialog: the eight remote IP addresses of the network I/O
 *        settings, edited in place in a list (a click on the IP column opens
 *        the address editor). The caller fills m_entries before the run and
 *        reads them after OK; Cancel leaves them as they were.
 */
class CIPSetDlg final : public QDialog {
  Q_OBJECT

public:
  static constexpr int kIpColumn = 2;

  explicit CIPSetDlg(QWidget* parent = nullptr);
  ~CIPSetDlg() override;

  std::array<IpCell, EditableListData::kIpCells> m_entries{};
  CEditableListCtrl* m_list;

  /// Opens the address editor on a row (as a click on its IP cell does).
  void EditRow(int row);
  void accept() override;

protected:
  void showEvent(QShowEvent* event) override;

private:
  void OnListClick(const QPoint& point);
};

}  // namespace qm::gui

#endif

#ifndef QM_GUI_DEVICE_CDRREGISTERSETDLG_H
#define QM_GUI_DEVICE_CDRREGISTERSETDLG_H

#include <core/ui/EditableListData.h>

#include <QDialog>

namespace qm::gui {

class CEditableListCtrl;

/**
 * @brief The DR register settings dialog: the sources of DR01..DRF0 of a
 *        ladder program in an editable list (Type opens the kind list, Value
 *        the number edit), on a copy of the program's data-register table
 *        that the opener takes back after OK.
 */
class CDrRegisterSetDlg final : public QDialog {
  Q_OBJECT

public:
  static constexpr int kTypeColumn = 2;
  static constexpr int kValueColumn = 3;

  CDrRegisterSetDlg(const std::array<std::uint8_t, EditableListData::kRegisterTableSize>& table, int drSigned,
                    QWidget* parent = nullptr);

  const std::array<std::uint8_t, EditableListData::kRegisterTableSize>& Table() const;
  CEditableListCtrl* List() const { return m_list; }
  /// A press on a cell, as a click on it does.
  void EditCell(int row, int column);
  void accept() override;

private:
  CEditableListCtrl* m_list;
};

}  // namespace qm::gui

#endif

#ifndef QM_GUI_SIM_CINPUTSTATUSTOOLDLG_H
#define QM_GUI_SIM_CINPUTSTATUSTOOLDLG_H

#include "CSimToolWindow.h"

#include <core/sim/InputStatusToolModel.h>

#include <vector>

class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;

namespace qm::gui {

/// The input status tool: buttons for I, X, Z, M and N, lamps for Q and Y.
class CInputStatusToolDlg final : public CSimToolWindow {
  Q_OBJECT
public:
  using Row = InputStatusToolModel::Row;

  explicit CInputStatusToolDlg(LadSimTools& tools, QWidget* parent = nullptr);

  void Refresh() override;
  /// The button of an operand (markers by their column 0..15).
  QPushButton* Button(Row row, int index) const;
  /// The lamp of Q01..Q08 (0..7) or Y01..Y0C (8..19).
  QLabel* Lamp(int output) const { return m_lamps.at(static_cast<std::size_t>(output)); }
  QComboBox* GroupList(Row row) const { return row == Row::N ? m_cbxN : m_cbxM; }

private:
  void AddButtonRow(QGridLayout* grid, int line, const QString& label, Row row, int count);
  void AddLampRow(QGridLayout* grid, int line, const QString& label, int first, int count);
  QComboBox* AddGroupList(QGridLayout* grid, int line, Row row, const QString& prefix);
  void OnClick(Row row, int index);
  void ShowButtons(Row row);

  std::vector<std::vector<QPushButton*>> m_buttons;  ///< per row
  std::vector<QLabel*> m_lamps;
  QComboBox* m_cbxM = nullptr;
  QComboBox* m_cbxN = nullptr;
};

}  // namespace qm::gui

#endif

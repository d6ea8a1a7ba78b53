#ifndef QM_GUI_SIM_CEXTANALOGINPUTTOOLDLG_H
#define QM_GUI_SIM_CEXTANALOGINPUTTOOLDLG_H

#include "CSimToolWindow.h"

#include <array>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace qm::gui {

class CSimChannelBox;

/// The extended analog tool: A5..A8 as voltages or, in current mode, as currents.
class CExtAnalogInputToolDlg final : public CSimToolWindow {
  Q_OBJECT
public:
  explicit CExtAnalogInputToolDlg(LadSimTools& tools, QWidget* parent = nullptr);

  void Refresh() override;
  CSimChannelBox* Channel(int ch) const { return m_channels.at(static_cast<std::size_t>(ch)); }
  QLineEdit* CurrentField(int ch) const { return m_edtCurrent.at(static_cast<std::size_t>(ch)); }
  QPushButton* CurrentButton() const { return m_btnCurrent; }

protected:
  void OnShowTool() override;

private:
  /// A field left emptied: the kept values come back and the range is named.
  void RefuseEmptied(const QString& message);

  std::array<CSimChannelBox*, 4> m_channels{};
  std::array<QGroupBox*, 4> m_grpCurrent{};
  std::array<QLineEdit*, 4> m_edtCurrent{};
  QPushButton* m_btnCurrent = nullptr;
};

}  // namespace qm::gui

#endif

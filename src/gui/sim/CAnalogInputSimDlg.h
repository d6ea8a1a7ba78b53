/*
 * Declares the analog input window, which keeps its boxes and buttons by channel index.
 */
#ifndef QM_GUI_SIM_CANALOGINPUTSIMDLG_H
#define QM_GUI_SIM_CANALOGINPUTSIMDLG_H

#include "CSimToolWindow.h"

#include <gui/ui/CHotButton.h>

#include <array>

namespace qm::gui {

class CSimChannelBox;

/// The analog input tool: A1..A4 with their ON and OFF buttons.
class CAnalogInputSimDlg final : public CSimToolWindow {
  Q_OBJECT
public:
  explicit CAnalogInputSimDlg(LadSimTools& tools, QWidget* parent = nullptr);
  ~CAnalogInputSimDlg() override;

  void Refresh() override;
  // The index runs from 0 to 3, 0 being A1; at() throws std::out_of_range for others, a negative
  // one included.
  CSimChannelBox* Channel(int ch) const { return m_channels.at(static_cast<std::size_t>(ch)); }
  CHotButton* OnButton(int ch) const { return m_btnOn.at(static_cast<std::size_t>(ch)); }
  CHotButton* OffButton(int ch) const { return m_btnOff.at(static_cast<std::size_t>(ch)); }

protected:
  void OnShowTool() override;
  void showEvent(QShowEvent* event) override;

private:
  // Plain pointers: the widgets belong to their Qt parents, which delete them.
  std::array<CSimChannelBox*, 4> m_channels{};
  std::array<CHotButton*, 4> m_btnOn{};
  std::array<CHotButton*, 4> m_btnOff{};
};

}  // namespace qm::gui

#endif

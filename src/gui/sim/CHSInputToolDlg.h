#ifndef QM_GUI_SIM_CHSINPUTTOOLDLG_H
#define QM_GUI_SIM_CHSINPUTTOOLDLG_H

#include "CSimToolWindow.h"

class QLineEdit;
class QPushButton;

namespace qm::gui {

/// The high-speed input tool: HS-I01 and HS-I02 applied with a button or Enter.
class CHSInputToolDlg final : public CSimToolWindow {
  Q_OBJECT
public:
  explicit CHSInputToolDlg(LadSimTools& tools, QWidget* parent = nullptr);

  void Refresh() override;
  /// Applies both fields; a value outside 0..1000 is reported and nothing written.
  void OnSet();
  QLineEdit* Field(int input) const { return input == 0 ? m_edtHs1 : m_edtHs2; }

protected:
  void OnShowTool() override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  QLineEdit* m_edtHs1;
  QLineEdit* m_edtHs2;
};

}  // namespace qm::gui

#endif

#ifndef QM_GUI_LADDER_CLADPIDPAGE_H
#define QM_GUI_LADDER_CLADPIDPAGE_H

#include "CLadInstructionPage.h"

#include <core/ladder/PidPageModel.h>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;

namespace qm::gui {

class CLadErrorCoilBox;
class CLadPresetRow;

/**
 * @brief The PID page over PidPageModel: the error coil, the output in use,
 *        the six parameter rows SV, PV, Ts, Kp, Ti and Td (a value or a
 *        source, with the value in use beside it), the display format (kept
 *        but not shown, as in the template) and, in one edition, the
 *        direction.
 */
class CLadPidPage final : public CLadInstructionPage {
  Q_OBJECT

public:
  explicit CLadPidPage(PidPageModel& model, QWidget* parent = nullptr);
  ~CLadPidPage() override;

  void Refresh() override;

  QComboBox* m_cbxErrorKind;
  QLineEdit* m_edtErrorNumber;
  QLineEdit* m_edtOutput;
  QComboBox* m_cbxFormat;
  QLabel* m_lblFormat;
  QLabel* m_lblDirection;
  QComboBox* m_cbxDirection;
  /// The rows SV, PV, Ts, Kp, Ti, Td.
  std::array<CLadPresetRow*, PidPageModel::kRows> m_rows{};
  std::array<QLineEdit*, PidPageModel::kRows> m_edtInUse{};

protected:
  void SetEditable(bool editable) override;

private:
  void BuildErrorCoil();
  void BuildFunction();
  void BuildRows();

  PidPageModel& m_pid;
  CLadErrorCoilBox* m_pErrorCoil = nullptr;
};

}  // namespace qm::gui

#endif

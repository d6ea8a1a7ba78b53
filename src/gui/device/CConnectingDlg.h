#ifndef QM_GUI_DEVICE_CCONNECTINGDLG_H
#define QM_GUI_DEVICE_CCONNECTINGDLG_H

#include <core/device/CommSettingsFile.h>
#include <core/device/StationScan.h>

#include <QDialog>

#include <memory>

class QProgressBar;
class QPushButton;

namespace qm {
class CProgramBase;
}

namespace qm::gui {

class DeviceJobRunner;

/**
 * @brief The station scan window: asks every station of a range in turn
 *        until one answers, with a progress bar and Cancel.
 *
 * The scan runs as a device job when the window opens; the window closes with
 * Accepted when the scan ended (the caller reads m_bFound and
 * m_nFoundStation) and Rejected after Cancel. A scan that found nothing
 * (range exhausted, or an error reply) shows "Communication error!!!" unless
 * m_bSilent; Cancel shows nothing.
 */
class CConnectingDlg final : public QDialog {
  Q_OBJECT

public:
  explicit CConnectingDlg(qm::CProgramBase& program, QWidget* parent = nullptr);
  ~CConnectingDlg() override;

  // Inputs
  int m_nFirst = 0;
  int m_nLast = 99;
  int m_bSilent = 0;
  ScanTiming m_timing;  ///< from the communication settings file

  // Outputs
  int m_bFound = 0;
  int m_nFoundStation = 0;

  QProgressBar* m_progress;
  QPushButton* m_btnCancel;

protected:
  void showEvent(QShowEvent* event) override;
  void reject() override;

private:
  void OnFinished(int result);

  qm::CProgramBase& m_program;
  std::unique_ptr<StationScan> m_pScan;
  DeviceJobRunner* m_pRunner;
  bool m_bStarted = false;
  bool m_bCancelled = false;
};

}  // namespace qm::gui

#endif

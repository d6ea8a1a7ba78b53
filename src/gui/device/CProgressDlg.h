#ifndef QM_GUI_DEVICE_CPROGRESSDLG_H
#define QM_GUI_DEVICE_CPROGRESSDLG_H

#include <core/device/ProgressMark.h>
#include <core/device/ProgressSink.h>

#include <QString>
#include <QWidget>

class QLabel;
class QProgressBar;

namespace qm::gui {

/**
 * @brief The small window without caption that shows the step text and a
 *        progress bar while a program is read, written or compared. It is
 *        hidden until a transfer shows it; the transaction hides it after an
 *        error reply.
 */
class CProgressDlg final : public QWidget, public ProgressSink {
  Q_OBJECT

public:
  CProgressDlg();
  ~CProgressDlg() override;

  void BeginStep(const std::string& text, int count) override;
  void SetPosition(int position) override;
  void Hide() override;
  bool IsShown() const override;
  /// A transfer's mark: a new step (text from the string table, range) and
  /// the bar's position, each where the mark gives it.
  void ShowMark(const ProgressMark& mark);

  QProgressBar* m_progress;
  QString m_strText;

private:
  QLabel* m_lblText;
};

}  // namespace qm::gui

#endif

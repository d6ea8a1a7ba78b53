#ifndef QM_GUI_UI_CMESSAGEBOXDLG_H
#define QM_GUI_UI_CMESSAGEBOXDLG_H

#include <QDialog>
#include <QFont>
#include <QRect>
#include <QString>

class QPushButton;

namespace qm::gui {

/**
 * @brief The application's own message box: one text, one button, and a
 *        window that grows right and down to fit the text when it opens (see
 *        MessageBoxFit). The caller sets m_strMessage (lines end at line feeds)
 *        and optionally m_strCaption, then runs it; the button and Esc end it
 *        with Rejected, Enter with Accepted.
 */
class CMessageBoxDlg final : public QDialog {
  Q_OBJECT

public:
  explicit CMessageBoxDlg(QWidget* parent = nullptr);
  ~CMessageBoxDlg() override;

  /// Runs a box with the text (and a caption; empty keeps "Error").
  static void Show(const QString& text, const QString& caption = {}, QWidget* parent = nullptr);

  /// Lays the box out for m_strMessage; done once when it opens.
  void FitToText();

  QPushButton* m_Button;
  QString m_strMessage;
  QRect m_rcText;
  QString m_strCaption;

protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  QFont m_textFont;
  QSize m_templateSize;
  bool m_bFitted = false;
};

}  // namespace qm::gui

#endif

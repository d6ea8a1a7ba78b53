#ifndef QM_GUI_FBD_CCOMMENTDLG_H
#define QM_GUI_FBD_CCOMMENTDLG_H

#include <QDialog>

class QPlainTextEdit;

namespace qm::gui {

/// The note text dialog: a multi-line edit, opened with its corner at the pointer.
class CCommentDlg final : public QDialog {
  Q_OBJECT

public:
  explicit CCommentDlg(QWidget* parent = nullptr);
  /// The screen point of the dialog's top-left corner.
  void SetPosition(const QPoint& screen);
  void SetText(const QString& text);
  QString Text() const;

private:
  QPlainTextEdit* m_pEdit = nullptr;
};

}  // namespace qm::gui

#endif

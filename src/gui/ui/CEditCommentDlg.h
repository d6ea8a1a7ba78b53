#ifndef QM_GUI_UI_CEDITCOMMENTDLG_H
#define QM_GUI_UI_CEDITCOMMENTDLG_H

#include <core/ui/CommentLinesModel.h>

#include <QDialog>

#include <array>

class QLineEdit;

namespace qm::gui {

/**
 * @brief The "编辑注释" dialog: the four text lines of a ladder comment row.
 *        A change that makes a line longer than 51 bytes (in the program's
 *        encoding) is undone. The caller fills the model before the run and
 *        reads it after OK.
 */
class CEditCommentDlg final : public QDialog {
  Q_OBJECT

public:
  explicit CEditCommentDlg(QWidget* parent = nullptr);
  ~CEditCommentDlg() override;

  CommentLinesModel m_model;
  std::array<QLineEdit*, kCommentLines> m_edtLine{};

protected:
  void showEvent(QShowEvent* event) override;

private:
  void OnChangeLine(int line);
};

}  // namespace qm::gui

#endif

#ifndef QM_GUI_UI_CTEXTFITDIALOG_H
#define QM_GUI_UI_CTEXTFITDIALOG_H

#include <QDialog>
#include <QFont>
#include <QRect>
#include <QString>

#include <vector>

class QPushButton;

namespace qm::gui {

/**
 * @brief The shape the question dialogs share: a modal dialog of a template
 *        size with a row of buttons, which grows to fit its text when it opens
 *        and draws the text itself (see MessageDialogFit).
 *
 * Sizes are given in dialog units of the dialog's 9-point font. The caller sets
 * m_strText before running the dialog.
 */
class CTextFitDialog : public QDialog {
  Q_OBJECT

public:
  ~CTextFitDialog() override;

  /// Lays the dialog out for m_strText; done once when it opens.
  void FitToText();

  QString m_strText;
  QRect m_rcText;

protected:
  /// A dialog of w x h dialog units whose text is measured in the given face.
  CTextFitDialog(int widthDu, int heightDu, const QString& fontFace);
  /// Adds a button at (x, y) dialog units, 26 x 14.
  QPushButton* AddButton(const QString& objectName, const QString& caption, int xDu, int yDu);
  /// Which button keeps its distance from the bottom, and which one limits the
  /// room for the text.
  void SetFitButtons(int reference, int last) noexcept;

  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

  /// "Message" caption and the button captions in the program's language.
  static QString Caption(const char* english, const char* chinese);

private:
  int Du(int units, bool vertical) const;

  QFont m_textFont;
  std::vector<QPushButton*> m_buttons;
  int m_referenceButton = 0;
  int m_lastButton = 0;
  bool m_bFitted = false;
};

}  // namespace qm::gui

#endif

#ifndef QM_GUI_UI_CMASKEDEDIT_H
#define QM_GUI_UI_CMASKEDEDIT_H

#include <QColor>
#include <QLineEdit>
#include <QString>

#include <string>

namespace qm {
class MaskedEditModel;
}

namespace qm::gui {

/**
 * @brief The base of the validated edit fields: a QLineEdit whose typing, keys,
 * paste, cut and delete go through the input behaviour of its core edit model,
 * which decides the new text and selection; a refusal that warns beeps.
 *
 * The model's text is single-byte; characters beyond Latin-1 are not taken.
 * QLineEdit::setText bypasses the behaviour: dialogs use SetText (validated).
 */
class CMaskedEdit : public QLineEdit {
  Q_OBJECT

public:
  ~CMaskedEdit() override;

  QString GetText() const { return text(); }
  /// Sets the text, then brings it to its valid form.
  void SetText(const QString& text);
  /// Sets the text as the program does through the window (validated by every
  /// edit except the hexadecimal one).
  void setWindowText(const QString& text);
  void Revalidate();
  QString MakeValidText();

  void SetBackgroundColor(const QColor& color);
  QColor GetBackgroundColor() const;
  void SetTextColor(const QColor& color);
  QColor GetTextColor() const;

  /// Typed text: each character goes through the behaviour (hides QLineEdit::insert).
  void insert(const QString& text);
  /// The clipboard's text through the behaviour (hides QLineEdit::paste).
  void paste();
  /// Copies the selection and deletes what the behaviour allows (hides QLineEdit::cut).
  void cut();
  /// Deletes the selection as far as the behaviour allows.
  void clearSelection();

  qm::MaskedEditModel& model() noexcept { return *mModel; }

  static std::string toCore(const QString& text);
  static QString fromCore(const std::string& text);

protected:
  /// model is a member of the derived class; it is not used before the derived
  /// constructor has run.
  CMaskedEdit(qm::MaskedEditModel& model, QWidget* parent);
  /// Shows the model's text and selection; called by derived constructors too.
  void pushState();
  /// Runs f on the model with the widget's current state, then shows the result.
  template <class F>
  void route(F&& f) {
    pullState();
    f();
    pushState();
  }

  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void pullState();

  qm::MaskedEditModel* mModel;
};

}  // namespace qm::gui

#endif

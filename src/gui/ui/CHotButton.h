#ifndef QM_GUI_UI_CHOTBUTTON_H
#define QM_GUI_UI_CHOTBUTTON_H

#include <core/ui/HotButtonModel.h>

#include <QPixmap>
#include <QPointer>
#include <QPushButton>

#include <array>

class QMenu;

namespace qm::gui {

/**
 * @brief A push button that draws itself: a raised or pressed 3D frame, centred
 * word-wrapped text in its own colours and a focus rectangle. In flat mode
 * (the default) it highlights while the mouse is over it. A click toggles its
 * check state (check-box mode), opens its popup menu or opens its link; the
 * clicked signal reaches the dialog in every case. A double click is two clicks.
 *
 * Setters return the codes of HotButtonModel (0, or 3 for a bad colour index,
 * 4 for a bad alignment, 1 when an image cannot be used).
 */
class CHotButton : public QPushButton {
  Q_OBJECT

public:
  explicit CHotButton(QWidget* parent = nullptr);
  explicit CHotButton(const QString& text, QWidget* parent = nullptr);
  ~CHotButton() override;

  int SetFlat(bool flat, bool repaint = true);
  int SetImageAlignment(quint8 alignment, bool repaint = true);
  /// Check-box mode: a click toggles the check state (which is not drawn).
  void setCheckBoxMode(bool checkBox) { mModel.setCheckBox(checkBox); }
  int SetChecked(int checked, bool repaint = true);
  int IsChecked() const { return mModel.IsChecked(); }
  int ResetColors(bool repaint = true);
  int SetColor(quint8 index, const QColor& color, bool repaint = true);
  int GetColor(quint8 index, QColor* color) const;
  int SetTrackAlways(int track) { return mModel.SetTrackAlways(track); }
  int SetDrawBorder(int draw, bool repaint = true);
  int SetFlatFocus(int flatFocus, bool repaint = true);
  void SetTooltip(const QString& text, bool activate = true);
  /// The string-table text of id, when it is not empty.
  void SetTooltipFromResource(int id, bool activate = true);
  void EnableTooltip(bool enable);
  int IsDefault() const { return isDefault() ? 1 : 0; }
  /// The parent shows through: no background is painted.
  void SetTransparent(bool repaint = true);
  int SetLink(const QString& link);
  /// The menu shown below the button on a click (not owned); null for none.
  int SetPopupMenu(QMenu* menu, bool repaint = true);
  int SetIconImages(const QIcon& active, const QIcon& normal = {});
  int SetBitmapImages(const QPixmap& active, const QColor& activeTransparent,
                      const QPixmap& normal = {}, const QColor& normalTransparent = {});
  /// Draws the image for the button's state for a caller that shows images;
  /// textRect is moved out of the image's way.
  void PaintImage(QPainter& painter, bool hasText, const QRect& client, QRect& textRect) const;

  const qm::HotButtonModel& model() const noexcept { return mModel; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void OnClicked();
  void CancelHover();
  void trackMouse(const QPoint& pos, Qt::MouseButtons buttons);
  void repaintIf(bool repaint);

  qm::HotButtonModel mModel;
  bool mTransparent = false;
  QString mTooltip;
  bool mTooltipActive = false;
  QPointer<QMenu> mMenu;
  std::array<QPixmap, 2> mImages;  // 0 active, 1 normal
};

}  // namespace qm::gui

#endif

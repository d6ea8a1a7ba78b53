#ifndef QM_GUI_UI_DIALOGUNITS_H
#define QM_GUI_UI_DIALOGUNITS_H

#include <QFont>
#include <QRect>

namespace qm::gui {

/**
 * @brief Dialog units of a font: a quarter of its average character width
 *        across, an eighth of its height down. Templates give their sizes in
 *        these units.
 */
class DialogUnits final {
public:
  explicit DialogUnits(const QFont& font);

  int X(int units) const noexcept { return units * m_charWidth / 4; }
  int Y(int units) const noexcept { return units * m_charHeight / 8; }
  QRect Rect(int x, int y, int w, int h) const noexcept { return {X(x), Y(y), X(w), Y(h)}; }

private:
  int m_charWidth;
  int m_charHeight;
};

}  // namespace qm::gui

#endif

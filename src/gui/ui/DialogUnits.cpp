/*
 * Reads the font's two measurements once; later conversions are plain integer arithmetic.
 */
#include "DialogUnits.h"

#include <QFontMetrics>

namespace qm::gui {

DialogUnits::DialogUnits(const QFont& font) {
  const QFontMetrics metrics(font);
  m_charWidth = metrics.averageCharWidth();
  m_charHeight = metrics.height();
}

}  // namespace qm::gui

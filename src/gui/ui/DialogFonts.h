#ifndef QM_GUI_UI_DIALOGFONTS_H
#define QM_GUI_UI_DIALOGFONTS_H

#include <QFont>

namespace qm::gui {

/// The fixed-width face of the dialogs whose numbers and addresses line up in
/// columns (Liberation Mono, else the system's fixed face).
inline QFont DialogMonoFont() {
  QFont font(QStringLiteral("Liberation Mono"));
  font.setStyleHint(QFont::Monospace);
  return font;
}

}  // namespace qm::gui

#endif

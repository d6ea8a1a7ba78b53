#ifndef QM_GUI_UI_SCREENFIT_H
#define QM_GUI_UI_SCREENFIT_H

class QWidget;

namespace qm::gui {

/// Shrinks a shown top-level window to the free area of its screen and moves
/// it inside, so that a tall dialog on a small or scaled screen keeps its
/// buttons in reach (its content scrolls instead).
void FitIntoScreen(QWidget& window);

}  // namespace qm::gui

#endif

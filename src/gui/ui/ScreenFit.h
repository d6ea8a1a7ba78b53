#ifndef QM_GUI_UI_SCREENFIT_H
#define QM_GUI_UI_SCREENFIT_H

#include <QRect>

#include <optional>

class QWidget;

namespace qm::gui {

/// Shrinks a shown top-level window to the free area of its screen and moves
/// it inside, so that a tall dialog on a small or scaled screen keeps its
/// buttons in reach: what cannot shrink below that area scrolls.
void FitIntoScreen(QWidget& window);
/// The same within a part of the screen (screen coordinates).
void FitIntoRoom(QWidget& window, const QRect& room);

/// Makes every dialog of the application fit the screen it opens on, as it
/// is shown (one watcher for all of them; installing it again does nothing).
void FitEveryDialogIntoScreen();

/// The free area the fitting takes in place of the screen's (a small screen
/// for tests); none gives the screens back.
void LimitScreenRoom(std::optional<QRect> room);

}  // namespace qm::gui

#endif

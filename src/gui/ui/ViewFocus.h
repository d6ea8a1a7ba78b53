#ifndef QM_GUI_UI_VIEWFOCUS_H
#define QM_GUI_UI_VIEWFOCUS_H

class QWidget;

namespace qm::gui {

/// Gives a program's view the keyboard once the step that showed its program
/// has ended (a Read re-enables the view only after it adopted the program),
/// so that its keys and the window's shortcuts work without a click first.
void FocusViewWhenSettled(QWidget& view);

/// Gives the keyboard back to a program's view when a modeless window of
/// its program (OK, Cancel, its close box) goes: the desktop need not make
/// the main window active again, and its shortcuts would wait for a click.
void GiveKeysBackToView(QWidget& view);

/// The same, only while no window holds the keyboard, or `closing` (a window
/// that is going) or the view's own window holds it: without a window manager
/// nothing else makes a window active, and a window the user turned to keeps
/// the keys.
void GiveKeysBackIfFree(QWidget& view, const QWidget* closing = nullptr);

/// From now on `window`, each time it is hidden (closed, finished, its step
/// over), gives the keys back to `view` as GiveKeysBackIfFree does. Checked at
/// once, before any window the user activates next can take them.
void KeysBackOnHide(QWidget& window, QWidget& view);

}  // namespace qm::gui

#endif

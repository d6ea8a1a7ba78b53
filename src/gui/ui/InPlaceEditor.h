#ifndef QM_GUI_UI_INPLACEEDITOR_H
#define QM_GUI_UI_INPLACEEDITOR_H

#include "ListEditorGeometry.h"

#include <core/ui/ListCellNavigation.h>

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <optional>
#include <type_traits>

namespace qm::gui {

/// The move through the list that a key asks of an in-place edit: Up, Down,
/// Ctrl+Home, Ctrl+End and, where tabMoves, Tab and Shift+Tab.
std::optional<qm::ListNavKey> cellNavKey(const QKeyEvent& event, bool tabMoves);

/**
 * @brief An editor (Widget: a line edit or a drop-down list) in place on one cell
 * of a List (an `InPlaceEditList`).
 *
 * It sits on the list's viewport in the list's font and deletes itself when it
 * closes; a line edit starts with the cell's text and alignment. It ends once,
 * when it loses the focus to anything but its own menu or popup, and reports the
 * end to the list. Esc, where an editor takes it, cancels: the list takes the
 * focus and the end carries no text.
 */
template <class Widget, class List>
class InPlaceEditor : public Widget {
public:
  using ListType = List;

  int row() const noexcept { return m_nRow; }
  int column() const noexcept { return m_nColumn; }
  bool isCancelled() const noexcept { return m_bCancelled; }

protected:
  /// Whether Tab and Shift+Tab move the window's focus or reach keyPressEvent.
  enum class TabKeys { MoveFocus, ToEditor };

  InPlaceEditor(List& list, int row, int column, [[maybe_unused]] const QString& initialText,
                TabKeys tabKeys = TabKeys::MoveFocus)
      : Widget(list.viewport()), mList(list), m_nRow(row), m_nColumn(column), mTabKeys(tabKeys) {
    this->setFont(list.font());
    this->setAttribute(Qt::WA_DeleteOnClose);
    if constexpr (std::is_base_of_v<QLineEdit, Widget>) {
      this->setText(initialText);
      this->setAlignment(cellAlignment(list, row, column));
    }
  }

  bool event(QEvent* event) override {
    if (mTabKeys == TabKeys::ToEditor && event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
        this->keyPressEvent(key);
        return true;
      }
    }
    return Widget::event(event);
  }

  /// Whether this focus loss ends the edit: not when the editor's own menu or
  /// popup takes the focus, nor while it is closing.
  bool focusLossEnds(const QFocusEvent& event) const noexcept {
    return !mClosing && event.reason() != Qt::PopupFocusReason;
  }
  /// Esc: the list takes the focus, which ends the edit without a text.
  void cancelEdit() {
    m_bCancelled = true;
    mList.setFocus();
  }
  /// Reports the end to the list: the text, or none when the edit was cancelled.
  void NotifyEndEdit(const QString& text) {
    mList.OnEndLabelEdit(m_nRow, m_nColumn, text, !m_bCancelled);
  }
  /// Tells the list that the editor is gone, then closes (and so deletes) it.
  void closeEditor() {
    mList.editorClosed(this);
    this->close();
  }

  List& mList;
  const int m_nRow;
  const int m_nColumn;
  bool m_bCancelled = false;
  /// Set once the edit ends: focus changes while it closes are its own.
  bool mClosing = false;

private:
  TabKeys mTabKeys;
};

}  // namespace qm::gui

#endif

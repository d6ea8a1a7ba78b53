#ifndef QM_GUI_APP_CCJTREECTRL_H
#define QM_GUI_APP_CCJTREECTRL_H

#include <QTreeWidget>

namespace qm::gui {

/**
 * @brief The project tree: a single-selection tree whose items carry an integer
 *        (0 for the root, n + 1 for station n), with traversal and text search.
 *
 * A left click selects the item under the label and reports leftClicked; a
 * right click selects the item under it (none on empty space) and reports
 * rightClicked with that item. A key that moves the selection to another item
 * (the arrows, paging, a typed letter) reports keySelected.
 */
class CCJTreeCtrl : public QTreeWidget {
  Q_OBJECT

public:
  explicit CCJTreeCtrl(QWidget* parent = nullptr);

  static int ItemData(const QTreeWidgetItem* item);
  static void SetItemData(QTreeWidgetItem* item, int data);

  /// The next item in display order (children first), expanded or not.
  QTreeWidgetItem* GetNextItem(QTreeWidgetItem* item) const;
  QTreeWidgetItem* GetPrevItem(QTreeWidgetItem* item) const;
  /// From the item (the first top-level item when none), the deepest last child.
  QTreeWidgetItem* GetLastItem(QTreeWidgetItem* item) const;
  QTreeWidgetItem* FindItemByData(int data) const;
  /// Text search from `start` (the selection, else the first or last item),
  /// wrapping around; whole words are not preceded or followed by a letter or '_'.
  QTreeWidgetItem* FindItem(const QString& text, bool caseSensitive, bool down, bool wholeWord,
                            QTreeWidgetItem* start = nullptr) const;

signals:
  void leftClicked();
  void rightClicked(QTreeWidgetItem* item);
  void keySelected();

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  static bool MatchesText(const QString& itemText, const QString& text, bool wholeWord);
};

}  // namespace qm::gui

#endif

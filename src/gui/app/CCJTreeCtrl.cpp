/*
 * Extends a tree widget with integer item tags, a walk in display order and a text search. The tag
 * sits in column 0 under Qt::UserRole, where the search by number reads it back. Both searches
 * step from item to item through the same walk, so collapsed branches are covered too. The mouse
 * and key handlers turn user input into signals, which go out once the current item has been
 * settled.
 */
#include "CCJTreeCtrl.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace qm::gui {

CCJTreeCtrl::CCJTreeCtrl(QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
  setRootIsDecorated(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // The tree shows no context menu of its own; a right press is reported through rightClicked
  // instead.
  setContextMenuPolicy(Qt::NoContextMenu);
}

// A null item gives -1, but an item whose data was never set gives 0, the same as the root.
int CCJTreeCtrl::ItemData(const QTreeWidgetItem* item) {
  return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

void CCJTreeCtrl::SetItemData(QTreeWidgetItem* item, int data) {
  item->setData(0, Qt::UserRole, data);
}

// Goes to the first child if there is one, else climbs until an ancestor has a following sibling.
// With A(B(C), D), C has none, so the climb reaches B and returns D; after D it returns null.
QTreeWidgetItem* CCJTreeCtrl::GetNextItem(QTreeWidgetItem* item) const {
  if (!item) return nullptr;
  if (item->childCount() > 0) return item->child(0);
  for (QTreeWidgetItem* at = item; at; at = at->parent()) {
    QTreeWidgetItem* parent = at->parent();
    const int pos = parent ? parent->indexOfChild(at) : indexOfTopLevelItem(at);
    const int count = parent ? parent->childCount() : topLevelItemCount();
    if (pos + 1 < count) return parent ? parent->child(pos + 1) : topLevelItem(pos + 1);
  }
  return nullptr;
}

// The mirror of GetNextItem: the item before a sibling is the deepest last child of the sibling
// ahead of it, and a first child is preceded by its parent. With A(B(C), D), D gives C and B gives
// A.
QTreeWidgetItem* CCJTreeCtrl::GetPrevItem(QTreeWidgetItem* item) const {
  if (!item) return nullptr;
  QTreeWidgetItem* parent = item->parent();
  const int pos = parent ? parent->indexOfChild(item) : indexOfTopLevelItem(item);
  if (pos > 0) return GetLastItem(parent ? parent->child(pos - 1) : topLevelItem(pos - 1));
  return parent;
}

QTreeWidgetItem* CCJTreeCtrl::GetLastItem(QTreeWidgetItem* item) const {
  QTreeWidgetItem* at = item ? item : topLevelItem(0);
  while (at && at->childCount() > 0) at = at->child(at->childCount() - 1);
  return at;
}

QTreeWidgetItem* CCJTreeCtrl::FindItemByData(int data) const {
  for (QTreeWidgetItem* at = topLevelItem(0); at; at = GetNextItem(at))
    if (ItemData(at) == data) return at;
  return nullptr;
}

// The text must not be empty, or a rejected whole-word hit would leave the scan where it was;
// FindItem refuses empty text first. Digits do not count as word characters, so "T1" is a whole
// word in "T12" but not in "XT1".
bool CCJTreeCtrl::MatchesText(const QString& itemText, const QString& text, bool wholeWord) {
  auto isWordChar = [](QChar c) { return c.isLetter() || c == QLatin1Char('_'); };
  for (qsizetype from = 0;;) {
    const qsizetype at = itemText.indexOf(text, from);
    if (at < 0) return false;
    if (!wholeWord) return true;
    const qsizetype end = at + text.size();
    const bool before = at > 0 && isWordChar(itemText.at(at - 1));
    const bool after = end < itemText.size() && isWordChar(itemText.at(end));
    if (!before && !after) return true;
    from = end;
  }
}

// The start item is tested first, so a search begun on a matching item returns that item.
QTreeWidgetItem* CCJTreeCtrl::FindItem(const QString& text, bool caseSensitive, bool down,
                                       bool wholeWord, QTreeWidgetItem* start) const {
  if (text.isEmpty() || topLevelItemCount() == 0) return nullptr;
  if (!start) start = currentItem();
  if (!start) start = down ? topLevelItem(0) : GetLastItem(nullptr);
  const QString needle = caseSensitive ? text : text.toLower();
  QTreeWidgetItem* at = start;
  do {
    const QString itemText = caseSensitive ? at->text(0) : at->text(0).toLower();
    if (MatchesText(itemText, needle, wholeWord)) return at;
    QTreeWidgetItem* next = down ? GetNextItem(at) : GetPrevItem(at);
    at = next ? next : (down ? topLevelItem(0) : GetLastItem(nullptr));
  } while (at != start);
  return nullptr;
}

void CCJTreeCtrl::mousePressEvent(QMouseEvent* event) {
  QTreeWidgetItem* hit = itemAt(event->position().toPoint());
  if (event->button() == Qt::RightButton) {
    // Made current before the signal, so that a receiver reading currentItem() gets the item under
    // the pointer. On empty space the current item stays and the signal carries null.
    if (hit) setCurrentItem(hit);
    emit rightClicked(hit);
    return;
  }
  QTreeWidget::mousePressEvent(event);
  // Sent after the base class has handled the press, so the selection is already up to date; a
  // press on empty space sends it too.
  if (event->button() == Qt::LeftButton) emit leftClicked();
}

void CCJTreeCtrl::keyPressEvent(QKeyEvent* event) {
  // Remembered before the base class moves the selection; a key that leaves it in place, such as
  // Up on the first item, sends nothing.
  const QTreeWidgetItem* before = currentItem();
  QTreeWidget::keyPressEvent(event);
  if (currentItem() != before) emit keySelected();
}

}  // namespace qm::gui

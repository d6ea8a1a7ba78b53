/*
 * Keeps one guarded pointer for each of three editor kinds and opens them through the base's
 * openEditor, from column 1 on. The pointers are emptied by editorClosed or by the destruction of
 * the widget, and hasOpenEditor is true while one of them is set. EndOpenEditors makes open
 * editors finish by sending them a focus-out event.
 */
#include "CEditableListCtrl.h"

#include <QApplication>
#include <QFocusEvent>

#include <array>

#include "CListCombo.h"
#include "CListEdit.h"
#include "CListIpEdit.h"

namespace qm::gui {

namespace {
/// The first column an editor may open on; column 0 names the row.
constexpr int kCEditableListCtrlFirstEditColumn = 1;
}  // namespace

CEditableListCtrl::CEditableListCtrl(QWidget* parent) : InPlaceEditList(parent) {}

CEditableListCtrl::~CEditableListCtrl() {
  // Editors write into the tables when they lose the focus: they go first.
  delete mEdit;
  delete mIpEdit;
  delete mCombo;
}

CListEdit* CEditableListCtrl::EditSubItem(int row, int column) {
  return openEditor(row, column, kCEditableListCtrlFirstEditColumn, mEdit);
}

CListIpEdit* CEditableListCtrl::EditIpSubItem(int row, int column) {
  return openEditor(row, column, kCEditableListCtrlFirstEditColumn, mIpEdit);
}

CListCombo* CEditableListCtrl::ComboSubItem(int row, int column) {
  return openEditor(row, column, kCEditableListCtrlFirstEditColumn, mCombo);
}

CListEdit* CEditableListCtrl::openEdit() const {
  return mEdit;
}

CListIpEdit* CEditableListCtrl::openIpEdit() const {
  return mIpEdit;
}

CListCombo* CEditableListCtrl::openCombo() const {
  return mCombo;
}

void CEditableListCtrl::editorClosed(QWidget* editor) {
  // Comparing first means that a report from one editor leaves the pointers to the others alone.
  if (editor == mEdit) mEdit = nullptr;
  if (editor == mIpEdit) mIpEdit = nullptr;
  if (editor == mCombo) mCombo = nullptr;
}

bool CEditableListCtrl::hasOpenEditor() const {
  return mEdit || mIpEdit || mCombo;
}

void CEditableListCtrl::EndOpenEditors() {
  // Guarded copies are needed because handling one focus-out may destroy editors; a destroyed one
  // then reads as null and is skipped.
  const std::array<QPointer<QWidget>, 3> open{mEdit.data(), mIpEdit.data(), mCombo.data()};
  for (const QPointer<QWidget>& editor : open) {
    if (editor.isNull()) continue;
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(editor, &out);
  }
}

}  // namespace qm::gui

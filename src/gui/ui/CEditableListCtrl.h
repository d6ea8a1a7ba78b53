#ifndef QM_GUI_UI_CEDITABLELISTCTRL_H
#define QM_GUI_UI_CEDITABLELISTCTRL_H

#include "InPlaceEditList.h"

#include <core/ui/EditableListData.h>

#include <QPointer>

namespace qm::gui {

class CListCombo;
class CListEdit;
class CListIpEdit;

/**
 * @brief A report list whose cells are edited in place by a text edit with
 * character filters, an IP address edit or a drop-down list. It carries the
 * tables the editors write into (data registers, network I/O rows, IP cells).
 *
 * The owning dialog fills rows and tables, opens an editor when it is told of a
 * click (leftButtonPressed and HitTestSubItem), and reads the tables back. The
 * list itself neither selects nor focuses rows on a click.
 */
class CEditableListCtrl : public InPlaceEditList {
  Q_OBJECT

public:
  explicit CEditableListCtrl(QWidget* parent = nullptr);
  ~CEditableListCtrl() override;

  qm::EditableListData& data() noexcept { return mData; }
  const qm::EditableListData& data() const noexcept { return mData; }

  /// The text edit on the cell, or null for column 0, a missing cell or a column
  /// 4 pixels wide or less.
  CListEdit* EditSubItem(int row, int column);
  CListIpEdit* EditIpSubItem(int row, int column);
  /// The drop-down list on the cell; the owner fills its items and selection.
  CListCombo* ComboSubItem(int row, int column);

  int currentRow() const noexcept { return m_nCurRow; }
  void setCurrentRow(int row) noexcept { m_nCurRow = row; }

  CListEdit* openEdit() const;
  CListIpEdit* openIpEdit() const;
  CListCombo* openCombo() const;
  void editorClosed(QWidget* editor) override;
  /// Ends the open editors as losing the focus does (each stores its value),
  /// also while the window is not the active one.
  void EndOpenEditors();

protected:
  bool hasOpenEditor() const override;

private:
  qm::EditableListData mData;
  QPointer<CListEdit> mEdit;
  QPointer<CListIpEdit> mIpEdit;
  QPointer<CListCombo> mCombo;
  int m_nCurRow = 0;
};

}  // namespace qm::gui

#endif

#ifndef QM_GUI_UI_CEDITLISTCTRL_H
#define QM_GUI_UI_CEDITLISTCTRL_H

#include "InPlaceEditList.h"

#include <QFont>
#include <QPointer>

namespace qm::gui {

class CListCellEdit;

/**
 * @brief A report list whose cells from column 2 on are edited in place with
 * `CListCellEdit` (the truth table and the symbol table). In mode 2 the cells of
 * column 2 are shown and edited in a fixed-pitch font. Clicks go to the owner.
 */
class CEditListCtrl : public InPlaceEditList {
  Q_OBJECT

public:
  static constexpr int kFixedFontMode = 2;

  explicit CEditListCtrl(const QString& name = {}, QWidget* parent = nullptr);
  ~CEditListCtrl() override;

  /// The cell edit, or null for columns 0 and 1, a missing cell or a column 4
  /// pixels wide or less.
  CListCellEdit* EditSubItem(int row, int column);
  int GetColumnCount() const { return columnCount(); }

  int mode() const noexcept { return m_nMode; }
  void setMode(int mode);
  const QString& name() const noexcept { return m_strName; }
  const QFont& fixedFont() const noexcept { return mFixedFont; }
  CListCellEdit* openEdit() const;
  int rowsPerPage() const;

signals:
  /// The cell edit lost the focus (the symbol table reacts to it).
  void editFocusLost();
  /// A paste that the cell edit passes on to the owner (after keyForwarded).
  void pasteForwarded();

protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool hasOpenEditor() const override;

private:
  int m_nMode = 0;
  QString m_strName;
  QFont mFixedFont;
  QPointer<CListCellEdit> mEdit;
};

}  // namespace qm::gui

#endif

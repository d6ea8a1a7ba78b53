#ifndef QM_GUI_LADDER_CCOMPARERESULTDLG_H
#define QM_GUI_LADDER_CCOMPARERESULTDLG_H

#include <core/ladder/CompareResultModel.h>

#include <QDialog>

#include <functional>

namespace qm::gui {

class CHoverEditListCtrl;

/**
 * @brief "程序对比": the modeless list of a compare's differences (index,
 *        line, kind) that the ladder frame refills after every compare.
 *        Choosing a difference selects its row and hands its cursor mark to
 *        the frame, which marks the cell in the view and scrolls to it. OK and
 *        Esc hide the window.
 */
class CCompareResultDlg final : public QDialog {
  Q_OBJECT

public:
  using MarkHandler = std::function<void(const CompareResultModel::Mark&)>;

  explicit CCompareResultDlg(QWidget* parent = nullptr);
  ~CCompareResultDlg() override;

  /// Replaces the differences and fills the list again.
  void SetDifferences(std::vector<CompareDifference> differences);
  void SetMarkHandler(MarkHandler handler) { m_onMark = std::move(handler); }
  const CompareResultModel& Model() const noexcept { return m_model; }
  CHoverEditListCtrl* List() const noexcept { return m_List; }
  /// Chooses the difference of the row under a point of the list.
  void OnLButtonDown(const QPoint& listPoint);

protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  /// Columns and rows from the differences.
  void OnInitDialog();
  void SizeColumns();

  CompareResultModel m_model;
  CHoverEditListCtrl* m_List;
  MarkHandler m_onMark;
};

}  // namespace qm::gui

#endif

#ifndef QM_GUI_LADDER_COMPARERESULTLIST_H
#define QM_GUI_LADDER_COMPARERESULTLIST_H

#include <core/ladder/CompareResultModel.h>

#include <QDialog>

#include <functional>

class QTableWidget;

namespace qm::gui {

/**
 * @brief A plain modeless list of the compare result (index, line, kind),
 *        standing in until the instruction editor's compare result dialog is
 *        there. Clicking a row reports its cursor mark.
 */
class CompareResultList final : public QDialog {
  Q_OBJECT

public:
  using MarkHandler = std::function<void(const CompareResultModel::Mark&)>;

  explicit CompareResultList(QWidget* parent = nullptr);
  ~CompareResultList() override;

  /// Replaces the differences and fills the list again.
  void SetDifferences(std::vector<CompareDifference> differences);
  void SetMarkHandler(MarkHandler handler) { m_onMark = std::move(handler); }
  const CompareResultModel& Model() const noexcept { return m_model; }
  QTableWidget* Table() const noexcept { return m_pTable; }

private:
  void Fill();

  CompareResultModel m_model;
  QTableWidget* m_pTable;
  MarkHandler m_onMark;
};

}  // namespace qm::gui

#endif

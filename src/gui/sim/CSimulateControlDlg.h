#ifndef QM_GUI_SIM_CSIMULATECONTROLDLG_H
#define QM_GUI_SIM_CSIMULATECONTROLDLG_H

#include <core/sim/SimulateControlModel.h>

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace qm::gui {

class CSimRuleDlg;

/**
 * @brief The Simulate Control dialog: a tree of the rules (Rule1, Rule2, ...)
 *        with Add and Delete, and the rule editor page beside it. It edits a
 *        copy; Rules() replaces the program's list only after OK.
 */
class CSimulateControlDlg final : public QDialog {
  Q_OBJECT
public:
  CSimulateControlDlg(std::vector<SimRule> rules, QWidget* parent = nullptr);

  const std::vector<SimRule>& Rules() const noexcept { return m_model.Rules(); }
  void OnAdd();
  void OnDelete();
  void accept() override;

  QTreeWidget* m_tree;
  CSimRuleDlg* m_page;
  QPushButton* m_btnAdd;
  QPushButton* m_btnDelete;
  QLabel* m_lblMessage;  ///< the last refusal, also shown in a message box

private:
  void RebuildTree(int select);
  /// Shows rule k, or hides the page for the root or no rule.
  void ShowRule(int k);
  int SelectedRule() const;
  void Report(const QString& text);
  /// Whether the rule in view may be left: a delay that is no whole number
  /// of its range is named, and the rule stays in view to be mended.
  bool DelayTaken();

  SimulateControlModel m_model;
  QTreeWidgetItem* m_root = nullptr;
};

}  // namespace qm::gui

#endif

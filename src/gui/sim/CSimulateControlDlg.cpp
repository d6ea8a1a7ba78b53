/*
 * Edits a copied list of simulation rules through a tree and a page for the rule in view. The
 * tree's selection links the two: a rule's item carries its number from 1, the root carries 0, and
 * a page edit is stored under the number selected at that moment. Add and Delete change the model
 * first and then rebuild the tree from it, so items and rule numbers stay in step. An invalid
 * delay holds back a change of selection, Add and OK, while Delete and Cancel go through.
 */
#include "CSimulateControlDlg.h"

#include "CSimRuleDlg.h"

#include <core/model/SimRule.h>
#include <core/platform/StringTable.h>
#include <core/ui/EntryMessages.h>
#include <gui/ui/UiText.h>

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace qm::gui {

namespace {
constexpr int kRootText = 61772;
constexpr int kTooManyRules = 61752;
}  // namespace

CSimulateControlDlg::CSimulateControlDlg(std::vector<SimRule> rules, QWidget* parent)
    : QDialog(parent),
      m_tree(new QTreeWidget(this)),
      m_page(new CSimRuleDlg(this)),
      m_btnAdd(new QPushButton(QStringLiteral("Add"), this)),
      m_btnDelete(new QPushButton(QStringLiteral("Delete"), this)),
      m_lblMessage(new QLabel(this)),
      m_model(std::move(rules)) {
  setWindowTitle(QStringLiteral("Simulate Control"));
  m_tree->setHeaderHidden(true);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  LanguageButtons(buttons);
  auto* grid = new QGridLayout(this);
  grid->addWidget(m_tree, 0, 0, 1, 2);
  grid->addWidget(m_page, 0, 2);
  grid->addWidget(m_btnAdd, 1, 0);
  grid->addWidget(m_btnDelete, 1, 1);
  grid->addWidget(buttons, 1, 2);
  grid->addWidget(m_lblMessage, 2, 0, 1, 3);
  connect(buttons, &QDialogButtonBox::accepted, this, &CSimulateControlDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CSimulateControlDlg::reject);
  connect(m_btnAdd, &QPushButton::clicked, this, &CSimulateControlDlg::OnAdd);
  connect(m_btnDelete, &QPushButton::clicked, this, &CSimulateControlDlg::OnDelete);
  // Any change of the selection shows its rule, so edits always go to the rule in view.
  connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem*, QTreeWidgetItem* previous) {
    // The delay typed for the rule left would be lost unseen.
    if (previous != nullptr && !DelayTaken()) {
      // Going back would raise currentItemChanged again, and the delay still invalid would be
      // reported a second time.
      const QSignalBlocker blocker(m_tree);
      m_tree->setCurrentItem(previous);
      return;
    }
    ShowRule(SelectedRule());
  });
  connect(m_page, &CSimRuleDlg::fieldChanged, this,
          [this](SimulateControlModel::Field field, int value) { m_model.Store(SelectedRule(), field, value); });
  RebuildTree(m_model.Count() > 0 ? 1 : 0);
  m_tree->setFocus();
}

// Signals are blocked because clearing and selecting would run the selection handler on a
// half-built tree. The page is therefore shown by hand at the end.
void CSimulateControlDlg::RebuildTree(int select) {
  const QSignalBlocker blocker(m_tree);
  m_tree->clear();
  m_root = new QTreeWidgetItem(m_tree, {TableText(kRootText)});
  m_root->setData(0, Qt::UserRole, 0);
  for (int k = 1; k <= m_model.Count(); ++k) {
    auto* item = new QTreeWidgetItem(m_root, {QString::fromStdString(SimulateControlModel::RuleName(k))});
    item->setData(0, Qt::UserRole, k);
  }
  m_tree->expandAll();
  // Children count from 0 and rules from 1: with three rules, select 3 takes child(2), while 0 or
  // 4 falls back to the root.
  m_tree->setCurrentItem(select >= 1 && select <= m_model.Count() ? m_root->child(select - 1) : m_root);
  // Comes after the selection is set, since a field change raised while the page fills is stored
  // under the selected number.
  ShowRule(select);
}

int CSimulateControlDlg::SelectedRule() const {
  const QTreeWidgetItem* item = m_tree->currentItem();
  return item != nullptr ? item->data(0, Qt::UserRole).toInt() : 0;
}

void CSimulateControlDlg::ShowRule(int k) {
  const SimRule* rule = m_model.Rule(k);
  m_page->setVisible(rule != nullptr);
  if (rule != nullptr) m_page->ShowRule(*rule, k);
}

void CSimulateControlDlg::Report(const QString& text) {
  m_lblMessage->setText(text);
  auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
  LanguageButtons(box);
  box->setAttribute(Qt::WA_DeleteOnClose);
  // open() returns at once, so callers carry on while the box is up; the box deletes itself when
  // closed.
  box->open();
}

bool CSimulateControlDlg::DelayTaken() {
  // isHidden() is true just for a page put away on purpose; isVisible() would also be false before
  // the dialog itself is shown.
  if (m_page->isHidden() || m_page->DelayValid()) return true;
  Report(QString::fromStdString(EntryMessages::IntegerRange(0, SimRule::kMaxDelayMs)));
  return false;
}

void CSimulateControlDlg::OnAdd() {
  if (!DelayTaken()) return;
  if (!m_model.Add()) {
    Report(TableText(kTooManyRules));
    return;
  }
  RebuildTree(m_model.Count());
  m_tree->setFocus();
}

void CSimulateControlDlg::OnDelete() {
  // A negative result leaves the tree untouched; any other is the number to select next, 0 being
  // the root.
  const int next = m_model.Delete(SelectedRule());
  if (next < 0) return;
  RebuildTree(next);
  m_tree->setFocus();
}

void CSimulateControlDlg::accept() {
  if (!DelayTaken()) return;
  QDialog::accept();
}

}  // namespace qm::gui

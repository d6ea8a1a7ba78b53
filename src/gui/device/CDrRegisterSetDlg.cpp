/*
 * Shows the data registers as rows of a list and edits their type and value in place. The list's
 * data() holds a copy of the caller's table; the cells are formatted from it, and Table() hands it
 * back. A press in the list is turned into a row and column, for which EditCell opens a combo box
 * or a text field. An open editor stores its value when it ends, so EditCell and accept both end
 * it before they read the table.
 */
#include "CDrRegisterSetDlg.h"

#include <core/ui/DrSourceFormat.h>
#include <core/ui/NqOutputRecord.h>
#include <gui/ui/CEditableListCtrl.h>
#include <gui/ui/CListCombo.h>
#include <gui/ui/CListEdit.h>
#include <gui/ui/NumberFieldCheck.h>
#include <gui/ui/UiText.h>

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QVBoxLayout>

namespace qm::gui {

namespace {
constexpr int kHeadTexts[] = {62485, 62486, 62487, 62488};
}  // namespace

CDrRegisterSetDlg::CDrRegisterSetDlg(const std::array<std::uint8_t, EditableListData::kRegisterTableSize>& table,
                                     int drSigned, QWidget* parent)
    : QDialog(parent), m_list(new CEditableListCtrl(this)) {
  setObjectName(QStringLiteral("CDrRegisterSetDlg"));
  setWindowTitle(LanguageText("DR Register Set", "DR资料寄存器设置"));
  auto* layout = new QVBoxLayout(this);
  m_list->setObjectName(QStringLiteral("lstDr"));
  // The mode, table and sign flag go in before the rows are built, because DrRegisterRow formats
  // the cells from them.
  m_list->data().mode = ListMode::DataRegister;
  m_list->data().registers = table;
  m_list->data().signedFlag = drSigned;
  m_list->setColumnCount(5);
  QStringList heads{QString()};
  for (const int id : kHeadTexts) heads << TableText(id);
  m_list->setHorizontalHeaderLabels(heads);
  m_list->horizontalHeader()->setSectionsClickable(false);
  m_list->horizontalHeader()->setStretchLastSection(true);
  m_list->verticalHeader()->hide();
  m_list->setShowGrid(true);
  // Column 0 has an empty heading and no width, so the visible cells start at column 1, as in the
  // fill loop below.
  m_list->setColumnWidth(0, 0);
  m_list->setMinimumSize(380, 260);
  m_list->setRowCount(kDrRegisterRows);
  for (int row = 0; row < kDrRegisterRows; ++row) {
    const DrSourceRow cells = DrRegisterRow(m_list->data(), row);
    int column = 1;
    for (const std::string* text : {&cells.number, &cells.type, &cells.value, &cells.range}) {
      m_list->setItem(row, column++, new QTableWidgetItem(QString::fromStdString(*text)));
    }
  }
  layout->addWidget(m_list);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  LanguageButtons(buttons);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CDrRegisterSetDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CDrRegisterSetDlg::reject);
  // The column starts at -1, so a press that hits no cell is turned away by the range test in
  // EditCell.
  connect(m_list, &CEditableListCtrl::leftButtonPressed, this, [this](const QPoint& point) {
    int column = -1;
    const int row = m_list->HitTestSubItem(point, &column);
    EditCell(row, column);
  });
}

// The reference points into the list's data and is valid only as long as the dialog lives.
const std::array<std::uint8_t, EditableListData::kRegisterTableSize>& CDrRegisterSetDlg::Table() const {
  return m_list->data().registers;
}

void CDrRegisterSetDlg::EditCell(int row, int column) {
  if (row < 0 || row >= kDrRegisterRows || (column != kTypeColumn && column != kValueColumn)) return;
  m_list->setFocus();  // ends an open editor, which stores its value
  m_list->EndOpenEditors();
  m_list->setCurrentRow(row);
  // Read after the open editor has ended, since that editor may have just changed this row's type.
  const int kind = m_list->data().registerType(row);
  if (column == kTypeColumn) {
    CListCombo* combo = m_list->ComboSubItem(row, column);
    if (combo == nullptr) return;
    for (const char* item : NqOutputRecord::KindItems()) combo->addItem(QString::fromLatin1(item));
    // Kinds 0 and 1 share the first item; from there on the item is the kind less one, so kind 2
    // selects item 1 and kind 3 item 2.
    combo->setCurrentIndex(kind <= 1 ? 0 : kind - 1);
    return;
  }
  if (CListEdit* edit = m_list->EditSubItem(row, column)) {
    // A signed constant needs six characters, as in -32768, an unsigned one five, as in 65535.
    // Kinds from 2 up take at most two.
    edit->setMaxLength(kind >= 2 ? 2 : m_list->data().signedFlag != 0 ? 6 : 5);
  }
}

void CDrRegisterSetDlg::accept() {
  setFocus();  // the open editor stores its value first
  m_list->EndOpenEditors();
  // An emptied constant or a lone "-" would be stored as 0.
  const EditableListData& data = m_list->data();
  const IntegerField rule = data.signedFlag != 0 ? IntegerField::Word() : IntegerField::Unsigned();
  // Only rows of kind 0 or 1 hold a constant and are checked; the others are skipped. The callback
  // lets the check open the value cell of a refused row, and the dialog stays open.
  if (!CheckNumberCells(
          *m_list, kValueColumn, kDrRegisterRows, rule, [this](int row) { EditCell(row, kValueColumn); },
          [&data](int row) { return data.registerType(row) <= 1; })) {
    return;
  }
  QDialog::accept();
}

}  // namespace qm::gui

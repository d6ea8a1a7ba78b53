/*
 * Builds an editor page from the table entry held by its OperandRowsPage. The constructor creates
 * the optional controls only where that entry calls for them, so later code tests their pointers
 * for null. Picks end in Refresh(), which shows the record first, then the live values and last
 * the enabled states. Typing takes shorter paths: the value of a row and the hex field update each
 * other without a full refresh. The vectors of rows, labels, ranges and live fields share one
 * index, the table row.
 */
#include "CLadOperandPage.h"

#include "CLadErrorCoilBox.h"
#include <gui/ui/CLadPresetRow.h>
#include <gui/ui/PageControls.h>

#include <gui/ui/CDecimalMaskEdit.h>
#include <gui/ui/CHexMaskEdit.h>
#include <gui/ui/CIntegerEdit.h>
#include <gui/ui/COperandCombo.h>
#include <gui/ui/UiText.h>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace qm::gui {

namespace {

constexpr int kWholeDigits = 9;

// The views need not end in a null character, so each is copied to a std::string for c_str(); the
// copies live until LanguageText() returns.
QString Text(std::string_view english, std::string_view chinese) {
  return LanguageText(std::string(english).c_str(), std::string(chinese).c_str());
}

// The field is disabled rather than set read-only, so it takes no focus either.
QLineEdit* ReadOnlyField(QWidget* parent, const QString& name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setEnabled(false);
  return edit;
}

}  // namespace

CLadOperandPage::CLadOperandPage(OperandRowsPage& model, QWidget* parent)
    : CLadInstructionPage(model, parent), m_page(model) {
  BuildFunction();
  if (m_page.HasErrorCoil()) BuildErrorCoil();
  BuildRows();
  if (m_page.Layout().selectors) BuildSelectors();
}

CLadOperandPage::~CLadOperandPage() = default;

void CLadOperandPage::BuildFunction() {
  const OperandPageInfo& layout = m_page.Layout();
  const bool role = layout.values == OperandValues::Register;  // the registers' fixed roles
  // The group is left out only if it would be empty: no caption, no live output and no role text.
  // A slot of 0 counts as present; only a negative one means none.
  if (layout.english.empty() && layout.outputLiveSlot < 0 && !role) return;
  auto* group = new QGroupBox(LanguageText("Function", "功能"), this);
  auto* grid = new QGridLayout(group);
  if (!layout.english.empty()) grid->addWidget(new QLabel(Text(layout.english, layout.chinese), group), 0, 0, 1, 2);
  if (layout.outputLiveSlot >= 0) {
    m_edtOutput = ReadOnlyField(group, QStringLiteral("edtOutput"));
    grid->addWidget(new QLabel(LanguageText("Current:", "当前值:"), group), 1, 0);
    grid->addWidget(m_edtOutput, 1, 1);
  }
  if (role) {
    m_lblRole = new QLabel(group);
    m_lblRole->setObjectName(QStringLiteral("lblRole"));
    m_lblRole->setWordWrap(true);
    grid->addWidget(m_lblRole, 2, 0, 1, 2);
  }
  Body()->addWidget(group);
}

void CLadOperandPage::BuildErrorCoil() {
  // The box gets Refresh() as its callback, so a change made there shows the whole page again. The
  // two pointers taken next refer to the box's own fields.
  m_pErrorCoil = CLadErrorCoilBox::Make(m_page, [this] { Refresh(); }, this);
  m_cbxErrorKind = m_pErrorCoil->m_cbxErrorKind;
  m_edtErrorNumber = m_pErrorCoil->m_edtErrorNumber;
  Body()->addWidget(m_pErrorCoil);
}

void CLadOperandPage::BuildRows() {
  auto* group = new QGroupBox(this);
  auto* grid = new QGridLayout(group);
  // Every row of the table, whether the shown element uses it or not.
  const int rows = static_cast<int>(m_page.Layout().rows.size());
  for (int row = 0; row < rows; ++row) BuildRow(*grid, row);
  if (m_page.HasHex()) BuildHex(*grid, rows);
  Body()->addWidget(group);
}

// Must run in ascending row order, because it appends exactly one entry to each of the parallel
// vectors. A missing range label or live field is stored as null to keep the index equal to the
// row.
void CLadOperandPage::BuildRow(QGridLayout& grid, int row) {
  QWidget* group = grid.parentWidget();
  const OperandRowInfo& info = m_page.Layout().rows[static_cast<std::size_t>(row)];
  const QString mask = Utf8Text(m_page.ValueMask(row));
  QLineEdit* value = nullptr;
  // A mask with a decimal point, such as ##.##, gets a decimal field; any other, even an empty
  // one, gets a whole-number field. Refresh() later tells the two apart by their type.
  if (mask.contains(QLatin1Char('.'))) {
    value = new CDecimalMaskEdit(mask, group);
  } else {
    auto* whole = new CIntegerEdit(kWholeDigits, group);
    if (!mask.isEmpty()) whole->SetMask(mask);
    value = whole;
  }
  // Where the value and the reference number share one place, only the one
  // in use shows; else the other is disabled.
  const auto placement = m_page.Layout().liveInValue ? CLadPresetRow::Placement::SideBySide
                                                     : CLadPresetRow::Placement::Shared;
  auto* preset = new CLadPresetRow(m_page, row, info.slot, value, group, placement);
  // A choice may change other controls, so it refreshes the page; a typed value only rewrites the
  // hex view and leaves the field being typed in alone.
  preset->m_onChoice = [this] { Refresh(); };
  preset->m_onValue = [this] { ShowHex(); };
  m_rows.push_back(preset);
  auto* place = new QHBoxLayout;
  place->addWidget(value);
  place->addWidget(preset->m_edtSource);
  auto* label = new QLabel(Text(info.english, info.chinese), group);
  label->setObjectName(QStringLiteral("lblRow%1").arg(row));
  m_lblRows.push_back(label);
  grid.addWidget(label, row, 0);
  grid.addWidget(preset->m_cbxType, row, 1);
  grid.addLayout(place, row, 2);
  QLabel* range = nullptr;
  if (info.rangeText) {
    range = new QLabel(group);
    range->setObjectName(QStringLiteral("lblRange%1").arg(row));
    grid.addWidget(range, row, 3);
  }
  m_lblRanges.push_back(range);
  QLineEdit* live = nullptr;
  // A row gets its own live field only if it has a live slot and the page does not show live
  // values in the value field.
  if (info.liveSlot >= 0 && !m_page.Layout().liveInValue) {
    live = ReadOnlyField(group, QStringLiteral("edtLive%1").arg(row));
    grid.addWidget(live, row, 4);
  }
  m_edtLive.push_back(live);
}

void CLadOperandPage::BuildHex(QGridLayout& grid, int line) {
  QWidget* group = grid.parentWidget();
  m_edtHex = new CHexMaskEdit(QStringLiteral("####"), group);
  m_edtHex->setObjectName(QStringLiteral("edtHex"));
  grid.addWidget(new QLabel(QStringLiteral("HEX"), group), line, 0);
  grid.addWidget(m_edtHex, line, 2);
  connect(m_edtHex, &QLineEdit::textEdited, this, &CLadOperandPage::OnHexEdited);
}

void CLadOperandPage::BuildSelectors() {
  auto* group = new QGroupBox(this);
  auto* grid = new QGridLayout(group);
  QStringList entries;
  for (const std::string& entry : m_page.SelectorEntries()) entries << QString::fromStdString(entry);
  for (int s = 0; s < OperandRowsPage::kSelectors; ++s) {
    const auto at = static_cast<std::size_t>(s);
    m_cbxSelector[at] = new QComboBox(group);
    m_cbxSelector[at]->setObjectName(QStringLiteral("cbxSelector%1").arg(s));
    m_cbxSelector[at]->addItems(entries);
    m_edtSelector[at] = new QLineEdit(group);
    m_edtSelector[at]->setObjectName(QStringLiteral("edtSelector%1").arg(s));
    // The captions count from 1 while the index counts from 0, so selector 0 is labelled S1.
    grid->addWidget(new QLabel(QStringLiteral("S%1").arg(s + 1), group), s, 0);
    grid->addWidget(m_cbxSelector[at], s, 1);
    grid->addWidget(m_edtSelector[at], s, 2);
    // The index s is captured by value, since the loop variable is gone when the signal arrives.
    connect(m_cbxSelector[at], &QComboBox::activated, this, [this, s](int entry) {
      m_page.ChooseSelector(s, entry);
      Refresh();
      m_cbxSelector[static_cast<std::size_t>(s)]->setFocus();
    });
    connect(m_edtSelector[at], &QLineEdit::textEdited, this,
            [this, s](const QString& text) { OnSelectorEdited(s, text); });
  }
  Body()->addWidget(group);
}

// The last shown text goes to the model together with the new one, so m_strHexShown must follow
// each accepted edit. The hex field belongs to row 0, so a page with one needs at least one row.
void CLadOperandPage::OnHexEdited(const QString& text) {
  const HexNumberField::Edit edit = m_page.EditHex(m_strHexShown.toStdString(), text.toStdString());
  // Either way the DEC field shows the record; a refused value puts back both.
  m_rows.front()->Refresh();
  if (edit.accepted) {
    m_strHexShown = text;
  } else {
    ShowHex();
  }
}

void CLadOperandPage::OnSelectorEdited(int selector, const QString& text) {
  const auto at = static_cast<std::size_t>(selector);
  TypeNumber(*m_edtSelector[at], m_strSelectorShown[at], text, [this, selector](auto previous, auto typed, int caret) {
    return m_page.EditSelectorNumber(selector, previous, typed, caret);
  });
}

void CLadOperandPage::ShowHex() {
  if (m_edtHex == nullptr) return;
  m_strHexShown = QString::fromStdString(m_page.HexText());
  SetEditText(*m_edtHex, m_strHexShown);
}

// A row's live text goes to its own field if it has one. Otherwise it replaces the value only
// while the page is read-only and the text is not empty: a live "120" is then shown in place of
// the stored value, while an empty text leaves that value standing. On an editable page the value
// field keeps the record.
void CLadOperandPage::ShowLiveValues() {
  for (std::size_t r = 0; r < m_rows.size(); ++r) {
    const QString live = QString::fromStdString(m_page.LiveText(static_cast<int>(r)));
    if (m_edtLive[r] != nullptr) {
      m_edtLive[r]->setText(live);
    } else if (m_page.IsReadOnly() && !live.isEmpty()) {
      SetEditText(*m_rows[r]->m_edtValue, live);
    }
  }
  if (m_edtOutput != nullptr) m_edtOutput->setText(QString::fromStdString(m_page.LiveOutputText()));
}

void CLadOperandPage::Refresh() {
  CLadInstructionPage::Refresh();
  for (std::size_t r = 0; r < m_rows.size(); ++r) {
    // A decimal field's mask may follow the element (the ramp's gain or Ta).
    if (auto* decimal = qobject_cast<CDecimalMaskEdit*>(m_rows[r]->m_edtValue)) {
      // The mask is set before the row is refreshed, so the value is written under the mask that
      // belongs to it.
      SetMaskQuietly(*decimal, Utf8Text(m_page.ValueMask(static_cast<int>(r))));
    }
    m_rows[r]->Refresh();
    if (m_lblRanges[r] != nullptr) {
      m_lblRanges[r]->setText(QString::fromStdString(m_page.RangeText(static_cast<int>(r))));
    }
  }
  ShowHex();
  if (m_lblRole != nullptr) m_lblRole->setText(QString::fromStdString(m_page.RoleText()));
  if (m_pErrorCoil != nullptr) m_pErrorCoil->Refresh();
  for (std::size_t s = 0; s < m_cbxSelector.size(); ++s) {
    // The selector pointers are null on pages whose layout has no selectors.
    if (m_cbxSelector[s] == nullptr) continue;
    SelectQuietly(*m_cbxSelector[s], m_page.SelectorSelection(static_cast<int>(s)));
    m_strSelectorShown[s] = QString::fromStdString(m_page.SelectorNumberText(static_cast<int>(s)));
    SetEditText(*m_edtSelector[s], m_strSelectorShown[s]);
  }
  // Has to follow the row refresh, which would otherwise write the stored values over the live
  // ones.
  ShowLiveValues();
  SetEditable(!m_page.IsReadOnly());
}

void CLadOperandPage::SetEditable(bool editable) {
  CLadInstructionPage::SetEditable(editable);
  // Each row's fields follow its stored kind as well as the lock.
  for (CLadPresetRow* row : m_rows) row->SetEditable(editable);
  // The hex field can be edited only while row 0 holds a constant.
  if (m_edtHex != nullptr) m_edtHex->setEnabled(editable && m_page.Row(0).constant);
  if (m_pErrorCoil != nullptr) m_pErrorCoil->SetEditable(editable);
  for (std::size_t s = 0; s < m_cbxSelector.size(); ++s) {
    if (m_cbxSelector[s] == nullptr) continue;
    m_cbxSelector[s]->setEnabled(editable);
    // Entry 0 leaves the number field disabled; from entry 1 on it can be edited, unless the page
    // is locked.
    m_edtSelector[s]->setEnabled(editable && m_page.SelectorSelection(static_cast<int>(s)) > 0);
  }
}

}  // namespace qm::gui

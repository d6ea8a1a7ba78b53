/*
 * Lets the user set up a link element through five lists that write to a LinkPageModel as soon as
 * an entry is picked. A pick runs one model call and then a full Refresh(), because a new
 * direction changes what the other lists hold. The from and to lists swap roles with the
 * direction: one shows the local ranges, the other the link bit groups, and both the handlers and
 * Refresh() ask Sending() which is which.
 */
#include "CLadLinkPage.h"

#include <gui/ui/PageControls.h>

#include <core/ladder/LinkPageModel.h>
#include <gui/ui/UiText.h>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace qm::gui {

namespace {

QComboBox* List(QWidget* parent, const char* name) {
  auto* list = new QComboBox(parent);
  list->setObjectName(QString::fromLatin1(name));
  return list;
}

}  // namespace

CLadLinkPage::CLadLinkPage(LinkPageModel& model, QWidget* parent)
    : CLadInstructionPage(model, parent), m_link(model) {
  const ModeRow function = MakeModeRow();
  m_cbxDirection = function.mode;
  m_cbxDirection->addItems({QStringLiteral("1"), QStringLiteral("2")});
  function.range->setText(QStringLiteral("(1~2)"));
  m_lblDirection = function.text;
  m_lblDirection->setObjectName(QStringLiteral("lblDirection"));
  Body()->addWidget(function.group);

  auto* ranges = new QGroupBox(this);
  auto* grid = new QGridLayout(ranges);
  m_cbxFirst = List(ranges, "cbxFirst");
  m_cbxCount = List(ranges, "cbxCount");
  m_cbxFrom = List(ranges, "cbxFrom");
  m_cbxTo = List(ranges, "cbxTo");
  grid->addWidget(new QLabel(LanguageText("Coil number:", "线圈编号:"), ranges), 0, 0);
  grid->addWidget(m_cbxFirst, 0, 1);
  grid->addWidget(new QLabel(LanguageText("Select 1~8:", "选择1~8:"), ranges), 1, 0);
  grid->addWidget(m_cbxCount, 1, 1);
  grid->addWidget(new QLabel(LanguageText("From", "从"), ranges), 2, 0);
  grid->addWidget(m_cbxFrom, 2, 1);
  grid->addWidget(new QLabel(TableText(61520), ranges), 3, 0);
  grid->addWidget(m_cbxTo, 3, 1);
  Body()->addWidget(ranges);

  // The activated signal comes only from a user's pick, so filling the lists in Refresh() does not
  // run these handlers.
  Connect(m_cbxDirection, &CLadLinkPage::OnDirection);
  Connect(m_cbxCount, &CLadLinkPage::OnCount);
  Connect(m_cbxFirst, &CLadLinkPage::OnFirst);
  Connect(m_cbxFrom, &CLadLinkPage::OnFrom);
  Connect(m_cbxTo, &CLadLinkPage::OnTo);
}

CLadLinkPage::~CLadLinkPage() = default;

// The model call must come before Refresh(), which reads the new state back, and the focus is set
// last, once the lists are filled.
void CLadLinkPage::Connect(QComboBox* list, void (CLadLinkPage::*choose)(int)) {
  connect(list, &QComboBox::activated, this, [this, list, choose](int entry) {
    (this->*choose)(entry);
    Refresh();
    list->setFocus();
  });
}

void CLadLinkPage::OnDirection(int entry) { m_link.ChooseDirection(entry); }

void CLadLinkPage::OnCount(int entry) { m_link.ChooseCount(entry); }

void CLadLinkPage::OnFirst(int entry) { m_link.ChooseFirst(entry); }

// The same entry means different things by direction: entry 2 becomes ChooseRange(2) when sending,
// but ChooseGroup(2) when receiving.
void CLadLinkPage::OnFrom(int entry) {
  if (m_link.Sending()) {
    m_link.ChooseRange(entry);
  } else {
    m_link.ChooseGroup(entry);
  }
}

// A pick is dropped while sending, and the Refresh() that follows shows the model's own group
// again.
void CLadLinkPage::OnTo(int entry) {
  if (!m_link.Sending()) m_link.ChooseRange(entry);
}

void CLadLinkPage::Refresh() {
  CLadInstructionPage::Refresh();
  SelectQuietly(*m_cbxDirection, m_link.DirectionSelection());
  // A text id of 0 means no text; the label is then cleared so that an earlier direction's text
  // does not stay.
  const int text = m_link.DirectionTextId();
  m_lblDirection->setText(text != 0 ? TableText(text) : QString());
  QComboBox& range = m_link.Sending() ? *m_cbxFrom : *m_cbxTo;
  QComboBox& groups = m_link.Sending() ? *m_cbxTo : *m_cbxFrom;
  ShowChoices(range, m_link.RangeEntries(), m_link.RangeSelection());
  ShowChoices(groups, m_link.GroupEntries(), m_link.GroupSelection());
  ShowChoices(*m_cbxCount, m_link.CountEntries(), m_link.CountSelection());
  ShowChoices(*m_cbxFirst, m_link.FirstEntries(), m_link.FirstSelection());
  SetEditable(!m_link.IsReadOnly());
}

void CLadLinkPage::SetEditable(bool editable) {
  CLadInstructionPage::SetEditable(editable);
  for (QComboBox* list : {m_cbxDirection, m_cbxFirst, m_cbxCount, m_cbxFrom}) list->setEnabled(editable);
  // The station decides a sending element's group.
  m_cbxTo->setEnabled(editable && !m_link.Sending());
}

}  // namespace qm::gui

/*
 * Shows 64 link bits as eight rows of flat buttons and lets a click flip one. A click changes only
 * the model; the button texts are written by Refresh, which the model's change listener calls.
 */
#include "CIOLinkToolDlg.h"

#include <core/sim/LadSimTools.h>

#include <gui/ui/UiText.h>

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace qm::gui {

namespace {
// Captions of the string table, in the edition's language.
constexpr int kIOLinkStatusToolText = 64323;
}  // namespace

CIOLinkToolDlg::CIOLinkToolDlg(LadSimTools& tools, QWidget* parent)
    : CSimToolWindow(tools, QStringLiteral("IoLinkTool"), TableText(kIOLinkStatusToolText), parent) {
  RemoveCloseBox();
  auto* grid = new QGridLayout(this);
  grid->setSpacing(1);
  IoLinkToolModel& model = Tools().IoLink();
  for (int r = 0; r < 8; ++r) {
    grid->addWidget(new QLabel(QStringLiteral("W%1~W%2:").arg(8 * r + 8, 2, 10, QChar('0')).arg(8 * r + 1, 2, 10, QChar('0')), this), r, 0);
    for (int j = 0; j < 8; ++j) {
      // Bits run from right to left within a row: for r = 2 and j = 3, k is 19 (W20) and the
      // button goes to column 5, since column 0 holds the label and bit 0 of the row sits in
      // column 8.
      const int k = 8 * r + j;
      auto* button = new QPushButton(QStringLiteral("0"), this);
      button->setFlat(true);
      button->setFixedSize(16, 18);
      grid->addWidget(button, r, 8 - j);
      connect(button, &QPushButton::clicked, this, [&model, k] { model.ToggleBit(k); });
      m_buttons[static_cast<std::size_t>(k)] = button;
    }
  }
  model.SetChangedListener([this] { Refresh(); });
}

void CIOLinkToolDlg::OnShowTool() { Tools().IoLink().RefreshBits(); }

void CIOLinkToolDlg::Refresh() {
  for (int k = 0; k < IoLinkToolModel::kBits; ++k) {
    m_buttons[static_cast<std::size_t>(k)]->setText(Tools().IoLink().Bit(k) != 0 ? QStringLiteral("1") : QStringLiteral("0"));
  }
}

}  // namespace qm::gui

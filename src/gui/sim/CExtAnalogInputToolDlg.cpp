/*
 * Shows the expansion analog channels as voltage boxes, with a second column of currents that a
 * button shows or hides. Edits in either column go to the model, whose change listener calls
 * Refresh to bring both columns, the button caption and the window size in line with it. The mode
 * itself is kept in the model, not here.
 */
#include "CExtAnalogInputToolDlg.h"

#include "CSimChannelBox.h"

#include <core/platform/StringTable.h>
#include <core/sim/LadSimTools.h>
#include <core/sim/SimToolScale.h>
#include <gui/ui/LiveNumberGuard.h>
#include <gui/ui/UiText.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace qm::gui {

namespace {

// Captions of the string table, in the edition's language.
constexpr int kExpansionAnalogInputText = 64324;
constexpr int kHideCurrentText = 61718;
constexpr int kShowCurrentText = 61719;
}  // namespace

CExtAnalogInputToolDlg::CExtAnalogInputToolDlg(LadSimTools& tools, QWidget* parent)
    : CSimToolWindow(tools, QStringLiteral("ExtAnalogTool"), TableText(kExpansionAnalogInputText), parent) {
  RemoveCloseBox();
  auto* grid = new QGridLayout(this);
  ExtAnalogToolModel& model = Tools().ExtAnalog();
  for (int ch = 0; ch < ExtAnalogToolModel::kChannels; ++ch) {
    const auto i = static_cast<std::size_t>(ch);
    // Captions and object names start at 5, after the analog input tool's four channels, while the
    // model counts from 0: channel 0 is Analog 5.
    auto* box = new CSimChannelBox(QStringLiteral("Analog %1").arg(ch + 5), QStringLiteral("V"),
                                   SimToolScale::kMaxPosition, CSimChannelBox::VoltsRange(), this);
    box->setObjectName(QStringLiteral("grpAnalog%1").arg(ch + 5));
    box->Field()->setInputMask(QStringLiteral("9.99"));
    // The current column: each field in a frame of its own with its unit.
    m_grpCurrent[i] = new QGroupBox(this);
    m_grpCurrent[i]->setObjectName(QStringLiteral("grpCurrent%1").arg(ch + 5));
    m_edtCurrent[i] = new QLineEdit(m_grpCurrent[i]);
    m_edtCurrent[i]->setObjectName(QStringLiteral("edtCurrent%1").arg(ch + 5));
    // The mask alone would let 99.99 through; the upper limit comes from the guard below.
    m_edtCurrent[i]->setInputMask(QStringLiteral("99.99"));
    auto* row = new QHBoxLayout(m_grpCurrent[i]);
    row->addWidget(m_edtCurrent[i]);
    row->addWidget(new QLabel(QStringLiteral("mA"), m_grpCurrent[i]));
    grid->addWidget(box, ch, 0);
    grid->addWidget(m_grpCurrent[i], ch, 1);
    m_channels[i] = box;
    connect(box, &CSimChannelBox::textTyped, this, [&model, ch](const QString& text) { model.ChangeVolts(ch, text.toStdString()); });
    connect(box, &CSimChannelBox::positionChosen, this, [&model, ch](int position) { model.SetPosition(ch, position); });
    connect(box, &CSimChannelBox::pageStepped, this, [&model, ch](int direction) { model.StepChannel(ch, direction); });
    // An emptied current drives nothing either; a larger one is lowered to the largest.
    auto* current = new LiveNumberGuard(*m_edtCurrent[i], QStringLiteral("00.00"),
                                        QString::number(SimToolScale::kMaxCurrentMa, 'f', 2));
    connect(current, &LiveNumberGuard::typed, this, [&model, ch](const QString& text) { model.ChangeCurrent(ch, text.toStdString()); });
    connect(box, &CSimChannelBox::refused, this, &CExtAnalogInputToolDlg::RefuseEmptied);
    // Refresh skips a current field that has the focus, as one just emptied by typing may have.
    // The kept text is therefore written back here first.
    connect(current, &LiveNumberGuard::refused, this, [this, i, &model, ch](const QString& message) {
      // Blocks the field's signals, so the text set by the program is not taken for typing.
      const QSignalBlocker blocker(m_edtCurrent[i]);
      m_edtCurrent[i]->setText(QString::fromStdString(model.CurrentText(ch)));
      RefuseEmptied(message);
    });
  }
  m_btnCurrent = new QPushButton(this);
  m_btnCurrent->setObjectName(QStringLiteral("btnCurrent"));
  // The row just below the channels, whose rows are 0 to kChannels - 1.
  grid->addWidget(m_btnCurrent, ExtAnalogToolModel::kChannels, 0);
  // Changes the model alone; the caption and the current column follow through the listener.
  connect(m_btnCurrent, &QPushButton::clicked, this, [&model] { model.ToggleCurrent(); });
  model.SetChangedListener([this] { Refresh(); });
  SetHiddenByEnterAndEscape();
}

// Puts the model's kept values back before showing the message, so the user reads it beside the
// restored voltage.
void CExtAnalogInputToolDlg::RefuseEmptied(const QString& message) {
  Refresh();
  ShowMessage(message);
}

void CExtAnalogInputToolDlg::OnShowTool() { Tools().ExtAnalog().Open(); }

void CExtAnalogInputToolDlg::Refresh() {
  const ExtAnalogToolModel& model = Tools().ExtAnalog();
  const bool currentMode = model.CurrentMode();
  const bool enabled = model.InputsEnabled();
  // The caption names what the next press does, so it offers hiding while the currents are shown.
  m_btnCurrent->setText(TableText(currentMode ? kHideCurrentText : kShowCurrentText));
  for (int ch = 0; ch < ExtAnalogToolModel::kChannels; ++ch) {
    const auto i = static_cast<std::size_t>(ch);
    const float volts = model.Volts(ch);
    m_channels[i]->Show(QString::fromStdString(SimToolScale::Fixed(volts, 4, 2)), SimToolScale::ExtVoltsPosition(volts));
    // In current mode the currents are the inputs.
    m_channels[i]->SetInputsEnabled(enabled && !currentMode);
    m_grpCurrent[i]->setVisible(currentMode);
    // Needs no check of the mode, since the frame around the field is hidden outside current mode.
    m_edtCurrent[i]->setEnabled(enabled);
    const QString current = QString::fromStdString(model.CurrentText(ch));
    // A typed digit can change the model and so lead back here; rewriting the focused field would
    // disturb the entry. Equal text is skipped too, as setText would move the cursor.
    if (!m_edtCurrent[i]->hasFocus() && m_edtCurrent[i]->text() != current) {
      const QSignalBlocker blocker(m_edtCurrent[i]);
      m_edtCurrent[i]->setText(current);
    }
  }
  // Comes after the loop, when the current frames are shown or hidden, so the window fits the
  // columns now visible.
  adjustSize();
}

}  // namespace qm::gui

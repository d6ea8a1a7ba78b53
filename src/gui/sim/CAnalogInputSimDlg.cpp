/*
 * Builds the analog input tool: per channel a voltage box with an ON and an OFF button beside it.
 * Every input goes to the analog model, and the model's change listener calls Refresh, which sets
 * texts, sliders, buttons and the number of visible channels. The window also tells the tools
 * whether it exists, from its first showing to its destruction.
 */
#include "CAnalogInputSimDlg.h"

#include "CSimChannelBox.h"

#include <core/model/CProgramBase.h>
#include <core/sim/LadSimTools.h>
#include <core/sim/SimToolScale.h>

#include <gui/ui/UiText.h>

#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qm::gui {

namespace {
// Captions of the string table, in the edition's language.
constexpr int kAnalogInputText = 64325;
}  // namespace

CAnalogInputSimDlg::CAnalogInputSimDlg(LadSimTools& tools, QWidget* parent)
    : CSimToolWindow(tools, QStringLiteral("AnalogInputTool"), TableText(kAnalogInputText), parent) {
  auto* column = new QVBoxLayout(this);
  AnalogInputToolModel& model = Tools().Analog();
  for (int ch = 0; ch < AnalogInputToolModel::kChannels; ++ch) {
    const auto i = static_cast<std::size_t>(ch);
    auto* box = new CSimChannelBox(QStringLiteral("Analog %1").arg(ch + 1), QStringLiteral("V"),
                                   SimToolScale::kMaxPosition, CSimChannelBox::VoltsRange(), this);
    box->setObjectName(QStringLiteral("grpAnalog%1").arg(ch + 1));
    // The mask takes one whole digit and two decimals, so nothing above 9.99 can be typed.
    box->Field()->setInputMask(QStringLiteral("9.99"));
    m_btnOn[i] = new CHotButton(QStringLiteral("ON"), box);
    m_btnOff[i] = new CHotButton(QStringLiteral("OFF"), box);
    for (CHotButton* button : {m_btnOn[i], m_btnOff[i]}) {
      // Raised three-dimensional buttons, pressed in while their state holds.
      button->SetFlat(false, false);
      // Checkable so that Refresh can show the state; the press itself reaches the model through
      // clicked.
      button->setCheckable(true);
      button->setObjectName(button == m_btnOn[i] ? QStringLiteral("btnOn%1").arg(ch + 1)
                                                  : QStringLiteral("btnOff%1").arg(ch + 1));
    }
    // The cast relies on CSimChannelBox laying itself out in a QGridLayout; with another layout
    // class it would be undefined behaviour. The buttons go into column 3, ON above OFF.
    auto* grid = static_cast<QGridLayout*>(box->layout());
    grid->addWidget(m_btnOn[i], 0, 3);
    grid->addWidget(m_btnOff[i], 1, 3);
    column->addWidget(box);
    m_channels[i] = box;

    connect(box, &CSimChannelBox::textTyped, this,
            [&model, ch](const QString& text) { model.SetChannelValue(ch, SimToolScale::ParseDecimal(text.toStdString())); });
    connect(box, &CSimChannelBox::refused, this, [this](const QString& message) {
      Refresh();
      ShowMessage(message);
    });
    // A position is in hundredths of a volt: 250 becomes 2.5. Dividing as integers would give 2.
    connect(box, &CSimChannelBox::positionChosen, this,
            [&model, ch](int position) { model.SetChannelValue(ch, static_cast<float>(position) / 100.0f); });
    connect(box, &CSimChannelBox::pageStepped, this, [&model, ch](int direction) { model.StepChannel(ch, direction); });
    connect(m_btnOn[i], &QPushButton::clicked, this, [&model, ch] { model.PressOn(ch); });
    connect(m_btnOff[i], &QPushButton::clicked, this, [&model, ch] { model.PressOff(ch); });
  }
  model.SetChangedListener([this] { Refresh(); });
  SetHiddenByEnterAndEscape();
}

// Refresh reads values from the model alone, so the program's have to be loaded into it first.
void CAnalogInputSimDlg::OnShowTool() { Tools().Analog().LoadFromProgram(); }

void CAnalogInputSimDlg::Refresh() {
  const AnalogInputToolModel& model = Tools().Analog();
  const CProgramBase* program = Tools().Program();
  // With no program loaded, 0x10 serves as the model code, so the count of visible channels is
  // still defined.
  const int visible = AnalogInputToolModel::VisibleChannels(program != nullptr ? program->m_nModelCode : 0x10);
  for (int ch = 0; ch < AnalogInputToolModel::kChannels; ++ch) {
    const auto i = static_cast<std::size_t>(ch);
    const float volts = model.Volts(ch);
    m_channels[i]->Show(QString::fromStdString(SimToolScale::Fixed(volts, 0, 2)), SimToolScale::VoltsPosition(volts));
    m_channels[i]->setVisible(ch < visible);
    // Any state other than 0 counts as ON, so one of the two buttons is checked. setChecked does
    // not emit clicked, so showing a state does not press a button in the model.
    m_btnOn[i]->setChecked(model.State(ch) != 0);
    m_btnOff[i]->setChecked(model.State(ch) == 0);
  }
}

void CAnalogInputSimDlg::showEvent(QShowEvent* event) {
  // Made once, then only shown and hidden: from now on the rules and the
  // input status tool drive it, also while it is hidden.
  Tools().SetAnalogToolWindowExists(true);
  CSimToolWindow::showEvent(event);
}

// Hiding the window does not clear the flag here, destruction does. The tools must therefore still
// exist at this point.
CAnalogInputSimDlg::~CAnalogInputSimDlg() { Tools().SetAnalogToolWindowExists(false); }

}  // namespace qm::gui

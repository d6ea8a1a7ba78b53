/*
 * Shows the temperature channels as a column of boxes over the temperature model. Typed text,
 * slider positions and page steps go from a box to the model, and the model's change listener
 * calls Refresh, which writes the kept values back to the boxes. The window itself stores no
 * values.
 */
#include "CATInputToolDlg.h"

#include "CSimChannelBox.h"

#include <core/sim/LadSimTools.h>
#include <core/sim/SimToolScale.h>

#include <gui/ui/CMultiMaskEdit.h>
#include <gui/ui/UiText.h>

#include <QLineEdit>
#include <QVBoxLayout>

namespace qm::gui {

namespace {
// Captions of the string table, in the edition's language.
constexpr int kAnalogTemperatureInputToolText = 64322;
}  // namespace

CATInputToolDlg::CATInputToolDlg(LadSimTools& tools, QWidget* parent)
    : CSimToolWindow(tools, QStringLiteral("TemperatureTool"), TableText(kAnalogTemperatureInputToolText), parent) {
  auto* column = new QVBoxLayout(this);
  // The handlers below hold this reference, so the tools must outlive the window's connections.
  TemperatureToolModel& model = Tools().Temperature();
  for (int ch = 0; ch < TemperatureToolModel::kChannels; ++ch) {
    // Three whole digits and one decimal, in the C locale the tool reads them in.
    auto* field = new CMultiMaskEdit(nullptr, EditLocale::usDefaults());
    field->SetMask(QStringLiteral("###.#"));
    const CSimChannelBox::Range range{QString::number(SimToolScale::kMinCelsius, 'f', 1),
                                      QString::number(SimToolScale::kMaxCelsius, 'f', 1)};
    // The model counts channels from 0, the captions and object names from 1: channel 0 is AT1 in
    // grpAT1.
    auto* box = new CSimChannelBox(QStringLiteral("AT%1").arg(ch + 1), QStringLiteral("C"),
                                   SimToolScale::kMaxAtPosition, range, this, field);
    box->setObjectName(QStringLiteral("grpAT%1").arg(ch + 1));
    column->addWidget(box);
    m_channels[static_cast<std::size_t>(ch)] = box;
    connect(box, &CSimChannelBox::textTyped, this, [this, &model, ch](const QString& text) {
      // A value out of range is refused: the field shows the kept one again.
      if (!model.ChangeText(ch, text.toStdString())) ShowChannel(ch, true);
    });
    // Nothing changes in the model here, so no Refresh can be counted on; the kept value is put
    // back before the message appears.
    connect(box, &CSimChannelBox::refused, this, [this, ch](const QString& message) {
      ShowChannel(ch, true);
      ShowMessage(message);
    });
    connect(box, &CSimChannelBox::positionChosen, this, [&model, ch](int position) { model.SetPosition(ch, position); });
    connect(box, &CSimChannelBox::pageStepped, this, [&model, ch](int direction) { model.StepChannel(ch, direction); });
  }
  // Set once the boxes exist, because Refresh uses the box of each channel.
  model.SetChangedListener([this] { Refresh(); });
  SetHiddenByEnterAndEscape();
}

void CATInputToolDlg::Refresh() {
  for (int ch = 0; ch < TemperatureToolModel::kChannels; ++ch) ShowChannel(ch);
}

// Field text and slider position come from the same model value, so they agree. Refresh leaves
// replaceTyped false; the refusal handlers pass true to have the typed text replaced.
void CATInputToolDlg::ShowChannel(int ch, bool replaceTyped) {
  const float value = Tools().Temperature().Value(ch);
  m_channels[static_cast<std::size_t>(ch)]->Show(QString::fromStdString(SimToolScale::Fixed(value, 4, 1)),
                                                 SimToolScale::CelsiusPosition(value), replaceTyped);
}

}  // namespace qm::gui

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
  TemperatureToolModel& model = Tools().Temperature();
  for (int ch = 0; ch < TemperatureToolModel::kChannels; ++ch) {
    // Three whole digits and one decimal, in the C locale the tool reads them in.
    auto* field = new CMultiMaskEdit(nullptr, EditLocale::usDefaults());
    field->SetMask(QStringLiteral("###.#"));
    auto* box = new CSimChannelBox(QStringLiteral("AT%1").arg(ch + 1), QStringLiteral("C"),
                                   SimToolScale::kMaxAtPosition, this, field);
    box->setObjectName(QStringLiteral("grpAT%1").arg(ch + 1));
    column->addWidget(box);
    m_channels[static_cast<std::size_t>(ch)] = box;
    connect(box, &CSimChannelBox::textTyped, this, [&model, ch](const QString& text) {
      model.ChangeText(ch, text.toStdString());
    });
    connect(box, &CSimChannelBox::positionChosen, this, [&model, ch](int position) { model.SetPosition(ch, position); });
    connect(box, &CSimChannelBox::pageStepped, this, [&model, ch](int direction) { model.StepChannel(ch, direction); });
  }
  model.SetChangedListener([this] { Refresh(); });
}

void CATInputToolDlg::Refresh() {
  const TemperatureToolModel& model = Tools().Temperature();
  for (int ch = 0; ch < TemperatureToolModel::kChannels; ++ch) {
    const float value = model.Value(ch);
    m_channels[static_cast<std::size_t>(ch)]->Show(QString::fromStdString(SimToolScale::Fixed(value, 4, 1)),
                                                   SimToolScale::CelsiusPosition(value));
  }
}

}  // namespace qm::gui

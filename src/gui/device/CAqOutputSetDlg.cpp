/*
 * Edits the mode, source and preset of each analog output on a private copy of the caller's model.
 * Changes of mode, kind and preset go into m_model at once, and the rows and description labels
 * are then drawn again from it. OK therefore only checks the presets and closes, and after Cancel
 * the caller's own model is unchanged.
 */
#include "CAqOutputSetDlg.h"

#include <gui/ui/SourceRowEdit.h>
#include <gui/ui/UiText.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace qm::gui {

CAqOutputSetDlg::CAqOutputSetDlg(const AqOutputModel& model, QWidget* parent) : QDialog(parent), m_model(model) {
  setObjectName(QStringLiteral("CAqOutputSetDlg"));
  setWindowTitle(LanguageText("AQ Output Set", "AQ模拟量输出设置"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  grid->addWidget(new QLabel(LanguageText("Mode", "模式"), this), 0, 1);
  grid->addWidget(new QLabel(LanguageText("Preset", "预设值"), this), 0, 2);
  for (int ch = 1; ch <= AqOutputModel::kChannels; ++ch) {
    const auto u = static_cast<std::size_t>(ch - 1);
    const int line = 1 + 2 * static_cast<int>(u);
    grid->addWidget(new QLabel(LanguageText("Channel", "通道") + QString::number(ch), this), line, 0);
    m_modes[u] = new QComboBox(this);
    m_modes[u]->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    // Modes count from 0 while the items are labelled from 1, so mode 0 shows as "1".
    m_modes[u]->setCurrentIndex(m_model.Mode(ch));
    grid->addWidget(m_modes[u], line, 1);
    // The row gets the record of m_model, not of the constructor argument, so that its edits land
    // in the copy the caller reads back.
    m_rows[u] = new SourceRowEdit(
        m_model.Record(ch).Bytes(), [this, ch](std::string_view t) { return m_model.SetPresetText(ch, t); },
        [this, ch] { return m_model.PresetText(ch); }, this);
    m_rows[u]->AddTo(*grid, line, 2);
    m_texts[u] = new QLabel(this);
    grid->addWidget(m_texts[u], line + 1, 0, 1, 4);
    connect(m_rows[u], &SourceRowEdit::changed, this, &CAqOutputSetDlg::ShowDescriptions);
    connect(m_rows[u], &SourceRowEdit::kindChanged, this, [this, ch] {
      // A new kind starts from preset 0 (the row already wrote its record).
      m_model.ResetPreset(ch);
      // Rendering follows the reset; the other way round the row would keep showing the old
      // preset.
      Row(ch).Render();
      ShowDescriptions();
    });
    // activated comes only from a user's choice, so setting the index in code does not run this.
    connect(m_modes[u], &QComboBox::activated, this, [this, ch](int mode) {
      m_model.SetMode(ch, mode);
      Row(ch).Render();
      ShowDescriptions();
    });
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  LanguageButtons(buttons);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CAqOutputSetDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CAqOutputSetDlg::reject);
  ShowDescriptions();
}

CAqOutputSetDlg::~CAqOutputSetDlg() = default;

void CAqOutputSetDlg::accept() {
  // The limit is asked per channel at this moment, as LargestPreset takes the channel. The first
  // refused row ends the check and leaves the dialog open.
  for (int ch = 1; ch <= AqOutputModel::kChannels; ++ch) {
    if (!Row(ch).CheckConstant(m_model.LargestPreset(ch))) return;
  }
  QDialog::accept();
}

void CAqOutputSetDlg::ShowDescriptions() {
  for (int ch = 1; ch <= AqOutputModel::kChannels; ++ch) {
    m_texts[static_cast<std::size_t>(ch - 1)]->setText(Utf8Text(m_model.Description(ch)));
  }
}

}  // namespace qm::gui

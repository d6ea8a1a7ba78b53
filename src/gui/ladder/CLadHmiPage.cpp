/*
 * Shows the display mode of an HMI page with a preview of its text, and opens the text editor
 * through a callback set by the host. The preview is drawn from the model's glyphs at each
 * Refresh, so edits made in the editor appear as soon as it returns.
 */
#include "CLadHmiPage.h"

#include "CLadModePicture.h"
#include <gui/ui/PageControls.h>

#include <core/ladder/HmiPageModel.h>
#include <core/model/CLADProgram.h>
#include <gui/ui/UiText.h>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm::gui {

CLadHmiPage::CLadHmiPage(HmiPageModel& model, QWidget* parent) : CLadInstructionPage(model, parent), m_hmi(model) {
  const ModeRow function = MakeModeRow();
  m_cbxMode = function.mode;
  m_cbxMode->addItems({QStringLiteral("1"), QStringLiteral("2")});
  function.range->setText(QStringLiteral("(1~2)"));
  m_lblModeText = function.text;
  m_lblModeText->setObjectName(QStringLiteral("lblModeText"));
  m_btnEdit = new QPushButton(LanguageText("Edit", "编辑"), function.group);
  m_btnEdit->setObjectName(QStringLiteral("btnEdit"));
  // In a dialog an auto-default button would react to Enter; this keeps the editor from opening
  // that way.
  m_btnEdit->setAutoDefault(false);
  function.grid->addWidget(m_btnEdit, 1, 3);
  m_picture = new CLadModePicture(ModePictureKind::HmiGrid, function.group);
  // Set once, as the picture's content changes through SetPage and not with the display mode.
  m_picture->SetMode(0);
  function.grid->addWidget(m_picture, 2, 0, 1, 5);
  Body()->addWidget(function.group);

  connect(m_cbxMode, &QComboBox::activated, this, [this](int entry) {
    m_hmi.ChooseMode(entry);
    Refresh();
    m_cbxMode->setFocus();
  });
  connect(m_btnEdit, &QPushButton::clicked, this, &CLadHmiPage::OnEditText);
}

CLadHmiPage::~CLadHmiPage() = default;

void CLadHmiPage::Refresh() {
  CLadInstructionPage::Refresh();
  SelectQuietly(*m_cbxMode, m_hmi.ModeSelection());
  const int text = m_hmi.ModeTextId();
  m_lblModeText->setText(text != 0 ? TableText(text) : QString());
  // The user glyphs come from the program, so the preview can draw characters defined there.
  m_picture->SetPage(m_hmi.PreviewGlyphs(), m_hmi.Program().m_aUserGlyphs);
}

void CLadHmiPage::SetEditable(bool editable) {
  CLadInstructionPage::SetEditable(editable);
  m_cbxMode->setEnabled(editable);
  // The pages' editor keeps the HMI/Text command's rule, not the element's lock.
  m_btnEdit->setEnabled(!m_canEditText || m_canEditText());
}

void CLadHmiPage::OnEditText() {
  // Without a host callback nothing opens, and only the Refresh happens.
  if (m_editText) m_editText(m_hmi.EditorRequest());
  Refresh();
}

}  // namespace qm::gui

/*
 * Binds the find and replace windows to whichever ladder view is active at the moment of use. The
 * view source is asked anew on each call and no view is stored, so a window switch takes effect at
 * the next command. Modal boxes go through one replaceable runner, and without an active program
 * the commands get no target.
 */
#include "LadderSearchDialog.h"

#include <core/ladder/LadderEditController.h>
#include <core/model/CLADProgram.h>
#include <gui/ladder/CLADView.h>
#include <gui/ui/CMessageBoxDlg.h>
#include <gui/ui/CYesNoDlg.h>
#include <gui/ui/FindDialogPlacement.h>
#include <gui/ui/UiText.h>

#include <QEvent>
#include <QPushButton>

namespace qm::gui {

LadderSearchDialog::LadderSearchDialog(ViewSource views, QWidget* parent)
    : QDialog(parent), m_views(std::move(views)) {
  setModal(false);
}

LadderSearchDialog::~LadderSearchDialog() = default;

std::optional<LadderSearchTarget> LadderSearchDialog::ActiveTarget() const {
  // An unset source counts as no active view.
  CLADView* view = m_views ? m_views() : nullptr;
  CLADProgram* program = view != nullptr ? view->GetLadderProgram() : nullptr;
  if (program == nullptr) return std::nullopt;
  return LadderSearchTarget{*program, view->ViewState(), view->Controller()};
}

void LadderSearchDialog::KeepClearOfCursor() {
  CLADView* view = m_views ? m_views() : nullptr;
  const std::optional<QRect> found = view != nullptr ? view->CursorLineArea() : std::nullopt;
  if (!found) return;
  FindDialogPlacement::KeepClearOf(*this, *found, *view->viewport());
}

void LadderSearchDialog::UpdateButtons() {
  const std::optional<LadderSearchTarget> target = ActiveTarget();
  // The && keeps Acts from being called without a program, so the buttons are simply disabled
  // then.
  const bool active = target.has_value() && Acts(target->program);
  for (QPushButton* button : m_commandButtons) button->setEnabled(active);
}

bool LadderSearchDialog::event(QEvent* event) {
  // Since the window is modeless, the active ladder window can change while it stays open; each
  // show or activation therefore works out the button state again.
  if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate) UpdateButtons();
  return QDialog::event(event);
}

// A set runner replaces exec, so a caller can answer the boxes without a nested event loop.
bool LadderSearchDialog::Run(QDialog& dialog) { return m_runDialog ? m_runDialog(dialog) : dialog.exec() == Accepted; }

void LadderSearchDialog::ShowMessage(const std::string& caption, const std::string& text) {
  CMessageBoxDlg box(this);
  box.m_strCaption = Utf8Text(caption);
  box.m_strMessage = Utf8Text(text);
  Run(box);
}

bool LadderSearchDialog::AskYesNo(const std::string& text) {
  CYesNoDlg question;
  question.m_strText = Utf8Text(text);
  return Run(question);
}

void LadderSearchDialog::RedrawView() {
  if (CLADView* view = m_views ? m_views() : nullptr) view->viewport()->update();
}

void LadderSearchDialog::MarkModified() {
  if (m_onModified) m_onModified();
}

}  // namespace qm::gui

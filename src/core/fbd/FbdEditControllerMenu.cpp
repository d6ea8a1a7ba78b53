// The FBD view's copy buffer commands and the right-button context menu.
#include "FbdEditController.h"

#include "FbdCopyBuffer.h"
#include "FbdEditHost.h"
#include "FbdFrameHost.h"

#include <core/model/CFBDProgram.h>
#include <core/platform/StringTable.h>

namespace qm {

namespace {

// Carries out copy, cut and paste on the FBD program and decides which context menu a right click
// opens and which of its items are enabled. A right click stores its page point in m_ptContext,
// and paste later places the buffer's content there. Copy and cut work on the selection lists,
// which the right click may first replace with the element under it. Commands that change the
// program do nothing while it is simulating or monitoring.
constexpr int kEditControllerMenuBranchTool = 36;

FbdCopyBuffer::Selection SelectionOf(const FbdEditController& view) {
  return {view.m_dqSelBlocks, view.m_dqSelNotes, view.m_dqSelLinks};
}

}  // namespace

void FbdEditController::OnEditCopy() {
  const CFBDProgram* program = GetFbdProgram();
  // Copy only reads the program, so unlike cut and paste it also works during simulation and
  // monitoring.
  if (program == nullptr || m_bHasSelection == 0) return;
  FbdCopyBuffer::Instance().Copy(*program, SelectionOf(*this));
}

void FbdEditController::OnEditCut() {
  CFBDProgram* program = GetFbdProgram();
  if (program == nullptr || m_bHasSelection == 0 || program->m_bSimulating != 0 || program->m_bMonitoring != 0) return;
  // The buffer must read the elements before DeleteSelection removes them, because the selection
  // holds indexes into the program's lists.
  FbdCopyBuffer::Instance().Cut(*program, SelectionOf(*this));
  DeleteSelection();  // the numbers go back to their pools
  ClearSelection();
  AfterDelete(*program);
}

void FbdEditController::OnEditPaste() {
  CFBDProgram* program = GetFbdProgram();
  if (program == nullptr || program->m_bSimulating != 0 || program->m_bMonitoring != 0) return;
  ClearSelection();
  FbdCopyBuffer::Pasted pasted;
  switch (FbdCopyBuffer::Instance().PasteAt(*program, m_ptContext, &pasted)) {
    // A refusal leaves before the modified mark and the relayout, but the old selection is already
    // cleared.
    case FbdCopyBuffer::PasteResult::Refused: m_host.ShowMessage(LoadString(FbdCopyBuffer::Instance().RefusedText())); return;
    case FbdCopyBuffer::PasteResult::Nothing: return;
    case FbdCopyBuffer::PasteResult::Pasted: break;
  }
  SelectPasted(pasted.blocks, pasted.notes, pasted.links);
  m_host.MarkModified();
  m_host.Relayout();  // the page grid was fitted to the program
}

bool FbdEditController::ContextItemEnabled(int menu, int command) const {
  // The policy can only veto. After it, UpdateCommand's answer wins over the frame's, and a
  // command neither of them knows stays enabled.
  if (!FbdCommandPolicy::ContextItemEnabled(menu, command, CommandInputs())) return false;
  if (const std::optional<FbdCommandUi> ui = UpdateCommand(command)) return ui->enabled;
  const FbdFrameHost* frame = Frame();
  const std::optional<bool> framed = frame != nullptr ? frame->FrameCommandEnabled(command) : std::nullopt;
  return framed.value_or(true);
}

int FbdEditController::OnDiagramContextMenu(const FbdPointer& pointer, bool onlyRightButton) {
  CFBDProgram* program = GetFbdProgram();
  if (program == nullptr || !onlyRightButton || program->m_bMonitoring != 0 || program->m_bSimulating != 0) return 0;
  const FbdViewGeometry& g = pointer.geometry;
  const Point page = g.ToPage(pointer.client);
  const Size pages = PagesOf(g);
  // The right and bottom edges are outside: with a width of 100, x = 99 passes and x = 100 gives
  // no menu.
  if (page.x < 0 || page.y < 0 || page.x >= pages.width || page.y >= pages.height) return 0;
  m_nHotBlock = -1;
  // Here the right click only returns to the arrow tool; the next one can open a menu.
  if (m_nTool == kEditControllerMenuBranchTool || m_bInsertMode != 0) {
    OnToolArrow();
    return 0;
  }
  m_ptContext = page;
  bool hit = false;
  // The whole selection stays when the click lands on any part of it.
  for (const int i : m_dqSelBlocks) {
    if (const CItemBase* b = program->m_Blocks.At(i); b != nullptr && b->HitTest(page.x, page.y)) hit = true;
  }
  for (const int i : m_dqSelNotes) {
    if (!hit && i >= 0 && i < program->m_Notes.m_nCount &&
        program->m_Notes.m_aNotes[static_cast<std::size_t>(i)].HitTest(page.x, page.y)) {
      hit = true;
    }
  }
  for (const int i : m_dqSelLinks) {
    if (!hit && i >= 0 && i < program->m_Wires.m_nCount &&
        program->m_Wires.m_aWires[static_cast<std::size_t>(i)].HitTest(page, program->m_Pins)) {
      hit = true;
    }
  }
  if (!hit) {
    // Links are not picked by the right button.
    ClearSelection();
    // Blocks win over notes. A click on an unselected link therefore ends with nothing selected
    // and the diagram menu, while one on a selected link keeps the selection menu.
    if (const int block = program->m_Blocks.HitTest(page.x, page.y); block >= 0) {
      SelectBlock(block);
      hit = true;
    } else if (const int note = program->m_Notes.HitTest(page.x, page.y); note >= 0) {
      SelectNote(note);
      hit = true;
    }
  }
  Redraw();
  return hit ? FbdCommandPolicy::kSelectionMenu : FbdCommandPolicy::kDiagramMenu;
}

}  // namespace qm

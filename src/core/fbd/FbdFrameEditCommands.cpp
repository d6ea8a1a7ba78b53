/*
 * Runs the edit commands of the FBD frame: undo and redo, the copy buffer, alignment, clearing the
 * notes and opening the tool windows. Update gives the enabled state of a command id and Execute
 * carries the same id out. Both take the program and the selection from the edit view at each
 * call, so nothing of either is kept here. The selection is lists of indexes into the program's
 * blocks and notes, which makes the order of reading, deleting and clearing matter. An edit
 * usually ends in Changed, while undo, redo and paste mark the document and repaint by themselves.
 */
#include "FbdFrameEditCommands.h"

#include "FbdCommandPolicy.h"
#include "FbdCopyBuffer.h"
#include "FbdEditController.h"

#include <core/device/TransferGuard.h>
#include <core/app/ShellCommandIds.h>
#include <core/model/CFBDProgram.h>
#include <core/platform/StringTable.h>

#include <algorithm>
#include <climits>

namespace qm {

namespace {

// Returns a reference, so the same alignment code both reads and writes the chosen coordinate: y
// for top and bottom, x for left and right.
int& Axis(Point& p, bool vertical) noexcept { return vertical ? p.y : p.x; }

}  // namespace

FbdFrameEditCommands::FbdFrameEditCommands(FbdEditController& view, FbdCopyBuffer& buffer, FbdFrameCommandHost& host)
    : m_view(view), m_buffer(buffer), m_host(host) {}

int FbdFrameEditCommands::PageWidth() noexcept { return g_nPageCellWidth; }

int FbdFrameEditCommands::PageHeight() noexcept { return g_nPageCellHeight; }

CFBDProgram* FbdFrameEditCommands::Program() const { return m_view.GetFbdProgram(); }

// --- rules ------------------------------------------------------------------------

bool FbdFrameEditCommands::AlignEnabled() const {
  // Blocks and notes count together, so one block and one note are enough; selected links do not
  // count.
  return m_view.m_dqSelBlocks.size() + m_view.m_dqSelNotes.size() > 1;
}

// An empty result means that no program is shown or that the id is not handled here; a greyed
// command gives a filled result instead.
std::optional<FbdCommandUi> FbdFrameEditCommands::Update(int id) const {
  using namespace fbdframecmd;
  const CFBDProgram* p = Program();
  if (p == nullptr) return std::nullopt;
  const bool panel = p->m_nPanelMode != 0;
  const bool sim = p->m_bSimulating != 0;
  const bool mon = p->m_bMonitoring != 0;
  const bool editable = !panel && !sim && !mon;
  const bool selection = m_view.m_bHasSelection != 0;
  const bool hasBlocks = p->m_Blocks.GetCount() > 0;
  auto on = [](bool enabled) { return FbdCommandUi{enabled, false}; };
  switch (id) {
    case cmd::kUndo: return on(editable && p->CanUndo());
    case cmd::kRedo: return on(editable && p->CanRedo());
    case cmd::kCut: return on(editable && selection);
    case cmd::kCopy: return on(editable && selection);
    case cmd::kPaste: return on(editable && m_buffer.copyHasContent != 0);
    case kAlignAuto: return on(editable && hasBlocks);
    case kAlignTop:
    case kAlignBottom:
    case kAlignLeft:
    case kAlignRight: return on(!panel && !sim && AlignEnabled());
    case kClearComments: return on(editable && p->m_Notes.m_nCount > 0);
    // Its settings go to the relay: not while the program travels.
    case kAnalogSet: return on(!mon && !sim && !IsTransferring(*p));
    // The HMI editor lays its pages out by the model's LCD: none without a model record.
    case kHmiText: return on(!mon && p->m_pCurrentModelType != nullptr);
    case kSymbol:
    case kIoDisplaySet: return on(true);
    case kParameterList: return on(!mon && hasBlocks && !panel);
    default: return std::nullopt;
  }
}

// True says that the id belongs here, not that anything changed: Undo at the end of the history
// still gives true.
bool FbdFrameEditCommands::Execute(int id) {
  using namespace fbdframecmd;
  switch (id) {
    case cmd::kUndo: Undo(); return true;
    case cmd::kRedo: Redo(); return true;
    case cmd::kCut: OnEditCut(); return true;
    case cmd::kCopy: OnEditCopy(); return true;
    case cmd::kPaste: OnEditPaste(); return true;
    case kAlignAuto: OnAlignAuto(); return true;
    case kAlignTop: OnAlignTop(); return true;
    case kAlignBottom: OnAlignBottom(); return true;
    case kAlignLeft: OnAlignLeft(); return true;
    case kAlignRight: OnAlignRight(); return true;
    case kClearComments: OnClearComments(); return true;
    // A tool whose window cannot open is greyed out by Update: nothing to say here.
    case kHmiText:
      // An empty result means the window did not open, false that it was not accepted. The program
      // is fetched again only after the modal run, hence the null test.
      if (const std::optional<bool> accepted = m_host.RunModalTool(id)) {
        // The editor wrote its pages: one undo step for all of them.
        if (CFBDProgram* p = Program(); *accepted && p != nullptr) Changed(*p);
      }
      return true;
    case kAnalogSet:
      // The settings are not part of the diagram: no undo step, but the document changed.
      if (const std::optional<bool> accepted = m_host.RunModalTool(id); accepted && *accepted) {
        m_host.SetDocumentModified();
      }
      return true;
    case kSymbol:
      // Its edits go straight into the program: the document counts as changed from the opening on.
      m_host.SetDocumentModified();
      m_host.OpenToolWindow(id);
      return true;
    case kParameterList: m_host.OpenToolWindow(id); return true;
    default: return false;
  }
}

// Callers edit the program first and call this last, so PushUndo runs on the state after the edit.
void FbdFrameEditCommands::Changed(CFBDProgram& program) {
  program.PushUndo();
  m_host.SetDocumentModified();
  m_host.Repaint();
}

// --- undo and the copy buffer ------------------------------------------------------

bool FbdFrameEditCommands::Undo() {
  // The history's ends do nothing, also when reached past the enabling.
  if (!m_view.OnUndo()) return false;
  // Changed is not used here: it would push a new undo step for a move within the history.
  m_host.SetDocumentModified();
  m_host.Repaint();
  return true;
}

bool FbdFrameEditCommands::Redo() {
  if (!m_view.OnRedo()) return false;
  m_host.SetDocumentModified();
  m_host.Repaint();
  return true;
}

void FbdFrameEditCommands::OnEditCopy() {
  if (const CFBDProgram* p = Program()) {
    m_buffer.Copy(*p, {m_view.m_dqSelBlocks, m_view.m_dqSelNotes, m_view.m_dqSelLinks});
  }
}

void FbdFrameEditCommands::OnEditCut() {
  CFBDProgram* p = Program();
  if (p == nullptr) return;
  // The buffer takes the items while the selection's indexes still fit the program; after
  // DeleteSelection they no longer would.
  m_buffer.Cut(*p, {m_view.m_dqSelBlocks, m_view.m_dqSelNotes, m_view.m_dqSelLinks});
  m_view.DeleteSelection();  // the numbers go back to their pools
  m_view.ClearSelection();
  Changed(*p);
}

void FbdFrameEditCommands::OnEditPaste() {
  CFBDProgram* p = Program();
  if (p == nullptr) return;
  m_view.ClearSelection();
  FbdCopyBuffer::Pasted pasted;
  // Only a refusal shows a text. Any other result than Pasted ends silently, with the document
  // unmarked and the old selection already gone.
  const auto result = m_buffer.Paste(*p, FbdCopyBuffer::kFrameStep, FbdCopyBuffer::kFrameStep, &pasted);
  if (result == FbdCopyBuffer::PasteResult::Refused) {
    m_host.ShowMessage(LoadString(m_buffer.RefusedText()));
    return;
  }
  if (result != FbdCopyBuffer::PasteResult::Pasted) return;
  m_view.SelectPasted(pasted.blocks, pasted.notes, pasted.links);
  m_host.SetDocumentModified();
  m_host.Repaint();
}

// --- alignment -------------------------------------------------------------------------

bool FbdFrameEditCommands::MoveSelected(CFBDProgram& program, bool vertical, int target, bool bounded) {
  // Bottom and right keep every item within the page grid: page size times
  // the grid's pages along that axis.
  const int limit = vertical ? PageHeight() * program.m_nPageRows : PageWidth() * program.m_nPageColumns;
  // Stays false when every item already lies at its target, and the callers then push no undo
  // step.
  bool moved = false;
  for (const int i : m_view.m_dqSelNotes) {
    if (i < 0 || i >= program.m_Notes.m_nCount) continue;
    CFBDNote& note = program.m_Notes.m_aNotes[static_cast<std::size_t>(i)];
    const Rect area = note.Area();
    const int extent = vertical ? area.bottom - area.top : area.right - area.left;
    int to = target;
    // Each item is held back by its own extent. With a limit of 1000, a target of 960 and a note
    // 80 wide, 1040 passes the limit and the note goes to 920, while a narrower one may stay at
    // 960.
    if (bounded && to + extent > limit) to = limit - extent;
    if (Axis(note.m_ptPos, vertical) == to) continue;
    Axis(note.m_ptPos, vertical) = to;
    moved = true;
  }
  for (const int i : m_view.m_dqSelBlocks) {
    CItemBase* block = program.m_Blocks.At(i);
    if (block == nullptr) continue;
    int to = target;
    if (bounded && to + kBlockExtent > limit) to = limit - kBlockExtent;
    Point at = block->m_ptPos;
    if (Axis(at, vertical) == to) continue;
    Axis(at, vertical) = to;
    // Taken before the block's position is overwritten, as the links need the difference. A block
    // at (120, 40) aligned left to 100 gives (-20, 0).
    const Point step{at.x - block->m_ptPos.x, at.y - block->m_ptPos.y};
    block->m_ptPos = at;
    // Each block moves by its own step, so no selected link moves whole.
    m_view.MoveBlockWithLinks(step.x, step.y, i, false);
    moved = true;
  }
  return moved;
}

void FbdFrameEditCommands::AlignLow(bool vertical) {
  CFBDProgram* p = Program();
  if (p == nullptr || !AlignEnabled()) return;
  int target = INT_MAX;
  for (const int i : m_view.m_dqSelBlocks) {
    if (CItemBase* b = p->m_Blocks.At(i)) target = std::min(target, Axis(b->m_ptPos, vertical));
  }
  for (const int i : m_view.m_dqSelNotes) {
    if (i >= 0 && i < p->m_Notes.m_nCount)
      target = std::min(target, Axis(p->m_Notes.m_aNotes[static_cast<std::size_t>(i)].m_ptPos, vertical));
  }
  // No selected index named an existing item, so there is nothing to align to.
  if (target == INT_MAX) return;
  // Needs no page limit: the target is the smallest position among the items, so none moves
  // further out.
  if (MoveSelected(*p, vertical, target, false)) Changed(*p);
}

void FbdFrameEditCommands::AlignHigh(bool vertical) {
  CFBDProgram* p = Program();
  if (p == nullptr || !AlignEnabled()) return;
  // The largest top or left position wins, not the far edge: 40, 90 and 65 give 90. Without a
  // valid item it stays 0, and MoveSelected then moves nothing.
  int target = 0;
  for (const int i : m_view.m_dqSelBlocks) {
    if (CItemBase* b = p->m_Blocks.At(i)) target = std::max(target, Axis(b->m_ptPos, vertical));
  }
  for (const int i : m_view.m_dqSelNotes) {
    if (i >= 0 && i < p->m_Notes.m_nCount)
      target = std::max(target, Axis(p->m_Notes.m_aNotes[static_cast<std::size_t>(i)].m_ptPos, vertical));
  }
  if (MoveSelected(*p, vertical, target, true)) Changed(*p);
}

void FbdFrameEditCommands::OnAlignAuto() {
  CFBDProgram* p = Program();
  if (p == nullptr) return;
  if (p->AutoArrange() == 0) {
    // Nothing changed; the arrangement says why.
    if (p->m_nErrorMessage != 0) m_host.ShowMessage(LoadString(p->m_nErrorMessage));
    // Reset once shown, so that the same message does not come up again later.
    p->m_nErrorMessage = 0;
    return;
  }
  m_view.ClearSelection();
  Changed(*p);
}

void FbdFrameEditCommands::OnClearComments() {
  CFBDProgram* p = Program();
  if (p == nullptr) return;
  // The selected notes are forgotten before the erasing, since their indexes would point past the
  // emptied list.
  m_view.m_dqSelNotes.clear();
  m_view.m_nSelNotes = 0;
  // Goes from the last note down, so an erase never shifts the ones still to come.
  for (int i = p->m_Notes.m_nCount - 1; i >= 0; --i) p->m_Notes.EraseAt(i);
  // Selected blocks or links keep the flag set, and with it Cut and Copy enabled.
  if (m_view.m_dqSelBlocks.empty() && m_view.m_dqSelLinks.empty()) m_view.m_bHasSelection = 0;
  Changed(*p);
}

}  // namespace qm
